// SPDX-License-Identifier: MIT
// Qt 6.4: the AT-SPI bridge runs these text calls unchecked; this guard answers them first.
// The accessibility bus's text calls that Qt 6.4's bridge carries out before
// an accessible interface can check them. InsertText takes as many
// characters as the length the client sends, filling any beyond the text
// with whatever the memory held; GetRangeExtents asks for the rectangle of
// every offset from the start the client sends to its end, however far
// apart; CutText copies to the clipboard even where the delete is refused;
// and an edit of an object with no editable text is made on a copy of its
// name or value, padded to the offsets sent. These are answered here, in
// front of the bridge, within the text; every other call goes on to the
// bridge as it came.
#pragma once

// Puts the program's answers in front of the bridge once the bridge is on
// the accessibility bus, now or whenever it comes. Safe to call again.
void guardBusTextCalls();
