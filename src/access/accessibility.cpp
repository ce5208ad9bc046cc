// SPDX-License-Identifier: MIT
#include "access/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>

#include "access/bus_text_calls.h"
#include "access/button_interface.h"
#include "access/central_controls_interface.h"
#include "access/drawing_interface.h"
#include "access/edit_and_list_interfaces.h"
#include "access/list_entry_interfaces.h"
#include "access/menu_item_interface.h"
#include "access/slider_interface.h"
#include "access/spoken_results.h"

namespace {

// Set while Qt makes its own interface of a button, so that the factory
// leaves that one to Qt.
bool makingQtsOwn = false;

QAccessibleInterface *wrappedButtonInterface(QObject *object)
{
    QAbstractButton *button = windowButton(object);
    if (makingQtsOwn || !button)
        return nullptr;
    makingQtsOwn = true;
    QAccessibleInterface *qts = QAccessible::queryAccessibleInterface(object);
    makingQtsOwn = false;
    return qts ? buttonInterface(button, qts) : nullptr;
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (QAccessibleInterface *drawing = drawingInterface(object))
        return drawing;
    if (QAccessibleInterface *controls = centralControlsInterface(object))
        return controls;
    if (QAccessibleInterface *spoken = SpokenResults::interfaceFor(object))
        return spoken;
    if (QAccessibleInterface *slider = sliderInterface(object))
        return slider;
    if (QAccessibleInterface *keyed = editOrListInterface(object))
        return keyed;
    if (QAccessibleInterface *item = menuItemInterface(object))
        return item;
    if (QAccessibleInterface *list = entryListInterface(object))
        return list;
    if (QAccessibleInterface *button = wrappedButtonInterface(object))
        return button;
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(factory);
    guardBusTextCalls();
}
