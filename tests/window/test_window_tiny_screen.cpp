// SPDX-License-Identifier: MIT
// The window on the smallest screen it is drawn smaller for: 800 x 480, at
// 100 %. A layout pixel is then less than half a device pixel, and what the
// layout draws one pixel wide must still be drawn.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "drawing_checks.h"
#include "window_fixture.h"
#include "look/layout_scale.h"
#include "look/screen_fit.h"

using namespace drawing_checks;

class TestWindowTinyScreen : public QObject
{
    Q_OBJECT

private slots:
    void drawnSmallerStillOutlined();
};

void TestWindowTinyScreen::drawnSmallerStillOutlined()
{
    sim::SimulationWindow s;
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 480));
    const double factor = LayoutScale::of(&s.w).factor();
    const int fixed = kFrameAllowance.top() + kFrameAllowance.bottom() + s.w.mMenu->height();
    QCOMPARE(factor, double(480 - fixed) / 848);
    QVERIFY(factor < 0.5);
    const QImage image = drawing(s.w);
    QCOMPARE(image.devicePixelRatio(), 1.0);
    const QString missing = drawingAreaSidesWithoutOutline(s.w, image);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no outline: ") + missing));
}

int main(int argc, char *argv[])
{
    // This program's own screen, whatever the environment says.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" DEPTHGAUGE_SOURCE_DIR "/tests/window/screens/tiny.json");
    QApplication app(argc, argv);
    TestWindowTinyScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_tiny_screen.moc"
