// Keys under a screen reader. While assistive technology listens to the
// keyboard, Qt's bridge to it holds every key press and release back, asks
// the screen reader whether it takes the key, and sends the key on when the
// answer comes. A key that moves through Qt's shortcuts first (Alt+E) is not
// held back, so it runs before the Alt press that came with it, and the Alt
// press and release then arrive alone: Qt's menu bar takes them for Alt
// pressed by itself and opens its keyboard navigation over the window.
#pragma once

class QObject;

namespace KeyRoundTrip {

// Installs, once, an application-wide filter that drops an Alt release sent
// on late by the bridge when a key was pressed with Alt in the meantime, so
// that Alt with a letter never opens the menu bar.
void install(QObject *owner);

} // namespace KeyRoundTrip
