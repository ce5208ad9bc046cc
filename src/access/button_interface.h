// SPDX-License-Identifier: MIT
// The window's buttons as assistive technology sees them: Qt's own
// interface, read as it stands, with every action first held against the
// user's reach and the click run after the client's call has been answered.
#pragma once

class QAbstractButton;
class QAccessibleInterface;
class QObject;

// The button, if the object is one of the window's own buttons (a message
// box's are left to Qt).
QAbstractButton *windowButton(QObject *object);

// The program's interface for the button, in front of Qt's own (qts), which
// stays Qt's.
QAccessibleInterface *buttonInterface(QAbstractButton *button, QAccessibleInterface *qts);
