// SPDX-License-Identifier: MIT
// The session bus the program may use, and the one it never starts.
#pragma once

// With no session bus named in the environment, the D-Bus library looks for
// the user's bus at $XDG_RUNTIME_DIR/bus and, where there is none, starts one
// for the X display itself: a dbus-launch and a dbus-daemon that outlive the
// program, and a file under ~/.dbus. Qt asks for the session bus while the
// application is made (the accessibility bridge, the platform theme), so this
// runs first: with neither a named bus nor the user's bus, the session bus is
// named as one that no client connects to. A bus that runs, named or at the
// user's socket, is left as it is, and assistive technology with it.
void keepFromStartingSessionBus();
