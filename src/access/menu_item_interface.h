// SPDX-License-Identifier: MIT
// The menu items as assistive technology sees them: what Qt's own show
// (name, check mark, focus, place and submenu), with each command run after
// the client's call has been answered, so that a modal box it opens never
// holds the client up, and an unchecked item that can be checked saying so.
#pragma once

class QAccessibleInterface;
class QObject;
class QWidget;

// An interface for an action shown in a menu or the menu bar, or nullptr
// for any other object.
QAccessibleInterface *menuItemInterface(QObject *object);

// Tells assistive technology of each new mark of the window's menu items
// that can be checked. Checkable items that are not checked say so ("not
// checked") in their description.
void tellMenuMarks(QWidget *window);
