// Fitting the window to the screen it opens on. The layout is drawn in layout
// pixels; where the window at its design size does not fit the screen's
// available area, the whole client area is drawn smaller by one factor,
// chosen once at start. Everything that places a control goes through
// LayoutScale, so layout-pixel arithmetic stays in layout pixels and is mapped
// to the window's pixels in one place.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

struct ScreenFit
{
    double factor = 1; // window pixels per layout pixel, at most 1
    QPoint place;      // top-left corner of the window's frame
};

// The room a desktop's title bar and borders take around a window, which is
// not known before the window is first shown.
inline constexpr QMargins kFrameAllowance(8, 36, 8, 8);

// Chooses the factor and the place of the window's frame. `client` is the
// client area in layout pixels (it scales); `fixed` is what does not scale
// (the frame and the menu bar). Where client plus fixed fits inside
// `available`, the factor is 1 and the frame stands at `stored`, moved only as
// far as needed to lie inside; otherwise the factor is the largest that makes
// everything visible, and the stored place, scaled about the screen's corner,
// is moved inside the same way.
ScreenFit fitWindow(const QRect &screen, const QRect &available, const QSize &client,
                    const QSize &fixed, const QPoint &stored);

// Layout pixels to window pixels, by one factor. Edges are mapped rather than
// sizes, so two controls that meet in the layout (the probe's lower edge and
// the end of the depth scale) meet at every factor.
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
