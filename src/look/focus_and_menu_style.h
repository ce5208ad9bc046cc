// SPDX-License-Identifier: MIT
// What a pupil without a mouse must see, under any style the desktop names:
// the menu bar takes the keyboard from a lone Alt, the title it has then is
// drawn highlighted, and the control with the keyboard focus wears a ring at
// least 2 pixels thick that stands out at least 3 : 1 from what it covers.
// Where the style already does one of these, its own drawing stays beneath.
#pragma once

class QStyle;

namespace FocusAndMenuStyle {

// The thinnest ring, in layout pixels, and its least contrast with the same
// pixels unfocused (WCAG 2.2's focus appearance).
inline constexpr int kRingWidth = 2;
inline constexpr double kRingContrast = 3.0;

// A style that draws as `base`, which it takes over, save for the menu bar's
// keyboard navigation, its highlighted title and the focus ring.
QStyle *around(QStyle *base);

} // namespace FocusAndMenuStyle
