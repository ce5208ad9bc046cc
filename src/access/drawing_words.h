// SPDX-License-Identifier: MIT
// The drawing area's words: what it shows, for a pupil who cannot see it,
// as its accessible description, following each new picture.
#pragma once

#include <QObject>
#include <QString>

class TfDepthgauge;

// The words for the drawing area, one function per state of the display:
// at rest (probe above the liquid, levels even), measuring (probe at depth
// [cm], the U-tube showing pressure, a text with its unit such as
// "2.452 hPa", its levels moved or, for a pressure too small to move them by
// a pixel, still at the zero line) and over range (probe at depth, pressure
// beyond what the manometer shows). The words give what the lesson is
// about, never the picture's pixels.
QString drawingAtRestText();
QString drawingMeasuringText(double depth, const QString &pressure, bool levelsMoved);
QString drawingOverRangeText(double depth);

// The drawing area's words for one window: made by AssistiveTechnology::attach
// as the window's child, so it lives as long as the window. The lesson's
// news of each new picture comes here: the drawing area's description
// changes, and assistive technology is told, only when the words change.
// The pressure [hPa] is written as the pressure box writes it, in the
// window's unit and decimals, and written again through again() when the
// unit or the decimals change.
class DrawingWords : public QObject
{
public:
    explicit DrawingWords(TfDepthgauge *window);

    void atRest();
    void measuring(double depth, double pressure, int levelShift);
    void overRange(double depth);
    void again();

private:
    void describe(const QString &text);

    // What the display last drew while measuring, so that the words can
    // follow a change of unit or decimals; the picture itself keeps its
    // pressure.
    struct Measured
    {
        bool shown = false;
        double depth = 0;
        double pressure = 0; // [hPa]
        int levelShift = 0;
    };

    TfDepthgauge *m_window;
    Measured m_last;
};
