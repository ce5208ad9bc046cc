// SPDX-License-Identifier: MIT
// The window drawn smaller on a small screen (1280 x 800 at 125 %, so
// 1024 x 640 logical pixels) of a desktop with none of the faces the layout
// was drawn with: only DejaVu, about a tenth wider. What the captions may take
// is measured in the window's own, scaled, pixels, and the title that grows to
// hold its text grows to both sides.
#include <QFontDatabase>
#include <QLabel>
#include <QTest>

#include "window_fixture.h"
#include "look/layout_scale.h"

class TestWindowSmallTypeface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsStayInside_data();
    void captionsStayInside();
    void titleStaysCentred();
};

void TestWindowSmallTypeface::initTestCase()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")))
        QSKIP("DejaVu Sans is not installed");
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
}

void TestWindowSmallTypeface::captionsStayInside_data()
{
    QTest::addColumn<int>("unit");
    QTest::newRow("hPa") << 0;
    QTest::newRow("atm") << 1;
    QTest::newRow("mm Hg, the longest unit") << 2;
}

void TestWindowSmallTypeface::captionsStayInside()
{
    QFETCH(int, unit);
    sim::SimulationWindow s;
    s.trigger(std::vector<QAction *> {s.w.mOptionsPressure1, s.w.mOptionsPressure2,
                                      s.w.mOptionsPressure3}[unit]);
    const double factor = LayoutScale::of(&s.w).factor();
    QVERIFY2(factor < 0.75, qPrintable(QString::number(factor)));
    const QRect client = s.w.centralWidget()->rect();
    QCOMPARE(client.width(), LayoutScale(factor).map(899));
    for (QLabel *label : s.w.centralWidget()->findChildren<QLabel *>()) {
        QVERIFY2(client.contains(label->geometry()),
                 qPrintable(QStringLiteral("%1 ends at %2 of %3")
                                    .arg(label->objectName())
                                    .arg(label->geometry().right() + 1)
                                    .arg(client.width())));
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }
}

void TestWindowSmallTypeface::titleStaysCentred()
{
    sim::SimulationWindow s;
    QLabel *title = s.w.StaticText1;
    const QRect stored = LayoutScale::of(&s.w).map(LayoutScale::layoutGeometry(title));
    // The wider face needs more than the stored box here; otherwise this
    // would not show where the title grows.
    QVERIFY2(
            title->sizeHint().width() > stored.width(),
            qPrintable(
                    QStringLiteral("%1 in %2").arg(title->sizeHint().width()).arg(stored.width())));
    QVERIFY(title->width() >= title->sizeHint().width());
    // Grown alike to both sides: the centre stays, give or take the odd pixel.
    const int offCentre = (title->x() + title->x() + title->width())
            - (stored.x() + stored.x() + stored.width());
    QVERIFY2(std::abs(offCentre) <= 1,
             qPrintable(QStringLiteral("%1 px off centre").arg(offCentre / 2.0)));
    QCOMPARE(title->y(), stored.y());
    QVERIFY(s.w.centralWidget()->rect().contains(title->geometry()));
}

int main(int argc, char *argv[])
{
    // This program's own screen and font set, whatever the environment says.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" DEPTHGAUGE_SOURCE_DIR "/tests/window/screens/small-125.json");
    qputenv("FONTCONFIG_FILE", DEPTHGAUGE_SOURCE_DIR "/tests/window/fonts/dejavu-only.conf");
    QApplication app(argc, argv);
    TestWindowSmallTypeface test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_small_typeface.moc"
