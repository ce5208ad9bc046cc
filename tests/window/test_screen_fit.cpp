// SPDX-License-Identifier: MIT
// The screen fit on its own: the factor and the place chosen for a screen,
// and the layout's placements mapped by that factor.
#include <QTest>

#include <cmath>

#include "look/layout_scale.h"
#include "look/screen_fit.h"

namespace {

// The window's client area in layout pixels, and what does not scale: the
// frame allowance and a menu bar 25 pixels high.
const QSize kClient(899, 848);
const QSize kFixed(kFrameAllowance.left() + kFrameAllowance.right(),
                   kFrameAllowance.top() + kFrameAllowance.bottom() + 25);
const QPoint kStored(132, 56);

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void factor_data();
    void factor();
    void placeOnItsOwnScreen_data();
    void placeOnItsOwnScreen();
    void surroundings_data();
    void surroundings();
    void smallestFactor_data();
    void smallestFactor();
    void placements_data();
    void placements();
};

void TestScreenFit::factor_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("place");
    // The window needs 899 + 16 by 848 + 69: height is what runs out first
    // on every classroom screen, so the factor is (height - 69) / 848.
    QTest::newRow("1024 x 768 projector")
            << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << 699.0 / 848 << QPoint(109, 0);
    QTest::newRow("1920 x 1080 at 150 %: 1280 x 720")
            << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 720) << 651.0 / 848 << QPoint(101, 0);
    QTest::newRow("1280 x 800 projector")
            << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << 731.0 / 848 << QPoint(114, 0);
    QTest::newRow("1366 x 768 laptop, panel at the top")
            << QRect(0, 0, 1366, 768) << QRect(0, 27, 1366, 741) << 672.0 / 848 << QPoint(105, 27);
    QTest::newRow("1920 x 1080 at 125 %: 1536 x 864")
            << QRect(0, 0, 1536, 864) << QRect(0, 0, 1536, 864) << 795.0 / 848 << QPoint(124, 0);
    QTest::newRow("1920 x 1080 with a panel: design size, stored place")
            << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1040) << 1.0 << QPoint(132, 56);
    QTest::newRow("2560 x 1600: design size, stored place")
            << QRect(0, 0, 2560, 1600) << QRect(0, 0, 2560, 1600) << 1.0 << QPoint(132, 56);
    // 2000 x 2000 at 200 % is 1000 x 1000: the window fits but not at its
    // stored place, so it moves left only as far as needed.
    QTest::newRow("2000 px wide at 200 %: moved inside, not scaled")
            << QRect(0, 0, 1000, 1000) << QRect(0, 0, 1000, 1000) << 1.0 << QPoint(85, 56);
    QTest::newRow("just tall enough: design size, moved up")
            << QRect(0, 0, 1280, 917) << QRect(0, 0, 1280, 917) << 1.0 << QPoint(132, 0);
    QTest::newRow("one pixel short: scaled")
            << QRect(0, 0, 1280, 916) << QRect(0, 0, 1280, 916) << 847.0 / 848 << QPoint(132, 0);
    QTest::newRow("narrow and tall: width decides")
            << QRect(0, 0, 800, 1600) << QRect(0, 0, 800, 1600) << 784.0 / 899 << QPoint(0, 49);
    QTest::newRow("a second screen to the right")
            << QRect(1920, 0, 1024, 768) << QRect(1920, 0, 1024, 768) << 699.0 / 848
            << QPoint(1920, 0);
    // Exactly the window's width (899 + 16): it fits, at its design size.
    QTest::newRow("just wide enough: design size, moved left")
            << QRect(0, 0, 915, 1200) << QRect(0, 0, 915, 1200) << 1.0 << QPoint(0, 56);
    QTest::newRow("one pixel narrow: scaled")
            << QRect(0, 0, 914, 1200) << QRect(0, 0, 914, 1200) << 898.0 / 899 << QPoint(0, 56);
    // A screen whose area does not start at 0: the window stands inside it.
    QTest::newRow("a second screen to the right, wide enough: moved onto it")
            << QRect(1920, 0, 1920, 1080) << QRect(1920, 0, 1920, 1040) << 1.0 << QPoint(1920, 56);
    QTest::newRow("a second screen below, wide enough: moved onto it")
            << QRect(0, 1080, 1920, 1080) << QRect(0, 1080, 1920, 1080) << 1.0 << QPoint(132, 1080);
    QTest::newRow("1366 x 768, a dock on the left and a bar at the top")
            << QRect(0, 0, 1366, 768) << QRect(64, 27, 1302, 741) << 672.0 / 848 << QPoint(105, 27);
    QTest::newRow("1920 x 1080, a dock of 200 on the left: design size, moved right")
            << QRect(0, 0, 1920, 1080) << QRect(200, 0, 1720, 1080) << 1.0 << QPoint(200, 56);
}

void TestScreenFit::factor()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(double, factor);
    QFETCH(QPoint, place);
    const ScreenFit fit = fitWindow(screen, available, kClient, kFixed, kStored);
    QCOMPARE(fit.factor, factor);
    QCOMPARE(fit.place, place);
    // All of the window, frame allowance included, lies inside the area.
    const LayoutScale scale(fit.factor);
    const QSize window = scale.map(QRect(QPoint(0, 0), kClient)).size() + kFixed;
    QVERIFY2(available.contains(QRect(fit.place, window)),
             qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(fit.place.x())
                                .arg(fit.place.y())));
}

void TestScreenFit::placeOnItsOwnScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("place");
    // A place stored on a screen beside the first keeps the window there, as
    // far from that screen's corner as from the first one's, scaled.
    QTest::newRow("to the right, design size")
            << QRect(1920, 0, 1920, 1080) << 1.0 << QPoint(1920 + 132, 56);
    QTest::newRow("to the right, scaled")
            << QRect(1920, 0, 1024, 768) << 699.0 / 848 << QPoint(1920 + 109, 0);
    QTest::newRow("to the left, design size")
            << QRect(-1920, 0, 1920, 1080) << 1.0 << QPoint(-1920 + 132, 56);
    QTest::newRow("to the left, scaled")
            << QRect(-1024, 0, 1024, 768) << 699.0 / 848 << QPoint(-1024 + 109, 0);
    QTest::newRow("below, scaled") << QRect(0, 1080, 1280, 800) << 731.0 / 848 << QPoint(114, 1080);
}

void TestScreenFit::placeOnItsOwnScreen()
{
    QFETCH(QRect, screen);
    QFETCH(double, factor);
    QFETCH(QPoint, place);
    const ScreenFit fit = fitWindow(screen, screen, kClient, kFixed, screen.topLeft() + kStored);
    QCOMPARE(fit.factor, factor);
    QCOMPARE(fit.place, place);
}

void TestScreenFit::surroundings_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<QMargins>("decoration"); // the window's frame once up; none before
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("room");
    const QRect laptop(0, 0, 1366, 768);
    const QRect docked(0, 27, 1366, 741);
    const QMargins drawn(3, 30, 3, 3);
    QTest::newRow("X: the work area, the allowance")
            << false << QMargins() << docked << kFrameAllowance << docked;
    QTest::newRow("X, no work area told: the whole screen")
            << false << QMargins() << laptop << kFrameAllowance << laptop;
    // Wayland tells no work area: a panel at the top is left room for.
    QTest::newRow("Wayland, before it is up: the allowance, room for a panel")
            << true << QMargins() << laptop << kFrameAllowance << QRect(0, 32, 1366, 736);
    QTest::newRow("Wayland, up: its own frame, room for a panel")
            << true << drawn << laptop << drawn << QRect(0, 32, 1366, 736);
    QTest::newRow("Wayland, up, a wide frame of its own")
            << true << QMargins(10, 50, 10, 10) << laptop << QMargins(10, 50, 10, 10)
            << QRect(0, 32, 1366, 736);
    QTest::newRow("Wayland with a work area told: that area")
            << true << drawn << docked << drawn << docked;
}

// What surrounds the window: under Wayland, the frame it draws itself and
// room for a panel no work area tells of.
void TestScreenFit::surroundings()
{
    QFETCH(bool, wayland);
    QFETCH(QMargins, decoration);
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, room);
    const Surroundings around
            = surroundingsFrom(wayland, decoration, QRect(0, 0, 1366, 768), available);
    QCOMPARE(around.frame, frame);
    QCOMPARE(around.available, room);
}

void TestScreenFit::smallestFactor_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("place");
    // (281 - 69) / 848 is a quarter exactly.
    QTest::newRow("a quarter, just") << QRect(0, 0, 1024, 281) << 0.25 << QPoint(33, 0);
    // 171 / 848 would be a fifth: too small to read, so the window keeps a
    // quarter and runs off the screen's lower edge, its top-left corner on it.
    QTest::newRow("320 x 240: a quarter, running off")
            << QRect(0, 0, 320, 240) << 0.25 << QPoint(33, 0);
    QTest::newRow("160 x 120: a quarter, running off both ways")
            << QRect(0, 0, 160, 120) << 0.25 << QPoint(0, 0);
}

// Below a quarter the window would be too small to read.
void TestScreenFit::smallestFactor()
{
    QFETCH(QRect, available);
    QFETCH(double, factor);
    QFETCH(QPoint, place);
    const ScreenFit fit = fitWindow(available, available, kClient, kFixed, kStored);
    QCOMPARE(fit.factor, factor);
    QCOMPARE(fit.place, place);
    QVERIFY(available.contains(fit.place));
}

void TestScreenFit::placements_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("design size") << 1.0;
    QTest::newRow("1024 x 768") << 699.0 / 848;
    QTest::newRow("1280 x 720") << 651.0 / 848;
    QTest::newRow("1366 x 768 with a panel") << 672.0 / 848;
    QTest::newRow("1536 x 864") << 795.0 / 848;
    QTest::newRow("one pixel short") << 847.0 / 848;
    QTest::newRow("half") << 0.5;
    // 1024 x 768 at 200 % with a 40-pixel dock: both edges of the depth
    // scale's bar round to one pixel.
    QTest::newRow("1024 x 768 at 200 % with a dock") << 301.0 / 848;
}

void TestScreenFit::placements()
{
    QFETCH(double, factor);
    const LayoutScale scale(factor);
    const QRect scaleBar = scale.map(QRect(610, 598, 2, 200));
    QVERIFY(scaleBar.width() >= 1);
    // Every depth the slider gives: the probe's lower edge (Top + 500) lies on
    // the depth scale at that depth, as at the design size.
    for (int position = 1; position <= 500; ++position) {
        const int top = static_cast<int>(std::nearbyint(98 + 40 * (position / 100.0)));
        const QRect picture = scale.map(QRect(118, top, 375, 500));
        QCOMPARE(picture.y() + picture.height(), scale.map(top + 500));
    }
    const QRect lowest = scale.map(QRect(118, 298, 375, 500));
    QCOMPARE(lowest.y() + lowest.height(), scaleBar.y() + scaleBar.height());
    QCOMPARE(scale.map(QRect(118, 98, 375, 500)).bottom() + 1, scaleBar.y());
    // The bars, at every length up to 82, stay inside their bores and on the
    // zero line, wherever the picture hangs.
    for (int top : {98, 197, 298}) {
        const QRect leftBore = scale.map(QRect(118 + 253, top + 142, 12, 84));
        // The up bar covers the right bore and the first pixel of its wall.
        const QRect rightBore = scale.map(QRect(118 + 304, top + 38, 13, 100));
        for (int h = 0; h <= 82; ++h) {
            const QRect down = scale.map(QRect(372, top + 142, 10, h));
            const QRect up = scale.map(QRect(422, top + 138 - h, 13, h));
            QVERIFY(down.left() >= leftBore.left() && down.right() <= leftBore.right());
            QVERIFY(up.left() >= rightBore.left() && up.right() <= rightBore.right());
            QCOMPARE(down.top(), scale.map(top + 142));
            QCOMPARE(up.y() + up.height(), scale.map(top + 138));
            QVERIFY(down.bottom() <= leftBore.bottom());
            QVERIFY(up.top() >= rightBore.top());
        }
    }
    // Controls that meet in the layout meet in the window: the drawing area's
    // lower edge and the Calculate button's.
    QCOMPARE(scale.map(QRect(16, 55, 660, 785)).bottom(),
             scale.map(QRect(793, 809, 94, 31)).bottom());
    // The layout's 899 x 848 client area holds the controls at their right
    // and lower edges.
    const QRect client = scale.map(QRect(0, 0, 899, 848));
    QVERIFY(client.contains(scale.map(QRect(856, 516, 31, 250))));
    QVERIFY(client.contains(scale.map(QRect(16, 55, 660, 785))));
}

QTEST_APPLESS_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
