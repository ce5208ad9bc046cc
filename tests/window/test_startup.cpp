// SPDX-License-Identifier: MIT
// The program's real start-up sequence, runDepthgauge, as main() runs it, under
// a German locale: once its window is up, the checks below run inside its
// event loop, then close the window, which ends the sequence. They read what
// start-up alone sets: the locale's separators handed to the number texts, the
// application's icon, and the palette with a highlight its text reads on.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QTest>

#include <cstdlib>

#include "window_fixture.h"
#include "platform/startup.h"
#include "look/theme_colours.h"
#include "model/number_text.h"

namespace {

int g_argc = 0;
char **g_argv = nullptr;
int g_status = -1;

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void theWindowIsUp();
    void separatorsOfTheLocale();
    void applicationIcon_data();
    void applicationIcon();
    void highlightReads();
    void buttonIconsReadOnce();
    void desktopEntryOfTheWindow();
};

void TestStartup::theWindowIsUp()
{
    QVERIFY(fDepthgauge);
    QVERIFY(fDepthgauge->isVisible());
    QCOMPARE(QLocale::system().name(), QStringLiteral("de_DE"));
}

void TestStartup::separatorsOfTheLocale()
{
    TfDepthgauge &w = *fDepthgauge;
    QCOMPARE(w.edDepth->text(), QStringLiteral("0,00"));
    w.setSliderPosition(250);
    QCOMPARE(w.edDepth->text(), QStringLiteral("2,50"));
    QCOMPARE(w.edPressure->text(), QStringLiteral("2,452"));
    QCOMPARE(ReadNumber("1,5"), 1.5);
    w.setSliderPosition(0);
}

void TestStartup::applicationIcon_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 48, 256})
        QTest::addRow("%d px", size) << size;
}

// The application's icon, and so the window's, is the shipped image of each
// size, pixel for pixel, compared premultiplied as it is painted: the icon is
// drawn from premultiplied pixels, and turning those back into straight
// colours is not exact. Qt 6.4 divides by alpha with the processor's
// approximate reciprocal there, whose last bit differs between makers, so a
// half-seen pixel came back one unit off on some machines and not on others.
void TestStartup::applicationIcon()
{
    QFETCH(int, size);
    const QImage file(QStringLiteral(":/icons/depthgauge-%1.png").arg(size));
    QVERIFY(!file.isNull());
    for (const QIcon &icon : {QApplication::windowIcon(), fDepthgauge->windowIcon()}) {
        QVERIFY(!icon.isNull());
        const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(shown.size(), file.size());
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// Fusion's own highlight (white on its blue, 3.7 : 1) does not read; the
// palette start-up installs does, for the application and the window.
void TestStartup::highlightReads()
{
    const QPalette own = QApplication::style()->standardPalette();
    QVERIFY(ThemeColours::contrast(own.color(QPalette::Active, QPalette::Highlight),
                                   own.color(QPalette::Active, QPalette::HighlightedText))
            < ThemeColours::kLeastContrast);
    for (const QPalette &palette : {QApplication::palette(), fDepthgauge->palette()}) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const double ratio
                    = ThemeColours::contrast(palette.color(group, QPalette::Highlight),
                                             palette.color(group, QPalette::HighlightedText));
            QVERIFY2(ratio >= ThemeColours::kLeastContrast,
                     qPrintable(QStringLiteral("%1 : 1").arg(ratio)));
        }
    }
}

// The style start-up installs reads a box's button icons once, rather than
// for each box (each copy stays in Qt's pixmap cache).
void TestStartup::buttonIconsReadOnce()
{
    QStyle *style = QApplication::style();
    QCOMPARE(style->standardIcon(QStyle::SP_DialogOkButton).cacheKey(),
             style->standardIcon(QStyle::SP_DialogOkButton).cacheKey());
}

// Wayland docks match the window to the desktop entry of the name start-up
// gives: the one the package installs.
void TestStartup::desktopEntryOfTheWindow()
{
    const QString name = QGuiApplication::desktopFileName();
    QVERIFY(!name.isEmpty());
    QVERIFY2(QFileInfo::exists(QStringLiteral(DEPTHGAUGE_SOURCE_DIR "/resources/linux/") + name
                               + QStringLiteral(".desktop")),
             qPrintable(name));
}

namespace {

// Called as the application is created: waits in its event loop for the
// window, runs the checks, and closes the window.
void checkOnceUp()
{
    if (!fDepthgauge || !fDepthgauge->isVisible()) {
        QMetaObject::invokeMethod(qApp, &checkOnceUp, Qt::QueuedConnection);
        return;
    }
    TestStartup test;
    g_status = QTest::qExec(&test, g_argc, g_argv);
    fDepthgauge->close();
}

void whenCreated()
{
    QMetaObject::invokeMethod(qApp, &checkOnceUp, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(whenCreated)

int main(int argc, char *argv[])
{
    // A German desktop: "," is the decimal point, "." groups. Fusion, whose
    // highlight start-up must make legible.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    unsetenv("LANGUAGE");
    g_argc = argc;
    g_argv = argv;
    char style[] = "-style";
    char fusion[] = "Fusion";
    char *programArgv[] = {argv[0], style, fusion, nullptr};
    int programArgc = 3;
    const int status = runDepthgauge(programArgc, programArgv);
    if (status != 0)
        return status;
    return g_status;
}

#include "test_startup.moc"
