// Keys the desktop platforms give two kinds of control and Qt's widgets lack
// in a main window.
#pragma once

class QPushButton;
class QSlider;

namespace PlatformKeys {

// Enter or Return on the focused button clicks it, as Space does. The button
// does not become the window's default button: Enter elsewhere stays unbound.
void enterClicks(QPushButton *button);

// On a vertical slider, Left moves as Up does and Right as Down, whatever
// direction the slider's own controls take.
void arrowsFollowUpDown(QSlider *slider);

} // namespace PlatformKeys
