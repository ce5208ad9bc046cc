// What assistive technology sees of the window beyond Qt's own interfaces:
// the drawing area as one picture whose parts are the pictures painted on
// it, described in words that follow what it shows; the liquid list's items,
// which pick a liquid when a screen reader or switch user activates them;
// and the slider and the menu items, whose moves and commands run after the
// client's call has been answered, so that a modal box they open never holds
// the client up.
#pragma once

#include <QString>

class QWidget;

// Installs the program's accessibility factory. Safe to call again; it must
// run before assistive technology first asks for one of the window's
// controls, so the window's constructor calls it first.
void installAccessibility();

// Tells assistive technology of each new mark of the window's menu items
// that can be checked. Checkable items that are not checked say so ("not
// checked") in their description.
void tellMenuMarks(QWidget *window);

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
