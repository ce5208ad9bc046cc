// SPDX-License-Identifier: MIT
// F10 gives the menu bar the keyboard, as a lone Alt does, and as F10 does on
// the GNOME and KDE desktops; pressed again, it hands the keyboard back to the
// control that had it. The menu items themselves keep no keys.
#pragma once

class QMainWindow;

namespace MenuBarKey {

void install(QMainWindow *window);

} // namespace MenuBarKey
