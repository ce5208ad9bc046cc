// SPDX-License-Identifier: MIT
// The window's central widget as assistive technology sees it: it holds
// every control, and the drawing's parts are left to the drawing area.
#pragma once

class QAccessibleInterface;
class QObject;

// An interface for the window's central widget, or nullptr for any other
// object.
QAccessibleInterface *centralControlsInterface(QObject *object);
