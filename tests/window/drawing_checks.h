// SPDX-License-Identifier: MIT
// Reading the drawn window back in device pixels: the drawing area's outline
// and the depth scale, as they reach the screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cmath>

#include "lesson/depthgauge.h"

namespace drawing_checks {

// The drawing as it reaches the screen, in device pixels.
inline QImage drawing(TfDepthgauge &w)
{
    return w.centralWidget()->grab().toImage();
}

inline bool isBlack(QColor c)
{
    return c.red() <= 60 && c.green() <= 60 && c.blue() <= 60;
}
inline bool isWhite(QColor c)
{
    return c.red() >= 250 && c.green() >= 250 && c.blue() >= 250;
}

// Walks from outside a white, black-outlined rectangle inwards, from `from`
// in steps of `step`; true when a black pixel comes before the first white.
inline bool outlined(const QImage &image, QPoint from, QPoint step)
{
    bool black = false;
    for (QPoint p = from; image.rect().contains(p); p += step) {
        const QColor c = image.pixelColor(p);
        if (isWhite(c))
            return black;
        black = black || isBlack(c);
    }
    return false;
}

inline int device(double logical, double ratio)
{
    return static_cast<int>(std::floor(logical * ratio));
}

// The sides of the drawing area (Shape1) that show no black outline between
// the window's ground and the area's white: "" when all four do.
inline QString drawingAreaSidesWithoutOutline(TfDepthgauge &w, const QImage &image)
{
    const double ratio = image.devicePixelRatio();
    const QRect area = w.Shape1->geometry();
    const int midX = device(area.x() + area.width() / 2.0, ratio);
    const int midY = device(area.y() + area.height() / 3.0, ratio);
    QStringList missing;
    if (!outlined(image, {midX, device(area.y(), ratio) - 3}, {0, 1}))
        missing << QStringLiteral("top");
    if (!outlined(image, {midX, device(area.y() + area.height(), ratio) + 3}, {0, -1}))
        missing << QStringLiteral("bottom");
    if (!outlined(image, {device(area.x(), ratio) - 3, midY}, {1, 0}))
        missing << QStringLiteral("left");
    if (!outlined(image, {device(area.x() + area.width(), ratio) + 3, midY}, {-1, 0}))
        missing << QStringLiteral("right");
    return missing.join(QStringLiteral(", "));
}

} // namespace drawing_checks
