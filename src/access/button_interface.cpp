// SPDX-License-Identifier: MIT
#include "access/button_interface.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>
#include <QStringList>

#include "lesson/depthgauge.h"
#include "access/bus_reach.h"

using BusReach::runAnswered;
using BusReach::userCanReach;

namespace {

// Qt 6.4: QAccessibleButton presses beyond a user's reach, from a timer; this stands in front.
// Qt's own interface of a button clicks whatever the button's state: hidden,
// disabled or behind an open box. Here one stands in front of Qt's: reading
// is Qt's as it stands (name, states, key bindings, events), and every action
// is first held against the user's reach. The click is queued as the menu
// commands are, since Calculate may open a modal box.
class ButtonInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ButtonInterface(QAbstractButton *button, QAccessibleInterface *qts)
        : m_button(button), m_qts(QAccessible::uniqueId(qts))
    { }

    bool isValid() const override { return qts() && qts()->isValid(); }
    QObject *object() const override { return m_button; }
    QWindow *window() const override { return qts() ? qts()->window() : nullptr; }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return qts() ? qts()->relations(match)
                     : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    }
    QAccessibleInterface *focusChild() const override
    {
        return qts() ? qts()->focusChild() : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return qts() ? qts()->childAt(x, y) : nullptr;
    }
    QAccessibleInterface *parent() const override { return qts() ? qts()->parent() : nullptr; }
    QAccessibleInterface *child(int index) const override
    {
        return qts() ? qts()->child(index) : nullptr;
    }
    int childCount() const override { return qts() ? qts()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return qts() ? qts()->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override { return qts() ? qts()->text(t) : QString(); }
    // A button's name and description are the program's.
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override { return qts() ? qts()->rect() : QRect(); }
    QAccessible::Role role() const override { return qts() ? qts()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        if (!qts()) {
            QAccessible::State s;
            s.invalid = true;
            return s;
        }
        return qts()->state();
    }
    QColor foregroundColor() const override { return qts() ? qts()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return qts() ? qts()->backgroundColor() : QColor(); }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (!qts())
            return nullptr;
        if (t == QAccessible::ActionInterface)
            return qts()->actionInterface() ? static_cast<QAccessibleActionInterface *>(this)
                                            : nullptr;
        return qts()->interface_cast(t);
    }

    QStringList actionNames() const override
    {
        return actions() ? actions()->actionNames() : QStringList();
    }
    QString localizedActionName(const QString &name) const override
    {
        return actions() ? actions()->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return actions() ? actions()->localizedActionDescription(name) : QString();
    }
    void doAction(const QString &name) override
    {
        if (!actions() || !userCanReach(m_button))
            return;
        if (name == pressAction()) {
            // Qt's press clicks a tenth of a second later, from a timer that
            // would fire inside any box opened meanwhile.
            QPointer<QAbstractButton> target = m_button;
            runAnswered(
                    target, [target] { return userCanReach(target); },
                    [target] { target->click(); });
            return;
        }
        actions()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return actions() ? actions()->keyBindingsForAction(name) : QStringList();
    }

private:
    // Qt's interface belongs to Qt's cache, which ends it with the button; it
    // is looked up by its id, so a call after that finds nothing.
    QAccessibleInterface *qts() const
    {
        return m_button ? QAccessible::accessibleInterface(m_qts) : nullptr;
    }
    QAccessibleActionInterface *actions() const
    {
        return qts() ? qts()->actionInterface() : nullptr;
    }

    QPointer<QAbstractButton> m_button;
    QAccessible::Id m_qts;
};

} // namespace

QAbstractButton *windowButton(QObject *object)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button && qobject_cast<TfDepthgauge *>(button->window()) ? button : nullptr;
}

QAccessibleInterface *buttonInterface(QAbstractButton *button, QAccessibleInterface *qts)
{
    return new ButtonInterface(button, qts);
}
