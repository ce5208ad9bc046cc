// SPDX-License-Identifier: MIT
// The program's start-up sequence, shared by main() and the start-up probe.
#pragma once

#include <memory>

class TfDepthgauge;

// Creates the application, hands the locale's separators to the number texts,
// sets the application icon, creates the one window, shows it and runs the
// event loop until the window is closed. Returns the event loop's status.
int runDepthgauge(int argc, char *argv[]);

// Sets the application's style as the program runs with it: the desktop's
// (or the one asked for with -style), its highlight made legible where the
// theme's is too faint, drawing what it drew before from Qt's pixmap cache,
// with the menu bar reached by Alt and F10 and a ring around the focus.
void installWindowStyle();

// The program's window as start-up makes it: the lesson, with what assistive
// technology and the keyboard get of it attached. Tests and benchmarks that
// drive the program's window take it from here.
std::unique_ptr<TfDepthgauge> makeProgramWindow();
