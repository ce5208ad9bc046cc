// SPDX-License-Identifier: MIT
// The same-look floor for start-up and memory: the window built from the
// program's own stored layout (resources/depthgauge.ui, through uic), with the
// same pictures, fonts, sizes, start texts and icon, but none of the logic: no
// handlers bound, no state, no model. The icon is made the usual way, every
// size read at once, and the pictures are decoded from their PNGs: the floor
// links none of the program's pixel files. What the program pays beyond this is its logic; what it
// saves below it is what it does better than the plain way.
//
// Built with FLOOR_RAW_PIXELS (probe_floor_raw), the same window paints from
// the program's pixel files instead, as the program does, and its icon is made
// from them with the sizes the program gives it: the best a window of this
// look can do, with no logic and nothing decoded.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <initializer_list>

#include "lesson/ui_depthgauge.h"
#ifdef FLOOR_RAW_PIXELS
#include <QPixmap>

#include "look/pixel_file_reader.h"
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.depthgauge.Depthgauge"));
    QIcon icon;
#ifdef FLOOR_RAW_PIXELS
    // Under X, the window's icon has the sizes a frame or a taskbar draws.
    const bool x = QGuiApplication::platformName() == QLatin1String("xcb");
    for (int size : {16, 20, 24, 32, 40, 48, 256}) {
        if (!x || size <= 48) {
            icon.addPixmap(QPixmap::fromImage(
                    storedPicture(QStringLiteral(":/icons/depthgauge-%1").arg(size))));
        }
    }
#else
    for (int size : {16, 20, 24, 32, 40, 48, 256})
        icon.addFile(QStringLiteral(":/icons/depthgauge-%1.png").arg(size), QSize(size, size));
#endif
    QApplication::setWindowIcon(icon);

    QMainWindow window;
    Ui::TfDepthgauge ui;
    ui.setupUi(&window);
    ui.mOptions->insertSeparator(ui.mOptionsTrackbar);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint);

    // The window's look: its 18- and 23-pixel fonts, the menu's own font,
    // labels sized to their texts and boxes to the font.
    QFont font = window.font();
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        font.setFamily(QStringLiteral("Liberation Sans"));
    font.setPixelSize(18);
    window.setFont(font);
    QFont title = font;
    title.setPixelSize(23);
    title.setBold(true);
    ui.StaticText1->setFont(title);
    QFont menuFont = QApplication::font(ui.mMenu);
    menuFont.setFamily(menuFont.family());
    if (menuFont.pointSizeF() > 0) {
        menuFont.setPointSizeF(menuFont.pointSizeF());
    } else {
        menuFont.setPixelSize(menuFont.pixelSize());
    }
    ui.mMenu->setFont(menuFont);
    ui.edDepth->setText(QStringLiteral("0.00"));
    ui.laUDensity->setText(QStringLiteral("g/cm\u00B3"));
    for (QLabel *label : {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5, ui.laUDensity,
                          ui.laDepth, ui.laUDepth, ui.laUPressure}) {
        label->adjustSize();
    }
    for (QWidget *box : std::initializer_list<QWidget *> {ui.cobLiquids, ui.edDensity, ui.edDepth,
                                                          ui.edPressure}) {
        box->resize(box->width(), box->sizeHint().height());
    }
    window.move(132, 56);
    window.resize(899, 848 + ui.mMenu->sizeHint().height());
    window.show();
    return QApplication::exec();
}
