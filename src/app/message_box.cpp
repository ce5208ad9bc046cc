#include "app/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>

namespace {

MessageBoxes::Interceptor& interceptor() {
  static MessageBoxes::Interceptor instance;
  return instance;
}

QMessageBox::Icon iconOf(MessageBoxes::Kind kind) {
  switch (kind) {
    case MessageBoxes::Kind::Error:
      return QMessageBox::Critical;
    case MessageBoxes::Kind::Warning:
      return QMessageBox::Warning;
    case MessageBoxes::Kind::Information:
      break;
  }
  return QMessageBox::Information;
}

}  // namespace

void MessageBoxes::SetInterceptor(Interceptor next) { interceptor() = std::move(next); }

void MessageBoxes::Show(QWidget* parent, const QString& caption, const QString& text, Kind kind) {
  if (interceptor()) {
    interceptor()(Shown{caption, text, kind, false});
    return;
  }
  QMessageBox box(iconOf(kind), caption, text, QMessageBox::Ok, parent);
  box.exec();
}

void MessageBoxes::ReportError(QWidget* parent, const QString& message) {
  QString text = message;
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  // The program sets no title of its own: Qt's display name, which it takes
  // from the executable's name, heads the report.
  const QString caption = QGuiApplication::applicationDisplayName();
  if (interceptor()) {
    interceptor()(Shown{caption, text, Kind::Error, true});
    return;
  }
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok | QMessageBox::Abort, parent);
  box.setInformativeText(QStringLiteral("OK goes on; Abort ends the program at once."));
  box.setDefaultButton(QMessageBox::Ok);
  // Escape and the frame's close button must never end the program.
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  if (box.clickedButton() == box.button(QMessageBox::Abort)) {
    // At once: no handler finishes, nothing is cleaned up or saved.
    std::_Exit(EXIT_FAILURE);
  }
}
