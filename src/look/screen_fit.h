// SPDX-License-Identifier: MIT
// Fitting the window to the screen it opens on. The layout is drawn in layout
// pixels; where the window at its design size does not fit the screen's
// available area, the whole client area is drawn smaller by one factor,
// chosen once at start; LayoutScale (layout_scale.h) maps layout pixels to the
// window's pixels by that factor.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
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

// The least room a desktop's panel takes where the platform tells no work
// area: the height of GNOME's top bar and of weston's panel.
inline constexpr int kPanelAllowance = 32;

// What surrounds the window on its screen: the frame it will have and the
// part of the screen a window may take.
struct Surroundings
{
    QMargins frame;
    QRect available;
};

// Under X the frame is the allowance above and the area the screen's work
// area, as the window manager sets it. Under Wayland a window that draws its
// own title bar inside itself (title_bar.h) has no frame; one that Qt frames
// has the margins of Qt's title bar and borders once it is up (before, the
// allowance, which holds Qt's title bar of 30 pixels and borders of 3); and
// Wayland gives no work area, so where the area is the whole screen, room for
// a panel is left at its top.
Surroundings surroundingsOf(QWidget *window, const QScreen *screen);

// The same from what the platform tells: whether it is Wayland, the margins
// of the frame the window has once it is up (none before), the screen's
// geometry and its available area.
Surroundings surroundingsFrom(bool wayland, const QMargins &decoration, const QRect &screen,
                              const QRect &available);
