// SPDX-License-Identifier: MIT
#include "access/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QScopedValueRollback>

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

// The program's accessibility factory. Qt calls it through a plain function,
// with nothing of the program's beside it, so what the factory remembers
// while it works is its class's own and nobody else's.
class InterfaceFactory
{
public:
    static QAccessibleInterface *create(const QString &, QObject *object)
    {
        if (QAccessibleInterface *drawing = drawingInterface(object))
            return drawing;
        if (QAccessibleInterface *controls = centralControlsInterface(object))
            return controls;
        if (QAccessibleInterface *spoken = SpokenResults::interfaceFor(object))
            return spoken;
        if (QAccessibleInterface *slider = sliderInterface(object))
            return slider;
        if (isEditOrList(object))
            return inFrontOfQts(object, &editOrListInterface);
        if (QAccessibleInterface *item = menuItemInterface(object))
            return item;
        if (QAccessibleInterface *list = entryListInterface(object))
            return list;
        if (QAbstractButton *button = windowButton(object))
            return inFrontOfQts(button, &buttonInterface);
        return nullptr;
    }

private:
    // The program's interface in front of Qt's own, which the factory asks
    // Qt for while it steps aside.
    template <typename Object>
    static QAccessibleInterface *
    inFrontOfQts(Object *object, QAccessibleInterface *(*make)(Object *, QAccessibleInterface *))
    {
        if (s_steppingAside)
            return nullptr;
        QAccessibleInterface *qts = nullptr;
        {
            const QScopedValueRollback steppingAside(s_steppingAside, true);
            qts = QAccessible::queryAccessibleInterface(object);
        }
        return qts ? make(object, qts) : nullptr;
    }

    // Set while Qt makes its own interface of an object the program wraps,
    // so that the factory leaves that one to Qt. Qt asks for interfaces on
    // the GUI thread alone.
    static inline bool s_steppingAside = false;
};

} // namespace

void installAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(&InterfaceFactory::create);
    guardBusTextCalls();
}
