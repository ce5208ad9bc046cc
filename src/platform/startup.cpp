// SPDX-License-Identifier: MIT
#include "platform/startup.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>

#include "model/number_text.h"
#include "access/assistive_technology.h"
#include "lesson/depthgauge.h"
#include "platform/application_icon.h"
#include "platform/locale_separators.h"
#include "platform/session_bus.h"
#include "look/duplicate_pixmap_guard.h"
#include "look/theme_colours.h"
#include "look/focus_and_menu_style.h"

void installWindowStyle()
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
    // cache, instead of filling it through a lesson; and what a pupil without
    // a mouse must see is drawn over it: the menu bar's title while the bar
    // has the keyboard, and a ring around the focus.
    if (style)
        QApplication::setStyle(FocusAndMenuStyle::around(DuplicatePixmapGuard::around(style)));
}

std::unique_ptr<TfDepthgauge> makeProgramWindow()
{
    AssistiveTechnology::prepare();
    auto window = std::make_unique<TfDepthgauge>();
    AssistiveTechnology::attach(window.get());
    return window;
}

int runDepthgauge(int argc, char *argv[])
{
    // Before anything may ask for the session bus.
    keepFromStartingSessionBus();
    QApplication app(argc, argv);
    // Lets Wayland docks match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.depthgauge.Depthgauge"));
    installWindowStyle();

    const NumberSeparatorPair separators = localeNumberSeparators(QLocale::system());
    SetNumberSeparators(separators.decimal, separators.thousands);

    // The icon belongs to the application, so the window and the taskbar show
    // it; each of its sizes is read when the platform first asks for it.
    QApplication::setWindowIcon(applicationIcon());

    const std::unique_ptr<TfDepthgauge> window = makeProgramWindow();
    window->show();
    return QApplication::exec();
}
