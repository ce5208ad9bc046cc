// Start-up: the application, the locale's separators, the one window, the
// event loop. The program takes no command-line arguments of its own; Qt's
// own (-platform, -style, ...) are left to Qt.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLocale>

#include "app/depthgauge.h"
#include "app/locale_separators.h"
#include "model/number_text.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Lets Wayland docks match the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.depthgauge.Depthgauge"));

  const NumberSeparatorPair separators = LocaleNumberSeparators(QLocale::system());
  SetNumberSeparators(separators.decimal, separators.thousands);

  // The icon belongs to the application, so the window and the taskbar show
  // it; sizes that are not compiled in are left out.
  QIcon icon;
  for (int size : {16, 20, 24, 32, 40, 48, 256}) {
    const QString file = QStringLiteral(":/icons/depthgauge-%1.png").arg(size);
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  if (!icon.isNull()) QApplication::setWindowIcon(icon);

  auto* window = new TfDepthgauge;
  window->show();
  const int status = QApplication::exec();
  delete window;
  return status;
}
