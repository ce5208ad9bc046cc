// What assistive technology sees of the window beyond Qt's own interfaces:
// the drawing area as one picture whose parts are the pictures painted on
// it, described in words that follow what it shows; the liquid list's items,
// which pick a liquid when a screen reader or switch user activates them;
// and the slider and the menu items, whose moves and commands run after the
// client's call has been answered, so that a modal box they open never holds
// the client up.
#pragma once

#include <QString>

// Installs the program's accessibility factory. Safe to call again; it must
// run before assistive technology first asks for one of the window's
// controls, so the window's constructor calls it first.
void installAccessibility();

// The words for the drawing area, one function per state of the display:
// at rest (probe above the liquid, levels even), measuring (probe at depth
// [cm], each level moved by levelShift layout pixels) and over range (probe
// at depth, pressure beyond what the manometer shows). Numbers are written
// with the user's decimal separator, as in the boxes.
QString drawingAtRestText();
QString drawingMeasuringText(double depth, int levelShift);
QString drawingOverRangeText(double depth);

// The display routines report each new picture through these: the drawing
// area's description changes, and assistive technology is told, only when
// the words change.
void describeDrawingAtRest();
void describeDrawingMeasuring(double depth, int levelShift);
void describeDrawingOverRange(double depth);
