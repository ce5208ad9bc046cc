// SPDX-License-Identifier: MIT
#include "look/layout_scale.h"

#include <QHash>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What LayoutScale remembers of a control: its layout rectangle, and for a
// window its factor. Kept in a table of its own rather than as dynamic
// properties, which Qt finds by name among all of a widget's own properties
// first: a slider move reads and writes them for the manometer and its bars.
struct Remembered
{
    std::optional<QRect> layout;
    std::optional<double> factor;
};

// Never destroyed, so a control that outlives the program's statics still
// finds it when it goes.
QHash<const QWidget *, Remembered> &remembered()
{
    static auto *table = new QHash<const QWidget *, Remembered>;
    return *table;
}

Remembered &rememberedOf(QWidget *control)
{
    auto found = remembered().find(control);
    if (found == remembered().end()) {
        QObject::connect(control, &QObject::destroyed, [control] { remembered().remove(control); });
        found = remembered().insert(control, {});
    }
    return found.value();
}

} // namespace

int LayoutScale::map(int layoutPixels) const
{
    if (m_factor == 1)
        return layoutPixels;
    return static_cast<int>(std::floor(layoutPixels * m_factor + 0.5));
}

QRect LayoutScale::map(const QRect &layout) const
{
    const int left = map(layout.x());
    const int top = map(layout.y());
    // A control keeps at least a pixel of width: below a factor of one half
    // both edges of the depth scale's bar, two layout pixels apart, may round
    // to the same pixel, and a control with no width paints nothing. Heights
    // keep their edges, so a level bar a layout pixel high stays on its zero
    // line.
    const int width = map(layout.x() + layout.width()) - left;
    return {left, top, layout.width() > 0 ? std::max(1, width) : width,
            map(layout.y() + layout.height()) - top};
}

void LayoutScale::place(QWidget *control, const QRect &layout) const
{
    rememberedOf(control).layout = layout;
    control->setGeometry(map(layout));
}

LayoutScale LayoutScale::of(const QWidget *control)
{
    const auto found = remembered().constFind(control->window());
    return LayoutScale(found != remembered().constEnd() && found->factor ? *found->factor : 1.0);
}

void LayoutScale::setFactor(QWidget *window, double factor)
{
    rememberedOf(window).factor = factor;
}

QRect LayoutScale::layoutGeometry(const QWidget *control)
{
    const auto found = remembered().constFind(control);
    return found != remembered().constEnd() && found->layout ? *found->layout : control->geometry();
}
