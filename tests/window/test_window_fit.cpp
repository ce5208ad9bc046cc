// SPDX-License-Identifier: MIT
// The window on a screen too small for its design size: a laptop of
// 1280 x 800 pixels at 125 %, so 1024 x 640 logical pixels. The whole window
// is drawn smaller by one factor, and what lines up at the design size lines
// up here too, in the device pixels that reach the screen.
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cmath>

#include "drawing_checks.h"
#include "window_fixture.h"
#include "look/layout_scale.h"
#include "look/screen_fit.h"

using namespace drawing_checks;

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheScreen();
    void controlsScaleTogether_data();
    void controlsScaleTogether();
    void textScalesAndIsNotCut();
    void probeMeetsTheScaleAtFiveCentimetres();
    void barsStayInTheBores();
    void outlinesOnAllFourSides();
};

void TestWindowFit::fitsTheScreen()
{
    sim::SimulationWindow s;
    QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 1.25);
    QCOMPARE(screen->availableGeometry(), QRect(0, 0, 1024, 640));
    const double factor = LayoutScale::of(&s.w).factor();
    // The height runs out: 640 less the frame allowance and the menu bar.
    const int fixed = kFrameAllowance.top() + kFrameAllowance.bottom() + s.w.mMenu->height();
    QCOMPARE(factor, double(640 - fixed) / 848);
    QVERIFY(factor < 0.75);
    const QRect client = s.w.centralWidget()->geometry();
    QCOMPARE(client.size(), LayoutScale(factor).map(QRect(0, 0, 899, 848)).size());
    // All of it on the screen, and room for a frame as large as the allowance.
    const QRect frame = s.w.frameGeometry();
    const QSize withAllowance = s.w.geometry().size()
            + QSize(kFrameAllowance.left() + kFrameAllowance.right(),
                    kFrameAllowance.top() + kFrameAllowance.bottom());
    QVERIFY(withAllowance.width() <= 1024 && withAllowance.height() <= 640);
    QVERIFY2(screen->availableGeometry().contains(frame),
             qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
}

void TestWindowFit::controlsScaleTogether_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("stored");
    QTest::newRow("Shape1") << "Shape1" << QRect(16, 55, 660, 785);
    QTest::newRow("imContainer") << "imContainer" << QRect(32, 522, 550, 300);
    QTest::newRow("Shape2") << "Shape2" << QRect(610, 598, 2, 200);
    QTest::newRow("imManometer at rest") << "imManometer" << QRect(118, 72, 375, 500);
    QTest::newRow("tbManometer") << "tbManometer" << QRect(856, 516, 31, 250);
    QTest::newRow("btCalc") << "btCalc" << QRect(793, 809, 94, 31);
}

void TestWindowFit::controlsScaleTogether()
{
    QFETCH(QString, name);
    QFETCH(QRect, stored);
    sim::SimulationWindow s;
    const LayoutScale scale = LayoutScale::of(&s.w);
    QWidget *control = s.control(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), scale.map(stored));
    QCOMPARE(LayoutScale::layoutGeometry(control), stored);
}

void TestWindowFit::textScalesAndIsNotCut()
{
    sim::SimulationWindow s;
    const double factor = LayoutScale::of(&s.w).factor();
    QCOMPARE(QFontInfo(s.w.font()).pixelSize(), qRound(18 * factor));
    QCOMPARE(QFontInfo(s.w.StaticText1->font()).pixelSize(), qRound(23 * factor));
    QVERIFY(s.w.StaticText1->font().bold());
    // The places of the labels scale; their sizes follow their captions.
    QCOMPARE(s.w.Label4->pos(), LayoutScale(factor).map(QRect(720, 324, 0, 0)).topLeft());
    const QRect client = s.w.centralWidget()->rect();
    for (QLabel *label : s.w.centralWidget()->findChildren<QLabel *>()) {
        QVERIFY2(client.contains(label->geometry()), qPrintable(label->objectName()));
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(label->objectName()));
    }
    // The longest unit caption still fits beside its box.
    s.trigger(s.w.mOptionsPressure3);
    QVERIFY(client.contains(s.w.laUPressure->geometry()));
}

void TestWindowFit::probeMeetsTheScaleAtFiveCentimetres()
{
    sim::SimulationWindow s;
    s.slide(500);
    QCOMPARE(s.w.rDepth, 5.0);
    QCOMPARE(LayoutScale::layoutGeometry(s.w.imManometer).y(), 298);
    const QRect picture = s.w.imManometer->geometry();
    const QRect scaleBar = s.w.Shape2->geometry();
    QCOMPARE(picture.y() + picture.height(), scaleBar.y() + scaleBar.height());

    // In the device pixels: the probe's last row (red, or its brown outline)
    // and the depth scale's last black row are the same row, give or take one.
    const QImage image = drawing(s.w);
    const double ratio = image.devicePixelRatio();
    QCOMPARE(ratio, 1.25);
    const int probeX = device(picture.x() + picture.width() * 80.0 / 375, ratio);
    int probeLast = -1;
    const int below = device(picture.y() + picture.height(), ratio) + 10;
    for (int y = device(picture.y() + picture.height() * 0.9, ratio); y < below; ++y) {
        const QColor c = image.pixelColor(probeX, y);
        if (c.red() > 100 && c.blue() < 100) // not the liquid, the floor or white
            probeLast = y;
    }
    const int scaleX = device(scaleBar.x() + scaleBar.width() / 2.0, ratio);
    int scaleLast = -1;
    for (int y = device(scaleBar.y() + 10, ratio); y < image.height(); ++y) {
        if (!isBlack(image.pixelColor(scaleX, y)))
            break;
        scaleLast = y;
    }
    QVERIFY(probeLast > 0);
    QVERIFY(scaleLast > 0);
    QVERIFY2(std::abs(probeLast - scaleLast) <= 1,
             qPrintable(QStringLiteral("probe ends on row %1, scale on row %2")
                                .arg(probeLast)
                                .arg(scaleLast)));
    // Both end where 798 layout pixels map to.
    QVERIFY(std::abs(scaleLast + 1 - LayoutScale::of(&s.w).map(798) * ratio) <= 1);
}

void TestWindowFit::barsStayInTheBores()
{
    sim::SimulationWindow s;
    s.slide(500); // water: 4.905 hPa, bars of 31
    QVERIFY(s.w.shDown->isVisible());
    QVERIFY(s.w.shUp->isVisible());
    QCOMPARE(LayoutScale::layoutGeometry(s.w.shDown), QRect(372, 440, 10, 31));
    QCOMPARE(LayoutScale::layoutGeometry(s.w.shUp), QRect(422, 405, 13, 31));
    const QRect picture = s.w.imManometer->geometry();
    const double across = picture.width() / 375.0;
    struct Bore
    {
        Shape *bar;
        double left, right; // picture columns of the bore, right one included
    };
    // The up bar covers the right bore and the first pixel of its wall.
    for (const Bore &bore : {Bore {s.w.shDown, 253, 264}, Bore {s.w.shUp, 304, 316}}) {
        const QRect bar = bore.bar->geometry();
        QVERIFY2(bar.left() >= std::floor(picture.x() + bore.left * across),
                 qPrintable(bore.bar->objectName()));
        QVERIFY2(bar.right() + 1 <= std::ceil(picture.x() + (bore.right + 1) * across),
                 qPrintable(bore.bar->objectName()));
    }
    // The picture beneath the bars: every device column a bar covers shows
    // the bore (liquid, gas or the board's yellow through it), not a wall.
    s.w.shDown->hide();
    s.w.shUp->hide();
    const QImage image = drawing(s.w);
    const double ratio = image.devicePixelRatio();
    // The up bar's last layout column is the wall's first, by design.
    for (Shape *bar : {s.w.shDown, s.w.shUp}) {
        const QRect r = LayoutScale::of(&s.w).map(
                LayoutScale::layoutGeometry(bar).adjusted(0, 0, bar == s.w.shUp ? -1 : 0, 0));
        const int y = device(r.y() + r.height() / 2.0, ratio);
        for (int x = device(r.x(), ratio) + 1; x < device(r.x() + r.width(), ratio); ++x) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(std::max({c.red(), c.green(), c.blue()}) > 110,
                     qPrintable(QStringLiteral("%1: column %2 is %3")
                                        .arg(bar->objectName())
                                        .arg(x)
                                        .arg(c.name())));
        }
    }
}

void TestWindowFit::outlinesOnAllFourSides()
{
    sim::SimulationWindow s;
    const QImage image = drawing(s.w);
    const double ratio = image.devicePixelRatio();
    const QString missing = drawingAreaSidesWithoutOutline(s.w, image);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // The depth scale, two layout pixels wide, is black from end to end.
    const QRect scaleBar = s.w.Shape2->geometry();
    const int x = device(scaleBar.x() + scaleBar.width() / 2.0, ratio);
    for (int y = device(scaleBar.y(), ratio) + 1; y < device(scaleBar.bottom() + 1, ratio) - 1; ++y)
        QVERIFY2(isBlack(image.pixelColor(x, y)), qPrintable(QString::number(y)));
}

int main(int argc, char *argv[])
{
    // This program's own screen, whatever the environment says.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" DEPTHGAUGE_SOURCE_DIR "/tests/window/screens/small-125.json");
    QApplication app(argc, argv);
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_fit.moc"
