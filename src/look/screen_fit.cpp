// SPDX-License-Identifier: MIT
#include "look/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "look/layout_scale.h"

namespace {

// The borders of Qt's own frame under Wayland.
constexpr QMargins kOwnBarAllowance(3, 0, 3, 3);

// Below this the window would be too small to read; a screen that small gets
// a window that runs off it rather than an unreadable one.
constexpr double kSmallestFactor = 0.25;

// Moves a rectangle inside an area as little as possible; where it is larger,
// its top-left corner stays on the area's.
QPoint inside(const QRect &area, const QPoint &place, const QSize &size)
{
    const int x
            = std::max(area.left(), std::min(place.x(), area.left() + area.width() - size.width()));
    const int y
            = std::max(area.top(), std::min(place.y(), area.top() + area.height() - size.height()));
    return {x, y};
}

} // namespace

ScreenFit fitWindow(const QRect &screen, const QRect &available, const QSize &client,
                    const QSize &fixed, const QPoint &stored)
{
    ScreenFit fit;
    const QSize whole = client + fixed;
    if (whole.width() <= available.width() && whole.height() <= available.height()) {
        fit.factor = 1;
        fit.place = inside(available, stored, whole);
        return fit;
    }
    const double across = double(available.width() - fixed.width()) / client.width();
    const double down = double(available.height() - fixed.height()) / client.height();
    fit.factor = std::clamp(std::min(across, down), kSmallestFactor, 1.0);
    const LayoutScale scale(fit.factor);
    const QSize scaled = scale.map(QRect(QPoint(0, 0), client)).size() + fixed;
    const QPoint offset = stored - screen.topLeft();
    fit.place = inside(available,
                       screen.topLeft() + QPoint(scale.map(offset.x()), scale.map(offset.y())),
                       scaled);
    return fit;
}

Surroundings surroundingsFrom(bool wayland, const QMargins &decoration, const QRect &screen,
                              const QRect &available)
{
    Surroundings around {kFrameAllowance, available};
    if (!wayland)
        return around;
    if (!decoration.isNull())
        around.frame = decoration;
    if (around.available == screen)
        around.available.setTop(around.available.top() + kPanelAllowance);
    return around;
}

Surroundings surroundingsOf(QWidget *window, const QScreen *screen)
{
    if (!screen)
        return {kFrameAllowance, QRect()};
    QMargins decoration;
    if (window->windowFlags() & Qt::FramelessWindowHint) {
        // A window that draws its own title bar inside itself (title_bar.h)
        // has no frame around it; it keeps the room of the borders Qt's frame
        // would have, so it stands clear of the screen's edges.
        decoration = kOwnBarAllowance;
    } else if (const QWindow *native = window->windowHandle()) {
        // The title bar and borders Qt draws exist only once the window is
        // shown; a window that is already up tells them.
        decoration = native->frameMargins();
    }
    return surroundingsFrom(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
                            decoration, screen->geometry(), screen->availableGeometry());
}
