// SPDX-License-Identifier: MIT
#include "access/button_interface.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>
#include <QStringList>

#include "lesson/depthgauge.h"
#include "access/bus_reach.h"
#include "access/qt_interface_wrapper.h"

using BusReach::runAnswered;
using BusReach::userCanReach;

namespace {

// Qt 6.4: QAccessibleButton presses beyond a user's reach, from a timer; this stands in front.
// Qt's own interface of a button clicks whatever the button's state: hidden,
// disabled or behind an open box. Here one stands in front of Qt's: reading
// is Qt's as it stands (name, states, key bindings, events), and every action
// is first held against the user's reach. The click is queued as the menu
// commands are, since Calculate may open a modal box.
class ButtonInterface : public QtInterfaceWrapper, public QAccessibleActionInterface
{
public:
    ButtonInterface(QAbstractButton *button, QAccessibleInterface *qts)
        : QtInterfaceWrapper(button, qts), m_button(button)
    { }

    // A button's name and description are the program's.
    void setText(QAccessible::Text, const QString &) override { }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return qtsActions() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
        return QtInterfaceWrapper::interface_cast(t);
    }

    QStringList actionNames() const override
    {
        return qtsActions() ? qtsActions()->actionNames() : QStringList();
    }
    QString localizedActionName(const QString &name) const override
    {
        return qtsActions() ? qtsActions()->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return qtsActions() ? qtsActions()->localizedActionDescription(name) : QString();
    }
    void doAction(const QString &name) override
    {
        if (!qtsActions() || !userCanReach(m_button))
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
        qtsActions()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return qtsActions() ? qtsActions()->keyBindingsForAction(name) : QStringList();
    }

private:
    QPointer<QAbstractButton> m_button;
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
