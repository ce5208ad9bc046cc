// SPDX-License-Identifier: MIT
#include "access/central_controls_interface.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "lesson/depthgauge.h"
#include "access/drawing_interface.h"
#include "access/interface_helpers.h"

using InterfaceHelpers::childIn;
using InterfaceHelpers::indexIn;

namespace {

// The window's central widget holds every control; the drawing's parts are
// shown under the drawing area instead, and only there.
class ControlsInterface : public QAccessibleWidget
{
public:
    explicit ControlsInterface(QWidget *holder) : QAccessibleWidget(holder) { }

    // The list is built afresh on every call, so an index holds only until the widget's children
    // change.
    int childCount() const override { return controls().size(); }
    QAccessibleInterface *child(int index) const override { return childIn(controls(), index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return indexIn(controls(), child);
    }

private:
    QList<QWidget *> controls() const
    {
        QList<QWidget *> found;
        // children() also lists objects that are not widgets, such as a layout; the cast drops
        // them.
        for (QObject *child : widget()->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            // A window parented here stands on its own and is no control. The drawing's parts name
            // the drawing area as their parent, so listing them here would show them in two
            // places.
            if (control && !control->isWindow() && !isDrawingPart(control))
                found << control;
        }
        return found;
    }
};

} // namespace

QAccessibleInterface *centralControlsInterface(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // The widget is tested first, so a null object is never asked for its name.
    if (widget && object->objectName() == QLatin1StringView("centralwidget")
        && qobject_cast<TfDepthgauge *>(object->parent()))
        return new ControlsInterface(widget);
    return nullptr;
}
