// SPDX-License-Identifier: MIT
// The application icon: a glossy round button with a black paw print. It is
// designed on a 256-pixel square and drawn afresh at every size, with the rim
// kept at least a pixel wide so the small sizes keep their outline.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "drawing.h"

namespace {

constexpr qreal kDesign = 256;

const QColor kRim(34, 54, 95);
const QColor kHighlight(210, 219, 236);
const QColor kSteel(84, 122, 179);
const QColor kSky(84, 200, 238);

const QPointF kCentre(128, 123);
constexpr qreal kRadius = 118;

// A toe: an oval pad with a pointed claw growing from its far end, turned by
// `angle` (degrees, 0 = straight up, positive = leaning right).
QPainterPath toe(QPointF centre, qreal angle)
{
    constexpr qreal rx = 15;
    constexpr qreal ry = 19;
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    // The claw's sides curve in towards its point, so it reads as a hooked
    // nail and not as a stretched toe.
    QPainterPath claw;
    claw.moveTo(-7.5, -ry + 5);
    claw.quadTo(-3, -ry - 3, 0, -ry - 15);
    claw.quadTo(3, -ry - 3, 7.5, -ry + 5);
    claw.closeSubpath();
    path = path.united(claw);
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.rotate(angle);
    return place.map(path);
}

// The main pad: broad and rounded, its lower edge in three soft lobes.
QPainterPath mainPad()
{
    QPainterPath path;
    path.moveTo(128, 134);
    path.cubicTo(147, 134, 163, 148, 174, 163);
    path.cubicTo(186, 179, 186, 201, 164, 203);
    path.cubicTo(151, 204, 144, 196, 128, 196);
    path.cubicTo(112, 196, 105, 204, 92, 203);
    path.cubicTo(70, 201, 70, 179, 82, 163);
    path.cubicTo(93, 148, 109, 134, 128, 134);
    path.closeSubpath();
    return path;
}

QPainterPath pawPrint()
{
    QPainterPath paw = mainPad();
    paw.addPath(toe(QPointF(70, 126), -34));
    paw.addPath(toe(QPointF(104, 92), -11));
    paw.addPath(toe(QPointF(152, 92), 11));
    paw.addPath(toe(QPointF(186, 126), 34));
    paw.setFillRule(Qt::WindingFill);
    return paw;
}

} // namespace

QImage drawApplicationIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = size / kDesign;
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);

    // A soft shadow beneath the disc, heavier below than above.
    QRadialGradient shadow(QPointF(kCentre.x(), kCentre.y() + 6), kRadius + 8);
    shadow.setColorAt(0.86, QColor(0, 0, 0, 110));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(kCentre.x(), kCentre.y() + 6), kRadius + 8, kRadius + 8);

    // The rim, then the body: steel blue in the middle, sky blue at the bottom.
    const qreal rim = std::max(9.0, 1.4 / scale);
    painter.setBrush(kRim);
    painter.drawEllipse(kCentre, kRadius, kRadius);
    const qreal inner = kRadius - rim;
    QLinearGradient body(0, kCentre.y() - inner, 0, kCentre.y() + inner);
    body.setColorAt(0.0, kSteel.darker(112));
    body.setColorAt(0.5, kSteel);
    body.setColorAt(1.0, kSky);
    painter.setBrush(body);
    painter.drawEllipse(kCentre, inner, inner);

    // The gloss: a pale band across the upper part, fading as it comes down.
    const QRectF gloss(kCentre.x() - inner * 0.82, kCentre.y() - inner * 0.97, inner * 1.64,
                       inner * 1.0);
    QLinearGradient shine(0, gloss.top(), 0, gloss.bottom());
    QColor top = kHighlight;
    QColor bottom = kHighlight;
    top.setAlpha(250);
    bottom.setAlpha(40);
    shine.setColorAt(0, top);
    shine.setColorAt(1, bottom);
    painter.setBrush(shine);
    painter.drawEllipse(gloss);

    // A glow where light comes back up through the bottom of the button.
    QRadialGradient glow(QPointF(kCentre.x(), kCentre.y() + inner * 0.9), inner * 0.8);
    QColor sky = kSky.lighter(115);
    sky.setAlpha(170);
    glow.setColorAt(0, sky);
    glow.setColorAt(1, QColor(kSky.red(), kSky.green(), kSky.blue(), 0));
    painter.setBrush(glow);
    painter.drawEllipse(kCentre, inner, inner);

    painter.setBrush(Qt::black);
    painter.drawPath(pawPrint());

    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
