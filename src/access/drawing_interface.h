// SPDX-License-Identifier: MIT
// The drawing area as assistive technology sees it: one picture, named in
// the stored layout and described in words (drawing_words.h), whose parts
// are the pictures painted on it. Qt has no interface for the program's
// shapes and pictures, and would show them as nameless fillers.
#pragma once

class QAccessibleInterface;
class QObject;

// An interface for one of the window's shapes or pictures (the drawing area,
// one of its parts, or a lone picture), or nullptr for any other object.
QAccessibleInterface *drawingInterface(QObject *object);

// Whether the object is one of the drawing's parts, which are shown under
// the drawing area and only there.
bool isDrawingPart(const QObject *object);
