#include "access/late_alt_filter.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace LateAltFilter {

namespace {

// A safety net: the bridge sends a held key on after at most 100 ms,
// answered or not; should the Alt press never come back, a held access key
// runs after this long all the same.
constexpr int kRoundTripMs = 250;

bool isAltPress(const QEvent *event)
{
    return event->type() == QEvent::KeyPress
            && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Alt;
}

// The window a key goes to, whose own filters run after every application
// filter, the bridge's among them.
QWindow *windowOf(QObject *receiver)
{
    if (auto *window = qobject_cast<QWindow *>(receiver))
        return window;
    if (auto *widget = qobject_cast<QWidget *>(receiver))
        return widget->window()->windowHandle();
    return nullptr;
}

class LateAltKeys : public QObject
{
public:
    explicit LateAltKeys(QObject *parent) : QObject(parent), m_passedBy(this)
    {
        m_roundTrip.setSingleShot(true);
        m_roundTrip.setInterval(kRoundTripMs);
        QObject::connect(&m_roundTrip, &QTimer::timeout, this, [this] { runHeldShortcut(); });
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Shortcut)
            return holdShortcut(receiver, static_cast<QShortcutEvent *>(event));
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease
            && type != QEvent::ShortcutOverride)
            return false;
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Alt)
            return false;
        if (event->spontaneous()) {
            // Straight from the keyboard. The bridge takes the press and the
            // release away before this filter sees them, but not Qt's
            // shortcut check that goes before the press.
            if (type == QEvent::ShortcutOverride) {
                m_altOnItsWay = QAccessible::isActive();
                if (m_altOnItsWay)
                    watchWindowOf(receiver);
            }
            return false;
        }
        if (type == QEvent::KeyPress) {
            // The press is back: the screen reader has had it.
            m_altOnItsWay = false;
            runHeldShortcut();
        }
        if (type == QEvent::ShortcutOverride)
            return false;
        // The menu bar has had this press and release already, straight from
        // the keyboard: it watches every key from its first Alt on, ahead of
        // the bridge. Sent on a second time, they would close the keyboard
        // navigation they had just opened, or, after Alt with a letter, open
        // it as for Alt pressed by itself.
        return true;
    }

private:
    // Accessibility may be active with no client that listens to the
    // keyboard (an on-screen keyboard, a switch-access tool, or the bus
    // switched on for everyone): the bridge then holds no key back, and no
    // copy of the Alt press ever comes. The window sees that press straight
    // from the keyboard, once every application filter has let it through,
    // and the access key that follows runs at once.
    class PassedBy : public QObject
    {
    public:
        explicit PassedBy(LateAltKeys *owner) : m_owner(owner) { }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->spontaneous() && isAltPress(event))
                m_owner->m_altOnItsWay = false;
            return false;
        }

    private:
        LateAltKeys *m_owner;
    };

    void watchWindowOf(QObject *receiver)
    {
        QWindow *window = windowOf(receiver);
        if (!window || m_watched.contains(window))
            return;
        m_watched.append(window);
        window->installEventFilter(&m_passedBy);
        QObject::connect(window, &QObject::destroyed, this,
                         [this](QObject *gone) { m_watched.removeAll(gone); });
    }

    // An access key that moves the focus while its Alt press is still with
    // the screen reader: the screen reader, handling that press, takes the
    // control that has the focus by then as its own, silently, and then says
    // nothing of the move. The key runs when the press is back.
    bool holdShortcut(QObject *receiver, const QShortcutEvent *shortcut)
    {
        if (m_replaying || !m_altOnItsWay || m_held)
            return false;
        m_held = receiver;
        m_heldKey = shortcut->key();
        m_heldId = shortcut->shortcutId();
        m_heldAmbiguous = shortcut->isAmbiguous();
        m_roundTrip.start();
        return true;
    }

    void runHeldShortcut()
    {
        m_roundTrip.stop();
        m_altOnItsWay = false;
        QPointer<QObject> receiver = m_held;
        m_held = nullptr;
        if (!receiver)
            return;
        QShortcutEvent again(m_heldKey, m_heldId, m_heldAmbiguous);
        m_replaying = true;
        QCoreApplication::sendEvent(receiver, &again);
        m_replaying = false;
    }

    bool m_altOnItsWay = false;
    bool m_replaying = false;
    QPointer<QObject> m_held;
    QKeySequence m_heldKey;
    int m_heldId = 0;
    bool m_heldAmbiguous = false;
    QTimer m_roundTrip;
    PassedBy m_passedBy;
    QList<QObject *> m_watched; // the windows m_passedBy watches
};

QPointer<LateAltKeys> installed;

} // namespace

void install(QObject *owner)
{
    if (installed || !QCoreApplication::instance())
        return;
    installed = new LateAltKeys(owner);
    QCoreApplication::instance()->installEventFilter(installed);
}

} // namespace LateAltFilter
