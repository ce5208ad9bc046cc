// SPDX-License-Identifier: MIT
#include "access/bus_reach.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

#include <utility>

namespace BusReach {

bool userCanReach(const QWidget *control)
{
    // Qt counts a control inside a hidden or disabled parent as hidden or disabled too, so the
    // parents need no check here.
    if (!control || !control->isVisible() || !control->isEnabled())
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return true;
    // The walk starts at the control itself, so the modal box counts as reachable, as does a
    // window parented to it.
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (w == modal)
            return true;
    }
    return false;
}

bool userCanType(const QLineEdit *box)
{
    return userCanReach(box) && !box->isReadOnly();
}

void runAnswered(QObject *target, const std::function<bool()> &allowed,
                 std::function<void()> command)
{
    if (!allowed())
        return;
    // The queued call holds its own copy of both functions, since it runs after this one has
    // returned.
    QMetaObject::invokeMethod(
            target,
            [allowed, command = std::move(command)] {
                if (allowed())
                    command();
            },
            Qt::QueuedConnection);
}

} // namespace BusReach
