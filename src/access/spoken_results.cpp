// SPDX-License-Identifier: MIT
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

// ----- The notification, and what is waiting to be said -----

// The window's notification, of no size: made by install as the window's
// child, so that it lives as long as the window, with what is waiting to be
// said through it.
class Notification : public QWidget
{
public:
    explicit Notification(TfDepthgauge *window) : QWidget(window)
    {
        setObjectName(kNotification);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }

    void sayQueued();
    void sayNow();
    void announce(const QString &words);

    QString words;          // the notification's name
    bool liquid = false;    // a new liquid or density
    bool result = false;    // a new depth or pressure
    bool queued = false;    // a call to say it is on its way
    bool depthOnly = false; // the pressure shown is not the depth's
};

// The notification of the one window, once it has one.
Notification *notification()
{
    TfDepthgauge *window = fDepthgauge;
    if (!window)
        return nullptr;
    return dynamic_cast<Notification *>(
            window->findChild<QWidget *>(kNotification, Qt::FindDirectChildrenOnly));
}

std::function<void(const QString &)> &listener()
{
    static std::function<void(const QString &)> heard;
    return heard;
}

void Notification::sayQueued()
{
    if (queued)
        return;
    queued = true;
    // After the handler that changed the texts has run to its end, so that a
    // pick, with the reset it runs inside, is said once, as it ends.
    QMetaObject::invokeMethod(
            this,
            [this] {
                queued = false;
                sayNow();
            },
            Qt::QueuedConnection);
}

// The liquid list says its liquid on focus, and a screen reader its name and
// role; the density that goes with the liquid is said with it, as a pick says
// it. Closing the list hands the focus back with nothing new to say.
class LiquidOnFocus : public QObject
{
public:
    LiquidOnFocus(QObject *list, Notification *said) : QObject(list), m_said(said) { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && m_said
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            m_said->liquid = true;
            // Queued: after Qt has told of the focus, so the words come after
            // the list's own.
            m_said->sayQueued();
        }
        return false;
    }

private:
    QPointer<Notification> m_said;
};

// Orca 43: names the open list, not its entry; a later focus event for the entry stands in.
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

// ----- The notification's interface and its announcements -----

class NotificationInterface : public QAccessibleWidget
{
public:
    explicit NotificationInterface(Notification *notification)
        : QAccessibleWidget(notification, QAccessible::Notification)
    { }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QString();
        // Before anything was said, the result the window shows.
        const QString &words = static_cast<const Notification *>(widget())->words;
        return words.isEmpty() ? resultWords() : words;
    }
};

void Notification::announce(const QString &next)
{
    if (!window()->isVisible() || next.isEmpty())
        return;
    words = next;
    // Told as shown once more, with its new name: that is what Orca speaks.
    // The widget itself stays as it is, shown and of no size: hiding and
    // showing it would have the window lay itself out anew each time.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    if (listener())
        listener()(words);
}

void Notification::sayNow()
{
    if (!liquid && !result) {
        // A data error that wrote nothing back leaves nothing to say; what is
        // said after it is a new result, and is said whole.
        depthOnly = false;
        return;
    }
    QStringList parts;
    if (liquid)
        parts << liquidWords();
    if (result)
        parts << (depthOnly ? depthWords() : resultWords());
    liquid = result = depthOnly = false;
    announce(parts.join(QLatin1Char(' ')));
}

} // namespace

void install(TfDepthgauge *window)
{
    auto *said = new Notification(window);
    QObject::connect(window->cobLiquids, &QComboBox::currentIndexChanged, said, [said] {
        said->liquid = true;
        said->sayQueued();
    });
    window->cobLiquids->installEventFilter(new LiquidOnFocus(window->cobLiquids, said));
    QAbstractItemView *entries = window->cobLiquids->view();
    entries->installEventFilter(new EntryOnOpen(entries));
}

void boxWritten(const QWidget *box)
{
    Notification *said = notification();
    if (!said || !box)
        return;
    // The density goes with the liquid; the depth and the pressure are the
    // result.
    (box == fDepthgauge->edDensity ? said->liquid : said->result) = true;
    said->sayQueued();
}

void setListener(std::function<void(const QString &)> next)
{
    listener() = std::move(next);
}

void sayResult()
{
    if (Notification *said = notification()) {
        said->result = true;
        said->sayQueued();
    }
}

void sayNow()
{
    if (Notification *said = notification())
        said->sayNow();
}

void sayWords(const QString &words)
{
    if (Notification *said = notification()) {
        // Whatever was waiting goes first, so the words come last and whole.
        said->sayNow();
        said->announce(words);
    }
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
    if (Notification *said = notification())
        said->depthOnly = true;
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
    auto *notification = dynamic_cast<Notification *>(object);
    if (notification && notification->objectName() == kNotification
        && qobject_cast<TfDepthgauge *>(notification->parent()))
        return new NotificationInterface(notification);
    return nullptr;
}

} // namespace SpokenResults
