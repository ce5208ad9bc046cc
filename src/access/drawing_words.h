// SPDX-License-Identifier: MIT
// The drawing area's words: what it shows, for a pupil who cannot see it,
// as its accessible description, following each new picture.
#pragma once

#include <QString>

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

// The display routines report each new picture through these: the drawing
// area's description changes, and assistive technology is told, only when
// the words change. The pressure [hPa] is written as the pressure box writes
// it, in the window's unit and decimals, and written again through
// describeDrawingAgain when the unit or the decimals change.
void describeDrawingAtRest();
void describeDrawingMeasuring(double depth, double pressure, int levelShift);
void describeDrawingOverRange(double depth);
void describeDrawingAgain();
