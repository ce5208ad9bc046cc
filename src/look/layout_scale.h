// SPDX-License-Identifier: MIT
// The window's layout is drawn in layout pixels; on a screen too small for the
// design size it is drawn smaller by one factor (screen_fit.h). Everything that
// places a control goes through LayoutScale, so layout-pixel arithmetic stays
// in layout pixels and is mapped to the window's pixels in one place.
#pragma once

#include <QRect>

class QWidget;

// Layout pixels to window pixels, by one factor. Edges are mapped rather than
// sizes, so two controls that meet in the layout (the probe's lower edge and
// the end of the depth scale) meet at every factor; a control with a width
// keeps at least a pixel of it.
class LayoutScale
{
public:
    explicit LayoutScale(double factor = 1) : m_factor(factor) { }

    double factor() const { return m_factor; }
    int map(int layoutPixels) const;
    QRect map(const QRect &layout) const;

    // Gives a control of the window its place from layout pixels, and
    // remembers them, so a later change of Top or Height starts from the
    // layout's numbers, not from rounded window pixels.
    void place(QWidget *control, const QRect &layout) const;

    // The factor of the window a control belongs to; 1 outside one.
    static LayoutScale of(const QWidget *control);
    // Makes `factor` the factor of `window` and of all its controls.
    static void setFactor(QWidget *window, double factor);
    // The layout rectangle last given by place(); the control's geometry
    // when it has never been placed.
    static QRect layoutGeometry(const QWidget *control);

private:
    double m_factor = 1;
};
