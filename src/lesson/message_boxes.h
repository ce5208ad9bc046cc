// SPDX-License-Identifier: MIT
// Every message box of the program goes through here: the data error box, the
// range warning, the About box and the top-level error report.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace MessageBoxes {

enum class Kind { Error, Warning, Information };

// A modal box with caption, text, the kind's icon and one OK button,
// parented to parent; returns when it is closed.
void show(QWidget *parent, const QString &caption, const QString &text, Kind kind);

// The top-level error report: the message (a full stop added when it has
// none) under the application's title, offering to go on or to end the
// program at once. A message too long for the screen is quoted shortened in
// the middle, and whole in the box's details. Returns when the user chose to
// go on; ends the process when the user chose to end.
void reportError(QWidget *parent, const QString &message);

// What the event guard does with an error that leaves an event handler.
void reportUncaughtError(QWidget *parent, const std::exception &e);

// Seam for tests: while set, boxes are handed to it instead of being shown
// (an error report then always goes on).
struct Shown
{
    QString caption;
    QString text;
    Kind kind;
    bool errorReport;
};
using Interceptor = std::function<void(const Shown &)>;
void setInterceptor(Interceptor interceptor);

} // namespace MessageBoxes
