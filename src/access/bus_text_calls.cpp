// SPDX-License-Identifier: MIT
#include "access/bus_text_calls.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QVariant>

#include <algorithm>

#include "access/edit_and_list_interfaces.h"

namespace {

// Qt 6.4: the bridge's own connection name and object path, where the guard stands.
// Every object the bridge shows is a path below this one, named by its id.
const QLatin1StringView kConnectionName("a11y");
const QLatin1StringView kAccessiblePath("/org/a11y/atspi/accessible");
const QLatin1StringView kText("org.a11y.atspi.Text");
const QLatin1StringView kEditableText("org.a11y.atspi.EditableText");
const QLatin1StringView kInstallerName("depthgauge-bus-text-calls");

// AT-SPI: the coordinate types: the screen, the window, the parent.
constexpr uint kWindowCoordinates = 1;
constexpr uint kParentCoordinates = 2;

QAccessibleInterface *interfaceAt(const QString &path)
{
    const qsizetype prefix = kAccessiblePath.size();
    if (!path.startsWith(kAccessiblePath) || path.size() <= prefix || path.at(prefix) != u'/')
        return nullptr;
    bool isId = false;
    const uint id = QStringView(path).mid(kAccessiblePath.size() + 1).toUInt(&isId);
    return isId ? QAccessible::accessibleInterface(QAccessible::Id(id)) : nullptr;
}

// The rectangle given in the coordinates the client asked for, as the
// bridge gives it for each character.
QRect inCoordinates(QAccessibleInterface *iface, QRect rect, uint coordinates)
{
    QAccessibleInterface *origin = nullptr;
    if (coordinates == kWindowCoordinates) {
        origin = iface;
        while (origin && origin->role() != QAccessible::Window)
            origin = origin->parent();
    } else if (coordinates == kParentCoordinates) {
        origin = iface->parent();
    }
    if (origin)
        rect.translate(-origin->rect().topLeft());
    return rect;
}

bool reply(const QDBusMessage &message, const QDBusConnection &connection, const QVariant &value)
{
    return connection.send(message.createReply(value));
}

// The extents of a range: for the window's own boxes at a cost that does
// not grow with the range, for any other text the union of its characters
// within the text.
bool rangeExtents(QAccessibleInterface *iface, const QDBusMessage &message,
                  const QDBusConnection &connection)
{
    QAccessibleTextInterface *text = iface->textInterface();
    const QVariantList args = message.arguments();
    if (!text || args.size() < 3)
        return false;
    const int count = text->characterCount();
    const int startOffset = args.at(0).toInt();
    // -1 names the text's end.
    const int endOffset = args.at(1).toInt() == -1 ? count : args.at(1).toInt();
    QRect rect;
    if (const std::optional<QRect> range = editTextRange(iface, startOffset, endOffset)) {
        rect = *range;
    } else {
        for (int i = std::max(startOffset, 0), end = std::min(endOffset, count); i < end; ++i)
            rect |= text->characterRect(i);
    }
    if (rect.isNull())
        return connection.send(message.createReply(QVariantList {-1, -1, 0, 0}));
    rect = inCoordinates(iface, rect, args.at(2).toUInt());
    return connection.send(
            message.createReply(QVariantList {rect.x(), rect.y(), rect.width(), rect.height()}));
}

// The edits, each refused (answered false, nothing done) for an offset
// outside the text and on an object with no editable text; those within a
// text go on to the bridge, except InsertText, whose text is cut to the
// client's length here and never padded.
bool edit(QAccessibleInterface *iface, const QString &member, const QDBusMessage &message,
          const QDBusConnection &connection)
{
    QAccessibleTextInterface *text = iface->textInterface();
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    const QVariantList args = message.arguments();
    // Qt 6.4: an object with no editable text is edited on a padded copy; refused here.
    // The bridge edits a copy of its name or value, padded to the offsets
    // sent, and then drops it: there is no text to edit.
    if (!text || !editable)
        return reply(message, connection, false);
    const int count = text->characterCount();
    const auto isPlace = [count](int offset) { return offset >= 0 && offset <= count; };
    if (member == QLatin1StringView("InsertText")) {
        if (args.size() < 3 || !isPlace(args.at(0).toInt()))
            return reply(message, connection, false);
        QString inserted = args.at(1).toString();
        inserted.truncate(std::clamp(args.at(2).toInt(), 0, int(inserted.size())));
        editable->insertText(args.at(0).toInt(), inserted);
        return reply(message, connection, true);
    }
    if (member == QLatin1StringView("DeleteText") || member == QLatin1StringView("CutText")) {
        if (args.size() < 2 || !isPlace(args.at(0).toInt()) || !isPlace(args.at(1).toInt())
            || args.at(0).toInt() > args.at(1).toInt())
            return reply(message, connection, false);
    } else if (member == QLatin1StringView("PasteText")) {
        if (args.isEmpty() || !isPlace(args.at(0).toInt()))
            return reply(message, connection, false);
    }
    return false;
}

class TextCallGuard : public QDBusVirtualObject
{
public:
    explicit TextCallGuard(QDBusVirtualObject *bridge)
        : QDBusVirtualObject(bridge), m_bridge(bridge)
    { }

    QString introspect(const QString &path) const override
    {
        return m_bridge ? m_bridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (!m_bridge)
            return false;
        if (message.type() == QDBusMessage::MethodCallMessage && answered(message, connection))
            return true;
        return m_bridge->handleMessage(message, connection);
    }

private:
    static bool answered(const QDBusMessage &message, const QDBusConnection &connection)
    {
        const bool isText = message.interface() == kText;
        if (!isText && message.interface() != kEditableText)
            return false;
        QAccessibleInterface *iface = interfaceAt(message.path());
        if (!iface || !iface->isValid())
            return false;
        if (isText)
            return message.member() == QLatin1StringView("GetRangeExtents")
                    && rangeExtents(iface, message, connection);
        return edit(iface, message.member(), message, connection);
    }

    QPointer<QDBusVirtualObject> m_bridge;
};

// Puts a guard in front of the bridge's object, once it is registered.
void guardNow()
{
    QDBusConnection bus {QString(kConnectionName)};
    const QString path(kAccessiblePath);
    if (!bus.isConnected())
        return;
    auto *bridge = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(path));
    if (!bridge || dynamic_cast<TextCallGuard *>(bridge))
        return;
    auto *guard = new TextCallGuard(bridge);
    bus.unregisterObject(path);
    if (!bus.registerVirtualObject(path, guard, QDBusConnection::SubPath)) {
        bus.registerVirtualObject(path, bridge, QDBusConnection::SubPath);
        delete guard;
    }
}

// Qt 6.4: no signal says the bridge is on the bus; its activation, queued, stands in.
// Qt 6.4 turns its bridge on (and so tells its observers) just before it
// registers the bridge's object on the bus, and then tells the registry the
// program is there: a guard queued from here is in place before any client
// can know the program's objects.
class GuardInstaller : public QObject, public QAccessible::ActivationObserver
{
public:
    explicit GuardInstaller(QObject *parent) : QObject(parent)
    {
        setObjectName(QString(kInstallerName));
        QAccessible::installActivationObserver(this);
        if (QAccessible::isActive())
            queueGuard();
    }
    ~GuardInstaller() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            queueGuard();
    }

private:
    void queueGuard() { QMetaObject::invokeMethod(this, &guardNow, Qt::QueuedConnection); }
};

} // namespace

void guardBusTextCalls()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && !app->findChild<QObject *>(QString(kInstallerName), Qt::FindDirectChildrenOnly))
        new GuardInstaller(app);
}
