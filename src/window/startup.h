// The program's start-up sequence, shared by main() and the start-up probe.
#pragma once

// Creates the application, hands the locale's separators to the number texts,
// sets the application icon, creates the one window, shows it and runs the
// event loop until the window is closed. Returns the event loop's status.
int runDepthgauge(int argc, char *argv[]);

// The program's style, set on the application: the desktop's style, with a
// legible highlight where the theme's is too faint, wrapped in the steady
// style (window/steady_style.h). The benchmarks set it as the program does.
void applyProgramStyle();
