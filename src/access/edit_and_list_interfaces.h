// SPDX-License-Identifier: MIT
// Qt 6.4: Qt's line-edit and combo-box interfaces are private; these copies stand in for them.
// What assistive technology sees of the window's edit boxes and its liquid
// list: what Qt's own interfaces for them give (name, value, text, states,
// actions, the list's popup as its child), and beside it the access key that
// reaches each control, as the key binding of its first action, which is
// where a screen reader looks for a control's key. Qt's own interfaces for
// these controls cannot be extended, so these stand in for them.
#pragma once

#include <QRect>

#include <optional>

class QAccessibleInterface;
class QObject;

// An interface for an edit box or a combo box, or nullptr for any other
// object (and for the edit box inside a spin box, which Qt leaves out too).
QAccessibleInterface *editOrListInterface(QObject *object);

// The rectangle on the screen that holds the characters from startOffset up
// to endOffset of the text of an interface made here, the range clamped to
// the text, at a cost that does not grow with the range; a null rectangle
// where the range holds no character, and nullopt for an interface made
// elsewhere.
std::optional<QRect> editTextRange(QAccessibleInterface *iface, int startOffset, int endOffset);
