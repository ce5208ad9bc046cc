// SPDX-License-Identifier: MIT
// The U-tube manometer on its scale board, with the probe on its long tube.
// The window's level bars and the depth formula rest on a few of its pixels:
// the zero line's top row 138, the first liquid row 142 in both bores, the
// bores at x 253..264 and 304..315, and the probe's lower edge on row 499.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "drawing.h"

namespace {

constexpr int kWidth = 375;
constexpr int kHeight = 500;

const QColor kBoard(255, 255, 0);
const QColor kLiquid(0, 0, 254);
const QColor kGas(255, 0, 255);
const QColor kGasShade(228, 0, 228);
const QColor kGasEdge(190, 0, 190);
const QColor kInk(38, 38, 38);      // outline, zero line, scale marks
const QColor kTubeWall(84, 84, 84); // glass seen edge-on reads as dark grey
const QColor kFringe(176, 176, 110, 190);
const QColor kProbe(254, 0, 0);
const QColor kProbeOutline(131, 35, 0);
const QColor kProbeFringe(128, 128, 40);

// Centre lines of the tube, in picture pixels.
constexpr qreal kLeftArmX = 259;  // bore 253..264
constexpr qreal kRightArmX = 310; // bore 304..315
constexpr qreal kRiserX = 208;    // the long run down to the probe, x 197..218
constexpr qreal kFeedY = 460;     // the run into the probe, core rows 456..463
constexpr qreal kOverY = 64.5;    // where the arm turns over the board's edge
constexpr qreal kBendY = 225;     // end of the arms' straight parts
constexpr qreal kBendDepth = 17;  // the bend is flattened: lowest liquid row 247
constexpr qreal kOpenEndY = 38;   // the right arm is open from here up
constexpr qreal kFootRadius = 15; // the turn from the riser into the probe

constexpr qreal kFringeWidth = 22;
constexpr qreal kWallWidth = 20;
constexpr qreal kBoreWidth = 12;
constexpr qreal kCoreWidth = 8;

constexpr qreal kZeroTop = 138; // rows 138..141
constexpr qreal kFirstLiquidRow = 142;
constexpr qreal kGasEnd = 136; // plain gas down to row 135

// Down the left arm from the probe: the gas line.
void addGasRoute(QPainterPath &path)
{
    path.moveTo(157, kFeedY);
    path.lineTo(kRiserX - kFootRadius, kFeedY);
    path.arcTo(QRectF(kRiserX - 2 * kFootRadius, kFeedY - 2 * kFootRadius, 2 * kFootRadius,
                      2 * kFootRadius),
               270, 90);
    path.lineTo(kRiserX, kOverY);
    const qreal over = (kLeftArmX - kRiserX) / 2;
    path.arcTo(QRectF(kRiserX, kOverY - over, 2 * over, 2 * over), 180, -180);
}

// Down the left arm, round the bend and up the right arm to `rightTop`.
void addU(QPainterPath &path, qreal leftTop, qreal rightTop)
{
    if (path.isEmpty())
        path.moveTo(kLeftArmX, leftTop);
    path.lineTo(kLeftArmX, kBendY);
    path.arcTo(QRectF(kLeftArmX, kBendY - kBendDepth, kRightArmX - kLeftArmX, 2 * kBendDepth), 180,
               180);
    path.lineTo(kRightArmX, rightTop);
}

void stroke(QPainter &painter, const QPainterPath &path, qreal width, const QColor &color)
{
    painter.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
}

// What a translucent colour looks like laid over the board.
QColor onBoard(const QColor &color)
{
    const qreal a = color.alphaF();
    return QColor::fromRgbF(color.redF() * a + kBoard.redF() * (1 - a),
                            color.greenF() * a + kBoard.greenF() * (1 - a),
                            color.blueF() * a + kBoard.blueF() * (1 - a));
}

void drawBoard(QPainter &painter)
{
    const QRectF board(233, 0, 142, 284);
    painter.fillRect(board, kBoard);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(board.adjusted(0.5, 0.5, -0.5, -0.5));
}

void drawTube(QPainter &painter)
{
    QPainterPath whole;
    addGasRoute(whole);
    addU(whole, kOverY, kOpenEndY);

    stroke(painter, whole, kFringeWidth, kFringe);
    stroke(painter, whole, kWallWidth, kTubeWall);
    stroke(painter, whole, kBoreWidth, kBoard);
    // The right arm's inner wall is a pixel thinner than the others, x 301..303:
    // its fringe and the board move one pixel right, and taper back over the
    // last rows so the arm runs into the bend without a step.
    const qreal inside = kRightArmX - kFringeWidth / 2;
    const qreal taper = kBendY - 24;
    QLinearGradient board(0, taper, 0, kBendY);
    board.setColorAt(0, kBoard);
    board.setColorAt(1, QColor(kBoard.red(), kBoard.green(), kBoard.blue(), 0));
    painter.fillRect(QRectF(inside, kOpenEndY, 1, kBendY - kOpenEndY), board);
    const QColor fringeOnBoard = onBoard(kFringe);
    QLinearGradient fringe(0, taper, 0, kBendY);
    fringe.setColorAt(0, fringeOnBoard);
    fringe.setColorAt(1,
                      QColor(fringeOnBoard.red(), fringeOnBoard.green(), fringeOnBoard.blue(), 0));
    painter.fillRect(QRectF(inside + 1, kOpenEndY, 1, kBendY - kOpenEndY), fringe);

    // The gas: a bright core with darker sides, like a lit round tube.
    QPainterPath gas;
    addGasRoute(gas);
    gas.lineTo(kLeftArmX, kGasEnd);
    stroke(painter, gas, kBoreWidth, kGasEdge);
    stroke(painter, gas, kBoreWidth - 2, kGasShade);
    stroke(painter, gas, kCoreWidth, kGas);
    // Its lower end softens into the zero line instead of stopping square.
    QLinearGradient settle(0, kGasEnd, 0, kZeroTop);
    settle.setColorAt(0, kGasShade);
    settle.setColorAt(1, kInk);
    painter.fillRect(QRectF(kLeftArmX - kBoreWidth / 2, kGasEnd, kBoreWidth, kZeroTop - kGasEnd),
                     settle);

    QPainterPath liquid;
    addU(liquid, kFirstLiquidRow, kFirstLiquidRow);
    stroke(painter, liquid, kBoreWidth, kLiquid);
}

void drawScale(QPainter &painter)
{
    painter.fillRect(QRectF(238, kZeroTop, 131, 4), kInk);
    const int rows[] = {76, 89, 102, 115, 128, 153, 166, 179, 192, 204};
    for (int row : rows) {
        const bool end = row == rows[0] || row == rows[std::size(rows) - 1];
        painter.fillRect(QRectF(336, row - 1, end ? 19 : 12, 3), kInk);
    }
}

// The probe: its lower edge is the picture's bottom row, the measuring point.
void drawProbe(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kProbeFringe);
    painter.drawRoundedRect(QRectF(0, 417, 162, 83), 3, 3);
    painter.setBrush(kProbeOutline);
    painter.drawRoundedRect(QRectF(1, 418, 160, 81), 2, 2);
    painter.fillRect(QRectF(6, 424, 149, 72), kProbe);
}

} // namespace

QImage drawManometerPicture(int scale)
{
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    drawBoard(painter);
    drawTube(painter);
    drawScale(painter);
    drawProbe(painter);

    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
