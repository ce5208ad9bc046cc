// SPDX-License-Identifier: MIT
// Keys under a screen reader. While assistive technology listens to the
// keyboard, Qt's bridge to it holds every key press and release back, asks
// the screen reader whether it takes the key, and sends the key on when the
// answer comes. Qt's menu bar sees Alt twice then: straight from the
// keyboard, since from the first Alt on it watches every key ahead of the
// bridge, and once more when the bridge sends the key on. The second Alt
// closed the menu bar's keyboard navigation as soon as the first had opened
// it (Alt opened "File", but the arrow keys did nothing), and after Alt with
// a letter it opened the navigation as for Alt pressed by itself. A key that
// runs through Qt's shortcuts (Alt+E) is not held back either, so it ran
// before the screen reader had the Alt press that came with it.
#pragma once

class QObject;

namespace LateAltFilter {

// Installs, once, an application-wide filter that drops an Alt press and
// release sent on late by the bridge, so that Alt with a letter never opens
// the menu bar, and holds an access key pressed while its Alt is with the
// screen reader, with the keys sent on behind it, until the screen reader
// has answered for that Alt (bounded by the registry's own 3 s).
void install(QObject *owner);

} // namespace LateAltFilter
