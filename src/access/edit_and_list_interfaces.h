// SPDX-License-Identifier: MIT
// What assistive technology sees of the window's edit boxes and its liquid
// list: Qt's own interfaces for them, handed on as they stand, and beside
// them what the lesson adds: the access key that reaches each control, as
// the key binding of its first action, which is where a screen reader looks
// for a control's key; the text as one attribute run, read by BoxText; and
// every move and write held against the user's reach and the text's bounds.
#pragma once

#include <QRect>

#include <optional>

class QAccessibleInterface;
class QObject;

// Whether the object is an edit box or a combo box, whose interface the
// program puts in front of Qt's (not the edit box inside a spin box, which
// Qt leaves out too).
bool isEditOrList(const QObject *object);

// The program's interface for such an object, in front of Qt's own (qts),
// which stays Qt's.
QAccessibleInterface *editOrListInterface(QObject *object, QAccessibleInterface *qts);

// The rectangle on the screen that holds the characters from startOffset up
// to endOffset of the text of an interface made here, the range clamped to
// the text, at a cost that does not grow with the range; a null rectangle
// where the range holds no character, and nullopt for an interface made
// elsewhere.
std::optional<QRect> editTextRange(QAccessibleInterface *iface, int startOffset, int endOffset);
