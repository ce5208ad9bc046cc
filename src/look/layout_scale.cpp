#include "look/layout_scale.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const char *const kFactorProperty = "depthgaugeLayoutFactor";
const char *const kLayoutProperty = "depthgaugeLayoutGeometry";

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
    control->setProperty(kLayoutProperty, layout);
    control->setGeometry(map(layout));
}

LayoutScale LayoutScale::of(const QWidget *control)
{
    const QVariant factor = control->window()->property(kFactorProperty);
    return LayoutScale(factor.isValid() ? factor.toDouble() : 1.0);
}

void LayoutScale::setFactor(QWidget *window, double factor)
{
    window->setProperty(kFactorProperty, factor);
}

QRect LayoutScale::layoutGeometry(const QWidget *control)
{
    const QVariant layout = control->property(kLayoutProperty);
    return layout.isValid() ? layout.toRect() : control->geometry();
}
