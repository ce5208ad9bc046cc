// SPDX-License-Identifier: MIT
// The depth slider as assistive technology sees it: its value and text in
// centimetres, its access key, and moves that run after the client's call
// has been answered.
#pragma once

class QAccessibleInterface;
class QObject;

// An interface for a slider, or nullptr for any other object.
QAccessibleInterface *sliderInterface(QObject *object);
