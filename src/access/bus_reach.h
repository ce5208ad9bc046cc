// SPDX-License-Identifier: MIT
// What a client on the accessibility bus may do: what a user's click or key
// would do at that moment, and nothing else. The window's accessible
// interfaces hold every action and every write a client asks for against
// these before they carry it out.
#pragma once

#include <functional>

class QLineEdit;
class QObject;
class QWidget;

namespace BusReach {

// A user reaches a control only while it is shown and enabled; while a modal
// box is open, only the box's own controls: the window behind takes no input
// from the mouse or the keys, and none from the bus either.
bool userCanReach(const QWidget *control);

// A read-only box takes no text from the user, and none from the bus.
bool userCanType(const QLineEdit *box);

// Runs command after the client's call has been answered, so a modal box the
// command opens never holds the client up; when allowed() holds now, and
// again when the command comes to run: a box opened meanwhile, by a command
// earlier in the queue, keeps every later one out of its loop. A command kept
// out is dropped, not kept for later. Nothing runs once target is gone.
void runAnswered(QObject *target, const std::function<bool()> &allowed,
                 std::function<void()> command);

} // namespace BusReach
