#include "window/startup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include "model/number_text.h"
#include "window/depthgauge.h"
#include "window/icon_engine.h"
#include "window/locale_separators.h"
#include "window/theme_colours.h"

int runDepthgauge(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lets Wayland docks match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.depthgauge.Depthgauge"));
    // The theme's colours, with a highlight its text reads on: some styles'
    // own (Fusion's blue under white, 3.7 : 1) are fainter than that.
    const QPalette themed = QApplication::palette();
    const QPalette legible = ThemeColours::withLegibleHighlight(themed);
    if (legible != themed)
        QApplication::setPalette(legible);

    const NumberSeparatorPair separators = localeNumberSeparators(QLocale::system());
    SetNumberSeparators(separators.decimal, separators.thousands);

    // The icon belongs to the application, so the window and the taskbar show
    // it; each of its sizes is read when the platform first asks for it.
    QApplication::setWindowIcon(applicationIcon());

    auto *window = new TfDepthgauge;
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}
