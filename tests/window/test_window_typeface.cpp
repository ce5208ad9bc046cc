// SPDX-License-Identifier: MIT
// The window on a desktop that has none of the faces the layout was drawn
// with (Liberation Sans, Arimo, Arial): only DejaVu, about a tenth wider.
// The text keeps its heights, and no caption runs past the window's edge.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "window_fixture.h"

class TestWindowTypeface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsStayInside_data();
    void captionsStayInside();
};

void TestWindowTypeface::initTestCase()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")))
        QSKIP("DejaVu Sans is not installed");
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
}

void TestWindowTypeface::captionsStayInside_data()
{
    QTest::addColumn<int>("unit");
    QTest::newRow("hPa") << 0;
    QTest::newRow("atm") << 1;
    QTest::newRow("mm Hg, the longest unit") << 2;
}

void TestWindowTypeface::captionsStayInside()
{
    QFETCH(int, unit);
    sim::SimulationWindow s;
    s.trigger(std::vector<QAction *> {s.w.mOptionsPressure1, s.w.mOptionsPressure2,
                                      s.w.mOptionsPressure3}[unit]);
    QCOMPARE(s.w.font().pixelSize(), 18);
    QCOMPARE(s.w.StaticText1->font().pixelSize(), 23);
    const QRect client = s.w.centralWidget()->rect();
    QCOMPARE(client.width(), 899);
    for (QLabel *label : s.w.centralWidget()->findChildren<QLabel *>()) {
        QVERIFY2(client.contains(label->geometry()),
                 qPrintable(QStringLiteral("%1 ends at %2")
                                    .arg(label->objectName())
                                    .arg(label->geometry().right() + 1)));
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }
    // Labels stay where the layout put them.
    QCOMPARE(s.w.Label4->pos(), QPoint(720, 324));
    QCOMPARE(s.w.laUPressure->pos(), QPoint(814, 358));
}

int main(int argc, char *argv[])
{
    // This program's own font set, whatever the desktop has.
    qputenv("FONTCONFIG_FILE", DEPTHGAUGE_SOURCE_DIR "/tests/window/fonts/dejavu-only.conf");
    QApplication app(argc, argv);
    TestWindowTypeface test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_typeface.moc"
