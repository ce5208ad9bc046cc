// SPDX-License-Identifier: MIT
// Text that is shown whole in its control, whatever the window's factor, the
// screen's density or the style. The controls keep the sizes the layout gives
// them; where a text is wider than its control it is drawn smaller, just
// enough, instead of being cut at either end.
#pragma once

#include <QString>

class QComboBox;
class QFont;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QWidget;

namespace WholeText {

// The box shows the text the program wrote into it whole: in the box's own
// font where it fits, else in a smaller one. Once the user edits the box, the
// text is the user's and takes the box's own font again, scrolling as a line
// edit does while one types. The box keeps its size.
void fitBoxText(QLineEdit *box);

// Makes the program's writes to these boxes fit from now on: the fit is taken
// again when the box's style or size changes, and given up when the user types.
void keepBoxTextWhole(QLineEdit *box);

// The closed list shows each of its entries whole: where the chosen entry is
// wider than the room the style leaves beside the arrow, the closed list's
// font is smaller, just enough for it. The open list keeps the window's font,
// and the list keeps its entries and its width.
void keepEntriesWhole(QComboBox *list);

// A button's caption whole inside the button's stored size.
void keepCaptionWhole(QPushButton *button);

// A message box wide enough for its title to stand whole in a title bar that
// centres it between the window's own buttons.
void keepTitleWhole(QMessageBox &box);

// The largest font no larger than `font` in which `width` (measured by
// `needed`) fits `room` pixels; `font` itself where it fits.
QFont fittedFont(const QFont &font, int room, int (*needed)(const QFont &, const QString &),
                 const QString &text);

} // namespace WholeText
