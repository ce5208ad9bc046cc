// SPDX-License-Identifier: MIT
#include "access/menu_item_interface.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>

#include "access/bus_reach.h"

using BusReach::runAnswered;
using BusReach::userCanReach;

namespace {

// Qt 6.4: QAccessibleMenuItem triggers inside the bus call; this item queues the command.
// Qt's menu items run their command inside the assistive technology's call,
// and a command that opens a modal box (About, a data error, the error
// report) holds the call's answer back until the box is closed: the client
// waits, or gives up. These items queue the command, and are otherwise what
// Qt's are: name, check mark, focus, place and submenu.
QWidget *ownerOf(QAction *action)
{
    for (QObject *object : action->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if ((qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget))
            && widget->actions().contains(action))
            return widget;
    }
    return nullptr;
}

// A menu item is within a user's reach while it is enabled and shown and its
// menu bar is within reach: closed or open, its menu opens from there.
bool userCanReach(QAction *item)
{
    if (!item || !item->isEnabled() || !item->isVisible())
        return false;
    QWidget *bar = ownerOf(item);
    while (qobject_cast<QMenu *>(bar) && bar->parentWidget())
        bar = bar->parentWidget();
    return userCanReach(bar);
}

// Qt 6.4: no item is told as checkable to Orca 43; "not checked" stands in for that state.
// Qt 6.4 tells assistive technology that an item is checked, but not that
// it could be: Orca says "checked" of a marked item and nothing of an
// unmarked one, whose name alone sounds like a command. An item that can be
// marked and is not says so in its description, which Orca reads after the
// name ("Use trackbar", "not checked").
QString markWords(const QAction *item)
{
    return item->isCheckable() && !item->isChecked() ? QStringLiteral("not checked") : QString();
}

class MenuItemInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuItemInterface(QAction *action) : m_action(action) { }

    bool isValid() const override { return m_action && owner(); }
    QObject *object() const override { return m_action; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner());
    }
    int childCount() const override { return m_action && m_action->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0 && childCount() == 1)
            return QAccessible::queryAccessibleInterface(m_action->menu());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && childCount() == 1 && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!m_action)
            return QString();
        if (t == QAccessible::Description)
            return markWords(m_action);
        if (t != QAccessible::Name)
            return QString();
        QString name = m_action->text();
        name.remove(QLatin1Char('&')); // no caption marks an accelerator
        return name;
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        QWidget *widget = owner();
        if (!widget)
            return QRect();
        QRect place;
        if (auto *menu = qobject_cast<QMenu *>(widget))
            place = menu->actionGeometry(m_action);
        else if (auto *bar = qobject_cast<QMenuBar *>(widget))
            place = bar->actionGeometry(m_action);
        return place.translated(widget->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        QWidget *widget = owner();
        if (!m_action || !widget) {
            s.invalid = true;
            return s;
        }
        s.invisible = !widget->isVisible() || !m_action->isVisible();
        QAction *active = nullptr;
        if (auto *menu = qobject_cast<QMenu *>(widget))
            active = menu->activeAction();
        else if (auto *bar = qobject_cast<QMenuBar *>(widget))
            active = bar->activeAction();
        s.focused = active == m_action;
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = m_action->menu() != nullptr;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (!userCanReach(m_action))
            return;
        if (name == pressAction() && !m_action->menu()) {
            QPointer<QAction> item = m_action;
            runAnswered(
                    item, [item] { return userCanReach(item); }, [item] { item->trigger(); });
        } else if (name == showMenuAction() && m_action->menu()) {
            // Opening or closing a menu runs no command: done at once, as Qt does.
            if (m_action->menu()->isVisible()) {
                m_action->menu()->hide();
            } else if (auto *menu = qobject_cast<QMenu *>(owner())) {
                menu->setActiveAction(m_action);
            } else if (auto *bar = qobject_cast<QMenuBar *>(owner())) {
                bar->setActiveAction(m_action);
            }
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QWidget *owner() const { return m_action ? ownerOf(m_action) : nullptr; }

    QPointer<QAction> m_action;
};

} // namespace

QAccessibleInterface *menuItemInterface(QObject *object)
{
    auto *action = qobject_cast<QAction *>(object);
    return action && ownerOf(action) ? new MenuItemInterface(action) : nullptr;
}

void tellMenuMarks(QWidget *window)
{
    for (QAction *item : window->findChildren<QAction *>()) {
        if (!item->isCheckable())
            continue;
        // A screen reader keeps what it has read of an item; a new mark, and
        // the words that go with it, are told, as Qt tells its own states.
        QObject::connect(item, &QAction::toggled, item, [item] {
            if (!ownerOf(item))
                return;
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent mark(item, changed);
            QAccessible::updateAccessibility(&mark);
            QAccessibleEvent words(item, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&words);
        });
    }
}
