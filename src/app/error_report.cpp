/*
 * Hands an exception's message, decoded as UTF-8, to the OK-or-Abort box.
 */
#include "app/error_report.h"

#include <QString>

#include "app/message_box.h"

void ReportUncaughtError(QWidget* parent, const std::exception& e) {
  MessageBoxes::ReportError(parent, QString::fromUtf8(e.what()));
}
