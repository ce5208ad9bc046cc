// SPDX-License-Identifier: MIT
// Edit boxes drawn smaller than their style's least size. A style keeps its
// frame and the padding inside it in whole pixels that do not shrink with the
// window's factor; at a small factor they would take most of a box, leaving
// its text a sliver of the room the layout gives it.
#pragma once

class QLineEdit;

namespace SmallBoxes {

// Gives `box`, drawn at `factor` of its layout size, text margins that take
// back what its style keeps around the text beyond that factor's share: each
// side keeps its style's inset times the factor, but never less than the
// style's frame; above and below, the room stays at least a line of the box's
// font, centred. At a factor of 1 the box is left as the style makes it.
// Taken again when the box's style changes.
void keepRoomInProportion(QLineEdit *box, double factor);

} // namespace SmallBoxes
