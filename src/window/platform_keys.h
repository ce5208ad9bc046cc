// A key the desktop platforms give a push button and Qt's button lacks in a
// main window. (The depth slider's arrow keys are its own, in DepthSlider.)
#pragma once

class QPushButton;

namespace PlatformKeys {

// Enter or Return on the focused button clicks it, as Space does. The button
// does not become the window's default button: Enter elsewhere stays unbound.
void enterClicks(QPushButton *button);

} // namespace PlatformKeys
