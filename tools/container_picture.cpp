// SPDX-License-Identifier: MIT
// The container: an open box of liquid seen from the side. The window's depth
// scale and the manometer's depth formula rest on its rows: the liquid's
// surface is row 76 and its floor row 276, 200 pixels for 5 cm.
#include <QLinearGradient>
#include <QPainter>

#include "drawing.h"

namespace {

constexpr int kWidth = 550;
constexpr int kHeight = 300;

const QColor kWall(0, 0, 0);
const QColor kAir(255, 255, 255);
const QColor kSurface(255, 255, 125);
const QColor kLiquid(0, 0, 254);

// Interior x 22..525; walls x 0..21 and 526..549; floor rows 278..299.
constexpr qreal kInnerLeft = 22;
constexpr qreal kInnerRight = 526; // first wall column on the right
constexpr qreal kFloorTop = 278;

constexpr qreal kSurfaceTop = 72; // pale line, rows 72 and 73
constexpr qreal kLiquidTop = 76;  // first row of plain liquid

// A black edge that fades to nothing between `from` (solid) and `to` (clear),
// so a wall melts into the interior over two pixels instead of a hard step.
void softEdge(QPainter &painter, const QRectF &area, QPointF from, QPointF to)
{
    QLinearGradient fade(from, to);
    fade.setColorAt(0, kWall);
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(area, fade);
}

} // namespace

QImage drawContainerPicture(int scale)
{
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    image.fill(kAir);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    // The interior is laid under the walls' soft edges too, so they fade into
    // air and liquid rather than into the blank image.
    const qreal left = kInnerLeft - 2;
    const qreal width = kInnerRight + 2 - left;
    painter.fillRect(QRectF(left, 0, width, kSurfaceTop), kAir);
    painter.fillRect(QRectF(left, kSurfaceTop, width, 2), kSurface);
    // The pale line sinks into the blue over rows 74 and 75 through a light
    // blue, so the surface reads as light on water, not as a grey seam.
    QLinearGradient sink(0, kSurfaceTop + 2, 0, kLiquidTop);
    sink.setColorAt(0, kSurface);
    sink.setColorAt(0.5, QColor(140, 160, 255));
    sink.setColorAt(1, kLiquid);
    painter.fillRect(QRectF(left, kSurfaceTop + 2, width, kLiquidTop - kSurfaceTop - 2), sink);
    painter.fillRect(QRectF(left, kLiquidTop, width, kFloorTop + 1 - kLiquidTop), kLiquid);

    // Walls and floor: solid black, fading over their two innermost pixels.
    painter.fillRect(QRectF(0, 0, kInnerLeft - 2, kHeight), kWall);
    softEdge(painter, QRectF(kInnerLeft - 2, 0, 2, kFloorTop), QPointF(kInnerLeft - 2, 0),
             QPointF(kInnerLeft, 0));
    painter.fillRect(QRectF(kInnerRight + 2, 0, kWidth - kInnerRight - 2, kHeight), kWall);
    softEdge(painter, QRectF(kInnerRight, 0, 2, kFloorTop), QPointF(kInnerRight + 2, 0),
             QPointF(kInnerRight, 0));
    painter.fillRect(QRectF(0, kFloorTop + 1, kWidth, kHeight - kFloorTop - 1), kWall);
    softEdge(painter, QRectF(left, kFloorTop - 1, width, 2), QPointF(0, kFloorTop + 1),
             QPointF(0, kFloorTop - 1));

    painter.end();
    return image.convertToFormat(QImage::Format_RGB888);
}
