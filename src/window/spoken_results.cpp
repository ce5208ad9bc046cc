#include "window/spoken_results.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

#include <utility>

#include "window/depthgauge.h"

namespace SpokenResults {

namespace {

constexpr QLatin1StringView kNotification("spokenResult");

// ----- What is waiting to be said -----

struct Waiting
{
    QPointer<QWidget> notification;
    QString words;                      // the notification's name
    bool liquid = false;                // a new liquid or density
    bool result = false;                // a new depth or pressure
    bool queued = false;                // a call to say it is on its way
    const QLineEdit *typedIn = nullptr; // the box the pupil's last key changed
};
Waiting waiting;

std::function<void(const QString &)> &listener()
{
    static std::function<void(const QString &)> heard;
    return heard;
}

void sayQueued()
{
    if (waiting.queued || !fDepthgauge)
        return;
    waiting.queued = true;
    // After the handler that changed the texts has run to its end, so that a
    // pick, with the reset it runs inside, is said once, as it ends.
    QMetaObject::invokeMethod(
            fDepthgauge,
            [] {
                waiting.queued = false;
                sayNow();
            },
            Qt::QueuedConnection);
}

// A box's text changed. What the pupil types is echoed by the screen reader
// key by key and is no result; what the program writes is.
void boxChanged(const QLineEdit *box, bool liquid)
{
    if (waiting.typedIn == box) {
        waiting.typedIn = nullptr;
        return;
    }
    (liquid ? waiting.liquid : waiting.result) = true;
    sayQueued();
}

void watch(QLineEdit *box, bool liquid)
{
    // Qt sends textEdited, for a change by the keyboard only, just before
    // textChanged, which any change sends.
    QObject::connect(box, &QLineEdit::textEdited, box, [box] { waiting.typedIn = box; });
    QObject::connect(box, &QLineEdit::textChanged, box, [box, liquid] { boxChanged(box, liquid); });
}

// ----- The notification -----

class NotificationInterface : public QAccessibleWidget
{
public:
    explicit NotificationInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    { }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QString();
        // Before anything was said, the result the window shows.
        return waiting.words.isEmpty() ? resultWords() : waiting.words;
    }
};

// ----- Texts read whole -----

// Qt's line edits give every offset a text-attribute run of no length
// (start = end = offset). Orca 43 joins runs to cut a text by language and
// ends the joined run where the last one ends, at the last offset, so it
// reads a box one character short: "0.0" for "0.02". The boxes have no
// attributes of their own: one run holds the whole text.
void wholeRun(int characters, int *startOffset, int *endOffset)
{
    *startOffset = 0;
    *endOffset = characters;
}

// The liquid list's text is the chosen liquid: Orca reads a combo box's
// value from its text when no child is selected, and Qt 6.4 offers it no
// selection to read, so it said "none".
class ChoiceText : public QAccessibleTextInterface
{
public:
    explicit ChoiceText(QComboBox *combo) : m_combo(combo) { }

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = current();
        startOffset = qBound(0, startOffset, all.size());
        endOffset = endOffset < 0 ? all.size() : qBound(startOffset, endOffset, all.size());
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return current().size(); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        wholeRun(characterCount(), startOffset, endOffset);
        return QString();
    }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }

private:
    QString current() const { return m_combo ? m_combo->currentText() : QString(); }

    QPointer<QComboBox> m_combo;
};

// A line edit's own text, with the attribute runs mended.
class BoxText : public QAccessibleTextInterface
{
public:
    explicit BoxText(QAccessible::Id qtInterface) : m_qt(qtInterface) { }

    QString text(int startOffset, int endOffset) const override
    {
        return qt() ? qt()->text(startOffset, endOffset) : QString();
    }
    int characterCount() const override { return qt() ? qt()->characterCount() : 0; }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        wholeRun(characterCount(), startOffset, endOffset);
        return QString();
    }
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (qt())
            qt()->selection(index, startOffset, endOffset);
    }
    int selectionCount() const override { return qt() ? qt()->selectionCount() : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        if (qt())
            qt()->addSelection(startOffset, endOffset);
    }
    void removeSelection(int index) override
    {
        if (qt())
            qt()->removeSelection(index);
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (qt())
            qt()->setSelection(index, startOffset, endOffset);
    }
    int cursorPosition() const override { return qt() ? qt()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (qt())
            qt()->setCursorPosition(position);
    }
    QRect characterRect(int offset) const override
    {
        return qt() ? qt()->characterRect(offset) : QRect();
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return qt() ? qt()->offsetAtPoint(point) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        if (qt())
            qt()->scrollToSubstring(startIndex, endIndex);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        *startOffset = *endOffset = -1;
        return qt() ? qt()->textBeforeOffset(offset, type, startOffset, endOffset) : QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        *startOffset = *endOffset = -1;
        return qt() ? qt()->textAfterOffset(offset, type, startOffset, endOffset) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        *startOffset = *endOffset = -1;
        return qt() ? qt()->textAtOffset(offset, type, startOffset, endOffset) : QString();
    }

private:
    QAccessibleTextInterface *qt() const
    {
        QAccessibleInterface *own = QAccessible::accessibleInterface(m_qt);
        return own ? own->textInterface() : nullptr;
    }

    QAccessible::Id m_qt;
};

// Qt's own interface for a list or a box, which keeps everything it does
// (name, states, actions, children, events, editing), with the text above
// in place of its own. Qt's interfaces for these controls cannot be derived
// from, so the program's interface holds Qt's and hands every question on.
class TextMended : public QAccessibleInterface
{
public:
    TextMended(QAccessibleInterface *qt, QAccessibleTextInterface *text)
        : m_qt(QAccessible::uniqueId(qt)), m_text(text)
    { }
    ~TextMended() override
    {
        delete m_text;
        if (QAccessible::accessibleInterface(m_qt))
            QAccessible::deleteAccessibleInterface(m_qt);
    }

    bool isValid() const override { return qt() && qt()->isValid(); }
    QObject *object() const override { return qt() ? qt()->object() : nullptr; }
    QWindow *window() const override { return qt() ? qt()->window() : nullptr; }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return qt() ? qt()->relations(match)
                    : QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>();
    }
    QAccessibleInterface *focusChild() const override
    {
        return qt() ? qt()->focusChild() : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return qt() ? qt()->childAt(x, y) : nullptr;
    }
    QAccessibleInterface *parent() const override { return qt() ? qt()->parent() : nullptr; }
    QAccessibleInterface *child(int index) const override
    {
        return qt() ? qt()->child(index) : nullptr;
    }
    int childCount() const override { return qt() ? qt()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return qt() ? qt()->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override { return qt() ? qt()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (qt())
            qt()->setText(t, text);
    }
    QRect rect() const override { return qt() ? qt()->rect() : QRect(); }
    QAccessible::Role role() const override { return qt() ? qt()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!qt())
            s.invalid = true;
        else
            s = qt()->state();
        return s;
    }
    QColor foregroundColor() const override { return qt() ? qt()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return qt() ? qt()->backgroundColor() : QColor(); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return m_text;
        return qt() ? qt()->interface_cast(t) : nullptr;
    }

private:
    QAccessibleInterface *qt() const { return QAccessible::accessibleInterface(m_qt); }

    QAccessible::Id m_qt;
    QAccessibleTextInterface *m_text;
};

// Set while Qt's own interface for a control is made, so that the program's
// factory leaves that one to Qt.
bool makingQtsOwn = false;

QAccessibleInterface *qtsOwn(QObject *object)
{
    makingQtsOwn = true;
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(object);
    makingQtsOwn = false;
    return own;
}

// By name, so that an interface asked for while the window is still being
// built is the right one from the start.
bool isWindowBox(const QObject *object)
{
    const QString name = object->objectName();
    return name == QLatin1StringView("edDensity") || name == QLatin1StringView("edDepth")
            || name == QLatin1StringView("edPressure");
}

} // namespace

void install(TfDepthgauge *window)
{
    auto *notification = new QWidget(window);
    notification->setObjectName(kNotification);
    notification->setAttribute(Qt::WA_TransparentForMouseEvents);
    notification->setFocusPolicy(Qt::NoFocus);
    notification->setGeometry(0, 0, 0, 0);
    waiting = Waiting {};
    waiting.notification = notification;

    watch(window->edDepth, false);
    watch(window->edPressure, false);
    watch(window->edDensity, true);
    QObject::connect(window->cobLiquids, &QComboBox::currentIndexChanged, window, [] {
        waiting.liquid = true;
        sayQueued();
    });
}

void setListener(std::function<void(const QString &)> next)
{
    listener() = std::move(next);
}

void sayResult()
{
    waiting.result = true;
    sayQueued();
}

void sayNow()
{
    if (!waiting.liquid && !waiting.result)
        return;
    QStringList parts;
    if (waiting.liquid)
        parts << liquidWords();
    if (waiting.result)
        parts << resultWords();
    waiting.liquid = waiting.result = false;
    QWidget *notification = waiting.notification;
    if (!notification || !notification->window()->isVisible())
        return;
    waiting.words = parts.join(QLatin1Char(' '));
    // Told as shown once more, with its new name: that is what Orca speaks.
    // The widget itself stays as it is, shown and of no size: hiding and
    // showing it would have the window lay itself out anew each time.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    if (listener())
        listener()(waiting.words);
}

QString liquidWords()
{
    const TfDepthgauge *window = fDepthgauge;
    if (!window)
        return QString();
    return QStringLiteral("%1, density %2 %3.")
            .arg(window->cobLiquids->currentText(), window->edDensity->text(),
                 window->laUDensity->text());
}

QString resultWords()
{
    const TfDepthgauge *window = fDepthgauge;
    if (!window)
        return QString();
    const QString depth
            = QStringLiteral("Depth %1 %2").arg(window->edDepth->text(), window->laUDepth->text());
    if (window->edPressure->text().isEmpty())
        return depth + QStringLiteral(", no pressure shown.");
    return depth
            + QStringLiteral(", pressure %1 %2.")
                      .arg(window->edPressure->text(), window->laUPressure->text());
}

QAccessibleInterface *interfaceFor(QObject *object)
{
    if (makingQtsOwn)
        return nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (widget->objectName() == kNotification && qobject_cast<TfDepthgauge *>(widget->parent()))
        return new NotificationInterface(widget);
    if (auto *combo = qobject_cast<QComboBox *>(object)) {
        if (combo->isEditable())
            return nullptr;
        QAccessibleInterface *own = qtsOwn(object);
        return own ? new TextMended(own, new ChoiceText(combo)) : nullptr;
    }
    if (qobject_cast<QLineEdit *>(object) && isWindowBox(object)) {
        QAccessibleInterface *own = qtsOwn(object);
        return own && own->textInterface()
                ? new TextMended(own, new BoxText(QAccessible::uniqueId(own)))
                : nullptr;
    }
    return nullptr;
}

} // namespace SpokenResults
