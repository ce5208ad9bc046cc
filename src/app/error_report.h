// The top-level error report: what the event guard does with an error that
// leaves an event handler.
#pragma once

#include <exception>

class QWidget;

// Shows e's message (a full stop added when it has none) in the error report.
void ReportUncaughtError(QWidget* parent, const std::exception& e);
