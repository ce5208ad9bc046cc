#include "window/startup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>

#include "model/number_text.h"
#include "window/depthgauge.h"
#include "window/application_icon.h"
#include "window/locale_separators.h"
#include "window/session_bus.h"
#include "window/steady_style.h"
#include "window/theme_colours.h"

void applyProgramStyle()
{
    // The theme's colours, with a highlight its text reads on: some styles'
    // own (Fusion's blue under white, 3.7 : 1) are fainter than that. The
    // style polishes the theme's palette, rather than the program setting one
    // of its own: Qt gives every new window (each message box) a palette of
    // its own under a palette the program set, and the style caches what it
    // draws per palette, so each box grew Qt's pixmap cache by some 30 kB.
    const QPalette themed = QApplication::palette();
    const QString styleName = QApplication::style()->name();
    QStyle *style = nullptr;
    if (ThemeColours::withLegibleHighlight(themed) != themed)
        style = ThemeColours::withLegibleHighlightStyle(styleName);
    if (!style)
        style = QStyleFactory::create(styleName);
    // Whatever the style, what it draws again is found again in Qt's pixmap
    // cache, instead of filling it through a lesson.
    if (style)
        QApplication::setStyle(SteadyStyle::around(style));
}

int runDepthgauge(int argc, char *argv[])
{
    // Before anything may ask for the session bus.
    keepFromStartingSessionBus();
    QApplication app(argc, argv);
    // Lets Wayland docks match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.depthgauge.Depthgauge"));
    applyProgramStyle();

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
