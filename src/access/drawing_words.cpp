// SPDX-License-Identifier: MIT
#include "access/drawing_words.h"

#include "model/number_text.h"
#include "model/pressure.h"
#include "lesson/depthgauge.h"
#include "access/interface_helpers.h"

using InterfaceHelpers::depthText;

namespace {

// The pressure as the pressure box shows it: in the unit beside the box, to
// the window's decimals.
QString pressureText(const TfDepthgauge &window, double pressure)
{
    const double shown = ConvertPressure(pressure, kUnitHPa, window.sPUnit);
    return QString::fromStdString(RFormat(shown, window.iDecimals) + ' ' + window.sPUnit);
}

// What the display last drew while measuring, so that the words can follow
// a change of unit or decimals; the picture itself keeps its pressure.
struct Measured
{
    bool shown = false;
    double depth = 0;
    double pressure = 0; // [hPa]
    int levelShift = 0;
};
Measured lastMeasured;

void describeDrawing(const QString &text)
{
    // Qt tells assistive technology of a new description, and of nothing when
    // the words stay the same (the nested reset, a unit switch).
    if (TfDepthgauge *window = fDepthgauge)
        window->Shape1->setAccessibleDescription(text);
}

} // namespace

QString drawingAtRestText()
{
    return QStringLiteral("The manometer's probe hangs above the liquid. "
                          "The levels in the U-tube stand at the zero line.");
}

QString drawingMeasuringText(double depth, const QString &pressure, bool levelsMoved)
{
    const QString probe
            = QStringLiteral("The manometer's probe is %1 cm below the liquid surface. ")
                      .arg(depthText(depth));
    if (!levelsMoved)
        return probe
                + QStringLiteral("The U-tube shows %1, too little to move its levels "
                                 "from the zero line.")
                          .arg(pressure);
    return probe
            + QStringLiteral("The U-tube shows %1: its left level is pushed below the zero "
                             "line, its right level rises above it.")
                      .arg(pressure);
}

QString drawingOverRangeText(double depth)
{
    return QStringLiteral("The manometer's probe is %1 cm below the liquid surface. "
                          "The pressure is beyond the manometer's range: "
                          "the levels in the U-tube are not shown.")
            .arg(depthText(depth));
}

void describeDrawingAtRest()
{
    lastMeasured.shown = false;
    describeDrawing(drawingAtRestText());
}

void describeDrawingMeasuring(double depth, double pressure, int levelShift)
{
    lastMeasured = {true, depth, pressure, levelShift};
    if (TfDepthgauge *window = fDepthgauge)
        describeDrawing(
                drawingMeasuringText(depth, pressureText(*window, pressure), levelShift != 0));
}

void describeDrawingOverRange(double depth)
{
    lastMeasured.shown = false;
    describeDrawing(drawingOverRangeText(depth));
}

void describeDrawingAgain()
{
    if (lastMeasured.shown)
        describeDrawingMeasuring(lastMeasured.depth, lastMeasured.pressure,
                                 lastMeasured.levelShift);
}
