// SPDX-License-Identifier: MIT
// The text the top-level error report shows for a message: the message whole
// where it fits the screen, wrapped, or both of its ends around an ellipsis
// where it does not; every character that draws nothing or moves the others
// around shown as a visible mark.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace ReportText {

// The room the box gives the message on its screen: the widest line and the
// most height the message may take, the box's own margins, icon, buttons and
// frame already left out.
struct Room
{
    int lineWidth = 0;
    int height = 0;
    // Up to this width the box keeps each paragraph on one line; a wider
    // message it wraps at its blanks, at this width or its longest run.
    int wrapsFrom = 0;
};

// The message with each control character (the tab and the line feed among
// them), format character (the bidirectional marks, embeddings, overrides
// and isolates, the zero-width characters, the soft hyphen, ...) and line or
// paragraph separator shown as a visible mark: its symbol of the control
// pictures where `font` has one, else its code, "‹U+200F›". So the quote
// reads left to right as typed, on the lines the report gives it, and where
// a character stood shows.
QString visible(const QString &text, const QFont &font);

struct Shown
{
    QString text;       // what the box shows
    bool whole = false; // false: shortened, the whole message goes to the details
};

// What the report shows for `message` in `font` within `room`: the message
// whole where it fits (its marks visible, a run with no blank that is longer
// than a line broken where the line ends), else one line of its two ends
// around an ellipsis. A message too long to fit any room of that size is
// shortened without being laid out, so a paste of any length costs the same.
Shown forRoom(const QString &message, const QFont &font, Room room);

} // namespace ReportText
