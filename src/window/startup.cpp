#include "window/startup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>
#include <QStringList>

#include <thread>

#ifdef DEPTHGAUGE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "model/number_text.h"
#include "window/depthgauge.h"
#include "window/drawn_controls.h"
#include "window/icon_engine.h"
#include "window/image_prefetch.h"
#include "window/locale_separators.h"
#include "window/session_bus.h"
#include "window/theme_colours.h"

void startImagePrefetch()
{
    // X asks for every size of the icon when the window is created; other
    // platforms ask for one or two, later, and read them themselves. The window
    // opens at most at its design size, so the screen's own density picks the
    // pictures' files.
    QStringList prefetched;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        for (int size : kApplicationIconSizes)
            prefetched.append(applicationIconFile(size));
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    for (const char *picture : {"container", "manometer"})
        prefetched.append(Picture::fileFor(QLatin1String(picture), ratio));
    ImagePrefetch::start(prefetched);
}

int runDepthgauge(int argc, char *argv[])
{
    // Before anything may ask for the session bus.
    keepFromStartingSessionBus();
#ifdef DEPTHGAUGE_FONTCONFIG
    // The font configuration (a few dozen files of settings and the cache of
    // every installed face) is the largest single step before the first frame,
    // and the window's first text needs it. Qt loads it on first use, after
    // setting itself up; loaded here on a second thread, it is ready sooner,
    // and Qt finds it loaded. The same default configuration either way.
    std::jthread fonts([] { FcInit(); });
#endif
    QApplication app(argc, argv);
    // Lets Wayland docks match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.depthgauge.Depthgauge"));
    // The theme's colours, with a highlight its text reads on: some styles'
    // own (Fusion's blue under white, 3.7 : 1) are fainter than that.
    const QPalette themed = QApplication::palette();
    const QPalette legible = ThemeColours::withLegibleHighlight(themed);
    if (legible != themed)
        QApplication::setPalette(legible);

    // The pictures and icon are decoded on a second thread while this one
    // builds the window.
    startImagePrefetch();

    const NumberSeparatorPair separators = localeNumberSeparators(QLocale::system());
    SetNumberSeparators(separators.decimal, separators.thousands);

    // The icon belongs to the application, so the window and the taskbar show
    // it; each of its sizes is read when the platform first asks for it.
    QApplication::setWindowIcon(applicationIcon());

#ifdef DEPTHGAUGE_FONTCONFIG
    // Before the window's first text, so Qt does not load it a second time.
    fonts.join();
#endif
    auto *window = new TfDepthgauge;
    window->show();
    const int status = QApplication::exec();
    delete window;
    ImagePrefetch::finish();
    return status;
}
