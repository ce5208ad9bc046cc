// SPDX-License-Identifier: MIT
// Enter and Return on a push button, which Qt's button answers only as a
// dialog's default button. (The depth slider's arrow keys are its own, in
// DepthSlider.)
#pragma once

class QPushButton;

// Enter or Return on the focused button clicks it, as Space does. The button
// does not become the window's default button: Enter elsewhere stays unbound.
void clickOnEnter(QPushButton *button);
