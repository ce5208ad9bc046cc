// SPDX-License-Identifier: MIT
#include "access/late_alt_filter.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>
#include <utility>

namespace LateAltFilter {

namespace {

// A bound, never a wait: what is held runs after this long whatever the
// screen reader does. It is the time the accessibility registry itself gives
// a keyboard listener to answer for one key.
constexpr int kHoldBoundMs = 3000;

// Qt 6.4: the bridge's own connection to the accessibility bus, by the name
// it gives it. The question below goes out on it, behind the keys the bridge
// has sent, so the registry has passed those on before it answers.
const char kBridgeConnection[] = "a11y";

// The bus names of the screen readers and other clients listening to the
// keyboard, as the registry lists them: a(souua(iisi)u(bbb)), the name first.
QSet<QString> listenerNames(const QDBusMessage &reply)
{
    QSet<QString> names;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return names;
    const auto listeners = reply.arguments().constFirst().value<QDBusArgument>();
    if (listeners.currentType() != QDBusArgument::ArrayType)
        return names;
    listeners.beginArray();
    while (!listeners.atEnd()) {
        QString name;
        QDBusObjectPath path;
        uint type = 0;
        uint mask = 0;
        listeners.beginStructure();
        listeners >> name >> path >> type >> mask;
        listeners.beginArray();
        while (!listeners.atEnd()) {
            int id = 0;
            int code = 0;
            QString text;
            int set = 0;
            listeners.beginStructure();
            listeners >> id >> code >> text >> set;
            listeners.endStructure();
        }
        listeners.endArray();
        uint types = 0;
        bool synchronous = false;
        bool preemptive = false;
        bool global = false;
        listeners >> types;
        listeners.beginStructure();
        listeners >> synchronous >> preemptive >> global;
        listeners.endStructure();
        listeners.endStructure();
        if (!name.isEmpty())
            names.insert(name);
    }
    listeners.endArray();
    return names;
}

class LateAltKeys : public QObject
{
public:
    explicit LateAltKeys(QObject *parent) : QObject(parent)
    {
        m_bound.setSingleShot(true);
        m_bound.setInterval(kHoldBoundMs);
        QObject::connect(&m_bound, &QTimer::timeout, this, [this] { release(); });
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (m_replaying)
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Shortcut)
            return holdShortcut(receiver, static_cast<QShortcutEvent *>(event));
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease
            && type != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Alt) {
            // A key the bridge sends on while an access key waits would reach
            // the control that had the focus before it: it waits too.
            if (type == QEvent::ShortcutOverride || event->spontaneous() || m_held.isEmpty())
                return false;
            m_held.append({receiver, std::shared_ptr<QEvent>(event->clone())});
            return true;
        }
        if (event->spontaneous()) {
            // Straight from the keyboard. The bridge, while anything listens
            // to the keyboard, takes the press and the release away before
            // this filter sees them, but not Qt's shortcut check that goes
            // before the press. A press that does come here was let through.
            if (type == QEvent::ShortcutOverride)
                m_altOnItsWay = true;
            else if (type == QEvent::KeyPress)
                m_altOnItsWay = false;
            return false;
        }
        if (type == QEvent::KeyPress) {
            // The press is back from the screen reader, answered or not.
            m_altOnItsWay = false;
            if (!m_held.isEmpty())
                awaitScreenReader();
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
    // What waits for the screen reader: an access key, or a key sent on
    // behind one, in the order they came.
    struct Held
    {
        QPointer<QObject> receiver;
        std::shared_ptr<QEvent> key; // null for the access key
        QKeySequence sequence = {};
        int id = 0;
        bool ambiguous = false;
    };

    // An access key that moves the focus while its Alt press is still with
    // the screen reader: the screen reader, handling that press, takes the
    // control that has the focus by then as its own, silently, and then says
    // nothing of the move. The key runs once the screen reader is done with
    // the press.
    bool holdShortcut(QObject *receiver, const QShortcutEvent *shortcut)
    {
        if (!m_altOnItsWay && m_held.isEmpty())
            return false;
        m_held.append({receiver, nullptr, shortcut->key(), shortcut->shortcutId(),
                       shortcut->isAmbiguous()});
        if (!m_bound.isActive())
            m_bound.start();
        return true;
    }

    // Qt 6.4: the bridge gives the screen reader 100 ms to answer for a key
    // and then sends the key on all the same. On a busy machine the screen
    // reader is often still handling the Alt press then, and the focus moved
    // at that moment was taken silently: "Depth: slider" went unsaid. So the
    // held keys run only when every keyboard listener has answered a ping
    // sent after the registry passed the press on: a client answers it only
    // from its main loop, after the key it is handling.
    void awaitScreenReader()
    {
        if (m_asking) {
            // Another Alt press came back while the first was asked about.
            m_askAgain = true;
            return;
        }
        QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
        if (!bus.isConnected()) {
            release();
            return;
        }
        m_asking = true;
        const int round = ++m_round;
        const QDBusMessage ask = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
                QStringLiteral("org.a11y.atspi.DeviceEventController"),
                QStringLiteral("GetKeystrokeListeners"));
        auto *asked = new QDBusPendingCallWatcher(bus.asyncCall(ask, kHoldBoundMs), this);
        QObject::connect(asked, &QDBusPendingCallWatcher::finished, this,
                         [this, bus, round](QDBusPendingCallWatcher *call) {
                             call->deleteLater();
                             if (round == m_round)
                                 ping(bus, listenerNames(call->reply()), round);
                         });
    }

    void ping(QDBusConnection bus, const QSet<QString> &names, int round)
    {
        m_unanswered = int(names.size());
        if (m_unanswered == 0) {
            answered();
            return;
        }
        for (const QString &name : names) {
            const QDBusMessage ping = QDBusMessage::createMethodCall(
                    name, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
                    QStringLiteral("Ping"));
            auto *pinged = new QDBusPendingCallWatcher(bus.asyncCall(ping, kHoldBoundMs), this);
            QObject::connect(pinged, &QDBusPendingCallWatcher::finished, this,
                             [this, round](QDBusPendingCallWatcher *call) {
                                 call->deleteLater();
                                 if (round == m_round && --m_unanswered == 0)
                                     answered();
                             });
        }
    }

    void answered()
    {
        m_asking = false;
        if (m_altOnItsWay)
            return; // a later Alt press is still on its way; its return asks again
        if (std::exchange(m_askAgain, false)) {
            awaitScreenReader();
            return;
        }
        release();
    }

    // Everything held runs, in order: the access keys where they were sent,
    // the keys behind them where the bridge sent them.
    void release()
    {
        m_bound.stop();
        m_asking = false;
        m_askAgain = false;
        ++m_round;
        m_altOnItsWay = false;
        const QList<Held> held = std::exchange(m_held, {});
        m_replaying = true;
        for (const Held &h : held) {
            if (!h.receiver)
                continue;
            if (h.key) {
                QCoreApplication::sendEvent(h.receiver, h.key.get());
            } else {
                QShortcutEvent again(h.sequence, h.id, h.ambiguous);
                QCoreApplication::sendEvent(h.receiver, &again);
            }
        }
        m_replaying = false;
    }

    bool m_altOnItsWay = false;
    bool m_replaying = false;
    bool m_asking = false;
    bool m_askAgain = false;
    int m_round = 0;
    int m_unanswered = 0;
    QList<Held> m_held;
    QTimer m_bound;
};

constexpr QLatin1StringView kFilterName("lateAltFilter");

} // namespace

void install(QObject *owner)
{
    // One filter for the application, however many windows ask: it is found
    // again among the children of the window that made it.
    if (!QCoreApplication::instance()
        || owner->findChild<LateAltKeys *>(kFilterName, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new LateAltKeys(owner);
    filter->setObjectName(kFilterName);
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace LateAltFilter
