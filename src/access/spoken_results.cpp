#include "access/spoken_results.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

#include <utility>

#include "lesson/depthgauge.h"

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
    bool depthOnly = false;             // the pressure shown is not the depth's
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

// The liquid list says its liquid on focus, and a screen reader its name and
// role; the density that goes with the liquid is said with it, as a pick says
// it. Closing the list hands the focus back with nothing new to say.
class LiquidOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            waiting.liquid = true;
            // Queued: after Qt has told of the focus, so the words come after
            // the list's own.
            sayQueued();
        }
        return false;
    }
};

// The open list is told as focused when it opens, with no entry: Orca then
// names the list and not the entry the keys start from. The entry is told as
// the focus once the list has it, as Qt tells each entry the keys move to.
class EntryOnOpen : public QObject
{
public:
    explicit EntryOnOpen(QAbstractItemView *view) : QObject(view), m_view(view) { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            QMetaObject::invokeMethod(
                    this,
                    [this] {
                        const int row = m_view->currentIndex().row();
                        if (!m_view->isVisible() || !m_view->hasFocus() || row < 0)
                            return;
                        QAccessibleEvent entry(m_view, QAccessible::Focus);
                        entry.setChild(row);
                        QAccessible::updateAccessibility(&entry);
                    },
                    Qt::QueuedConnection);
        }
        return false;
    }

private:
    QAbstractItemView *m_view;
};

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

void announce(const QString &words)
{
    QWidget *notification = waiting.notification;
    if (!notification || !notification->window()->isVisible() || words.isEmpty())
        return;
    waiting.words = words;
    // Told as shown once more, with its new name: that is what Orca speaks.
    // The widget itself stays as it is, shown and of no size: hiding and
    // showing it would have the window lay itself out anew each time.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    if (listener())
        listener()(waiting.words);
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
    window->cobLiquids->installEventFilter(new LiquidOnFocus(window->cobLiquids));
    QAbstractItemView *entries = window->cobLiquids->view();
    entries->installEventFilter(new EntryOnOpen(entries));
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
    if (!waiting.liquid && !waiting.result) {
        // A data error that wrote nothing back leaves nothing to say; what is
        // said after it is a new result, and is said whole.
        waiting.depthOnly = false;
        return;
    }
    QStringList parts;
    if (waiting.liquid)
        parts << liquidWords();
    if (waiting.result)
        parts << (waiting.depthOnly ? depthWords() : resultWords());
    waiting.liquid = waiting.result = waiting.depthOnly = false;
    announce(parts.join(QLatin1Char(' ')));
}

void sayWords(const QString &words)
{
    // Whatever was waiting goes first, so the words come last and whole.
    sayNow();
    announce(words);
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

void sayWithoutPressure()
{
    waiting.depthOnly = true;
}

QString depthWords()
{
    const TfDepthgauge *window = fDepthgauge;
    if (!window)
        return QString();
    return QStringLiteral("Depth %1 %2.").arg(window->edDepth->text(), window->laUDepth->text());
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
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->objectName() == kNotification
        && qobject_cast<TfDepthgauge *>(widget->parent()))
        return new NotificationInterface(widget);
    return nullptr;
}

} // namespace SpokenResults
