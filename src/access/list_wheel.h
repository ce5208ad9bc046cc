// SPDX-License-Identifier: MIT
// The wheel over the closed liquid list.
#pragma once

class QComboBox;

namespace ListWheel {

// A wheel turned over the closed list changes its entry only while the list
// has the keyboard focus: a pointer passing over it on its way elsewhere must
// not switch the liquid and empty the result. Picks by click, by keys in the
// open list and by access keys go on as before, and so does the wheel in the
// open list.
void onlyWhenFocused(QComboBox *list);

} // namespace ListWheel
