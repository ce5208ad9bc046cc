// SPDX-License-Identifier: MIT
// The window's access keys. The layout gives Tab nothing in the first view
// and keeps its Tab order in manual mode, so a pupil who cannot use a mouse
// reaches the controls by Alt and a letter instead:
//
//   Alt+L  the liquid list (there Up and Down pick, Alt+Down opens it)
//   Alt+D  the density box
//   Alt+E  the depth: the slider, or in manual mode the depth box
//   Alt+P  the pressure box
//   Alt+C  presses Calculate while it is shown
//   Alt+M  says at once what the drawing shows
//   F1     shows and says the list of these keys
//
// The window's texts are fixed, so the keys are shown nowhere on it: they are
// named in the window's accessible description and given to assistive
// technology as each control's key binding. None of the letters is one of the
// menu bar's (File, Options, Help), and a key pressed with Alt cancels the
// menu bar's Alt-alone navigation, so Alt+L never leaves a menu open.
#pragma once

#include <QString>

class QWidget;
class TfDepthgauge;

namespace AccessKeys {

// Binds the keys to the window and writes the window's accessible
// description, which names them all.
void install(TfDepthgauge *window);

// The key that reaches this control now, as Qt writes it on this platform
// ("Alt+L"), or an empty string. The depth box has Alt+E only in manual
// mode, when the slider is hidden.
QString keyFor(const QWidget *control);

// The window's accessible description, which names every key. The window
// carries it until it is first left, so a screen reader reads it once, as the
// window is first met, and not again after each box.
QString windowDescription();

// Alt+M: the drawing's words, said at once.
void sayDrawing();

// F1: the box that lists the keys, one a line (keysText), shown as the About
// box is.
void showKeys(QWidget *parent);
QString keysText();

} // namespace AccessKeys
