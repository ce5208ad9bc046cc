// SPDX-License-Identifier: MIT
// Colours of the desktop's theme that the window takes as they are, save one:
// where the theme's highlight (an open menu's title, the chosen entry of an
// open list, selected text) is too faint for its text, it is made darker or
// lighter, in its own hue, until the text reads.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QStyle;

namespace ThemeColours {

// The least contrast of a text against what lies behind it: 4.5 : 1, the
// WCAG level for text of ordinary size.
inline constexpr double kLeastContrast = 4.5;

// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on
// white).
double contrast(const QColor &a, const QColor &b);

// The palette with its Active and Inactive highlight kept where its text
// reads on it at kLeastContrast, and otherwise moved, in the same hue and
// saturation, away from the highlighted text's lightness, by the least amount
// that reaches it. Should no highlight of that hue get there (a mid-grey
// text), the highlighted text becomes black or white, whichever reads better.
QPalette withLegibleHighlight(QPalette palette);

// The style called `name` (the desktop's, or the one asked for with -style),
// which polishes every palette the application takes from the theme with
// withLegibleHighlight; null when there is no style of that name.
QStyle *withLegibleHighlightStyle(const QString &name);

} // namespace ThemeColours
