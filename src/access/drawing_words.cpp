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
    // The pressure comes in hPa; unit and decimals are read from the window at each call, so the
    // same pressure can be worded anew after a switch.
    const double shown = ConvertPressure(pressure, kUnitHPa, window.sPUnit);
    return QString::fromStdString(RFormat(shown, window.iDecimals) + ' ' + window.sPUnit);
}

} // namespace

QString drawingAtRestText()
{
    return QStringLiteral("The manometer's probe hangs above the liquid. "
                          "The levels in the U-tube stand at the zero line.");
}

QString drawingMeasuringText(double depth, const QString &pressure, bool levelsMoved)
{
    // The depth is filled in before the sentences are joined: arg() replaces every %1 it finds, so
    // on the joined text it would put the depth in the pressure's place too.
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

DrawingWords::DrawingWords(TfDepthgauge *window) : QObject(window), m_window(window) { }

void DrawingWords::atRest()
{
    // Clearing the flag is enough: again() reads the stored values only while it is set.
    m_last.shown = false;
    describe(drawingAtRestText());
}

void DrawingWords::measuring(double depth, double pressure, int levelShift)
{
    // The pressure is kept as it came, not as worded, so repeated unit switches add up no
    // rounding.
    m_last = {true, depth, pressure, levelShift};
    // Only zero matters here: a shift of 0 gives the "too little to move" words, while 1 or 20
    // both give the moved levels.
    describe(drawingMeasuringText(depth, pressureText(*m_window, pressure), levelShift != 0));
}

void DrawingWords::overRange(double depth)
{
    m_last.shown = false;
    describe(drawingOverRangeText(depth));
}

void DrawingWords::again()
{
    // The words at rest and over range name no pressure unit, so a unit switch leaves them true
    // and nothing is done.
    if (m_last.shown)
        measuring(m_last.depth, m_last.pressure, m_last.levelShift);
}

// Every state's words end here, so the window must have its Shape1 before the first one is told.
void DrawingWords::describe(const QString &text)
{
    // Qt tells assistive technology of a new description, and of nothing when
    // the words stay the same (the nested reset, a unit switch).
    m_window->Shape1->setAccessibleDescription(text);
}
