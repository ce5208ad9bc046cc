// SPDX-License-Identifier: MIT
#include "access/drawing_interface.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <algorithm>
#include <iterator>

#include "lesson/drawn_controls.h"
#include "access/interface_helpers.h"

using InterfaceHelpers::childIn;
using InterfaceHelpers::indexIn;

namespace {

// Shapes and pictures are plain widgets to Qt, which shows them as nameless
// fillers. Here the drawing area is one picture, named in the stored layout
// and described in words by the display, and the pictures painted on it are
// its parts: the container, the depth scale, the manometer and the two level
// bars. They are found by their names, so that an interface asked for while
// the window is still being built is the right one from the start.
constexpr QLatin1StringView kDrawingArea("Shape1");
constexpr QLatin1StringView kDrawingParts[] = {
        QLatin1StringView("imContainer"), QLatin1StringView("Shape2"),
        QLatin1StringView("imManometer"), QLatin1StringView("shDown"),
        QLatin1StringView("shUp"),
};

QWidget *sibling(const QWidget *widget, QLatin1StringView name)
{
    QWidget *parent = widget->parentWidget();
    return parent ? parent->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

class DrawingInterface : public QAccessibleWidget
{
public:
    explicit DrawingInterface(QWidget *area) : QAccessibleWidget(area, QAccessible::Graphic) { }

    int childCount() const override { return parts().size(); }
    QAccessibleInterface *child(int index) const override { return childIn(parts(), index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return indexIn(parts(), child);
    }

private:
    QList<QWidget *> parts() const
    {
        QList<QWidget *> found;
        for (QLatin1StringView name : kDrawingParts) {
            if (QWidget *part = sibling(widget(), name))
                found << part;
        }
        return found;
    }
};

class DrawingPartInterface : public QAccessibleWidget
{
public:
    explicit DrawingPartInterface(QWidget *part) : QAccessibleWidget(part, QAccessible::Graphic) { }

    QAccessibleInterface *parent() const override
    {
        if (QWidget *area = sibling(widget(), kDrawingArea))
            return QAccessible::queryAccessibleInterface(area);
        return QAccessibleWidget::parent();
    }
};

} // namespace

bool isDrawingPart(const QObject *object)
{
    return std::find(std::begin(kDrawingParts), std::end(kDrawingParts), object->objectName())
            != std::end(kDrawingParts);
}

QAccessibleInterface *drawingInterface(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || (!qobject_cast<Shape *>(object) && !qobject_cast<Picture *>(object)))
        return nullptr;
    if (object->objectName() == kDrawingArea)
        return new DrawingInterface(widget);
    if (isDrawingPart(object))
        return new DrawingPartInterface(widget);
    return new QAccessibleWidget(widget, QAccessible::Graphic);
}
