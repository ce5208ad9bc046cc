// SPDX-License-Identifier: MIT
// What a pupil who does not use the mouse or the screen gets of the window:
// its access keys and F10, Enter on Calculate, the list's wheel, the
// accessible interfaces of its controls, what a screen reader is told at
// once and the drawing's words, all following what the lesson tells.
#pragma once

class TfDepthgauge;

namespace AssistiveTechnology {

// The program's accessible interfaces. Before the window is made: assistive
// technology may ask for its controls while they are built, and Qt keeps the
// first interface it makes of each.
void prepare();

// Gives the window its keys and its words; from here on, each change the
// lesson tells is said and described.
void attach(TfDepthgauge *window);

} // namespace AssistiveTechnology
