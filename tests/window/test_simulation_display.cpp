// SPDX-License-Identifier: MIT
// The manometer display and the liquid list on the real window: where the
// picture and the bars go, the range warning, the reset and its nested
// slider handling, and what each pick of a liquid does to the density box.
#include <QColor>
#include <QPalette>
#include <QSignalSpy>
#include <QWheelEvent>

#include "window_fixture.h"

using sim::SimulationWindow;

namespace {

const QColor kCream(0xFF, 0xFB, 0xF0);

// Every text the pressure box takes, in order: the trace of the handlers
// that wrote it.
class TextTrace
{
public:
    explicit TextTrace(QLineEdit *box) : m_spy(box, &QLineEdit::textChanged) { }
    QStringList texts() const
    {
        QStringList texts;
        for (const QList<QVariant> &call : m_spy)
            texts << call.at(0).toString();
        return texts;
    }

private:
    QSignalSpy m_spy;
};

void verifyResting(const SimulationWindow &s)
{
    QCOMPARE(s.w.imManometer->y(), 72);
    QVERIFY(s.w.shDown->isHidden());
    QVERIFY(s.w.shUp->isHidden());
    QCOMPARE(s.w.edDepth->text(), QString("0.00"));
    QCOMPARE(s.w.edPressure->text(), QString());
    QCOMPARE(s.w.tbManometer->value(), 0);
}

} // namespace

class TestSimulationDisplay : public QObject
{
    Q_OBJECT

private slots:
    void manometer_data();
    void manometer();
    void warningOnEveryMoveBeyondRange();
    void liquidPick_data();
    void liquidPick();
    void pickSequences_data();
    void pickSequences();
    void pickWithSliderAtZeroRunsNoHandler();
    void pickWithBadDensityEndsTheReset();
    void pickRecalculationReportsMissingDensity();
    void wheelOverTheClosedList_data();
    void wheelOverTheClosedList();
};

// Manual mode, a custom density and a typed depth, then Calculate.
void TestSimulationDisplay::manometer_data()
{
    QTest::addColumn<QString>("g"); // objectName of the g item
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bar"); // -1: bars hidden, warning shown; -2: at rest

    QTest::newRow("0.0125 cm: 98.5 goes to the even 98") << "mOptionsG2"
                                                         << "1"
                                                         << "0.0125" << 98 << 0;
    QTest::newRow("0.0375 cm: 99.5 goes to the even 100") << "mOptionsG2"
                                                          << "1"
                                                          << "0.0375" << 100 << 0;
    QTest::newRow("0.001 cm shows 0.00 but is in the liquid") << "mOptionsG2"
                                                              << "1"
                                                              << "0.001" << 98 << 0;
    QTest::newRow("depth 0 rests at 72, not 98") << "mOptionsG2"
                                                 << "13.546"
                                                 << "0" << 72 << -2;
    QTest::newRow("water 2 cm") << "mOptionsG2"
                                << "1"
                                << "2" << 178 << 12;
    QTest::newRow("exactly 13 hPa: bars of 82, no warning") << "mOptionsG3"
                                                            << "2.6"
                                                            << "5" << 298 << 82;
    QTest::newRow("just above 13 hPa: warning") << "mOptionsG3"
                                                << "2.6001"
                                                << "5" << 298 << -1;
    QTest::newRow("mercury 0.98 cm: 137.2 rounds to 137") << "mOptionsG2"
                                                          << "13.546"
                                                          << "0.98" << 137 << -1;
    QTest::newRow("tiny pressure: bars shown with no length") << "mOptionsG2"
                                                              << "0.000001"
                                                              << "1" << 138 << 0;
}

void TestSimulationDisplay::manometer()
{
    QFETCH(QString, g);
    QFETCH(QString, density);
    QFETCH(QString, depth);
    QFETCH(int, top);
    QFETCH(int, bar);

    SimulationWindow s;
    s.trigger(s.w.findChild<QAction *>(g));
    // A first result, so that a reset or a warning has bars to hide.
    s.calculate("1", "1");
    QVERIFY(!s.w.shDown->isHidden());
    s.type(s.w.edDensity, density);
    s.type(s.w.edDepth, depth);
    s.clickCalc();

    QCOMPARE(s.w.imManometer->y(), top);
    if (bar == -2) {
        verifyResting(s);
        QCOMPARE(s.w.rPressure, 0.0);
        QVERIFY(s.boxes.empty());
        return;
    }
    QVERIFY(!s.w.edPressure->text().isEmpty());
    if (bar == -1) {
        sim::verifyRangeWarning(s);
        return;
    }
    sim::verifyLevelBars(s, bar);
    QCOMPARE(s.w.shDown->x(), 372);
    QCOMPARE(s.w.shUp->x(), 422);
}

// Dragging on beyond the range warns at every position; back in range the
// bars come back.
void TestSimulationDisplay::warningOnEveryMoveBeyondRange()
{
    SimulationWindow s;
    s.pick(sim::Mercury);
    s.slide(98);
    QTest::keyClick(s.w.tbManometer, Qt::Key_Down);
    QTest::keyClick(s.w.tbManometer, Qt::Key_PageDown);
    QCOMPARE(s.boxes.size(), std::size_t {3});
    for (const sim::RecordedBox &box : s.boxes)
        QCOMPARE(box.caption, QString("Manometer error"));
    QCOMPARE(s.w.edDepth->text(), QString("1.09"));
    QCOMPARE(s.w.imManometer->y(), 142); // 98 + 43.6
    QVERIFY(s.w.shDown->isHidden());
    QCOMPARE(s.w.edPressure->text(), QString("14.485")); // shown beside the warning
    s.slide(97);
    QCOMPARE(s.boxes.size(), std::size_t {3});
    QVERIFY(!s.w.shDown->isHidden());
    QCOMPARE(s.w.shDown->height(), 81);
}

// Each liquid picked from the open list while water's result at 2.50 cm is
// shown: the box's text and look, and the rest the reset leaves behind.
void TestSimulationDisplay::liquidPick_data()
{
    QTest::addColumn<int>("liquid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<double>("density");

    QTest::newRow("--Custom-- keeps the text and opens the box")
            << int(sim::Custom) << "1" << false << 1.0;
    QTest::newRow("Water") << int(sim::Water) << "1" << true << 1.0;
    // Every other entry shows its density with no trailing zeros ("13.546").
    for (int liquid = 0; liquid < static_cast<int>(kLiquids.size()); ++liquid) {
        if (liquid == sim::Custom || liquid == sim::Water)
            continue;
        const double density = kLiquids.at(static_cast<std::size_t>(liquid)).density;
        QTest::newRow(qPrintable(sim::liquidName(liquid)))
                << liquid << sim::shortestText(density) << true << density;
    }
}

void TestSimulationDisplay::liquidPick()
{
    QFETCH(int, liquid);
    QFETCH(QString, text);
    QFETCH(bool, locked);
    QFETCH(double, density);

    SimulationWindow s;
    s.slide(250);
    QCOMPARE(s.w.edPressure->text(), QString("2.452"));
    TextTrace pressureTexts(s.w.edPressure);
    s.pick(liquid);

    QCOMPARE(s.w.cobLiquids->currentIndex(), liquid);
    QCOMPARE(s.w.edDensity->text(), text);
    QCOMPARE(s.w.edDensity->isReadOnly(), locked);
    QCOMPARE(s.w.edDensity->focusPolicy(), locked ? Qt::ClickFocus : Qt::StrongFocus);
    QCOMPARE(s.w.edDensity->palette().color(QPalette::Base),
             locked ? kCream : QApplication::palette(s.w.edDensity).color(QPalette::Base));
    verifyResting(s);
    // The slider's jump to 0 ran its handler exactly once, with the density box
    // as the pick left it: it wrote "0", and its nested reset emptied the box.
    QCOMPARE(pressureTexts.texts(), (QStringList {"0", ""}));
    QCOMPARE(s.w.rDensity, density);
    QCOMPARE(s.w.rDepth, 0.0);
    QCOMPARE(s.w.rPressure, 0.0);
    QVERIFY(s.boxes.empty());
}

// Picks in a row, with text typed in between where the box is open.
void TestSimulationDisplay::pickSequences_data()
{
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QString>("typed"); // typed after the first pick, when not empty
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("locked");

    QTest::newRow("--Custom-- after Mercury keeps 13.546")
            << QList<int> {sim::Mercury, sim::Custom} << ""
            << "13.546" << false;
    QTest::newRow("a named liquid replaces the typed text and locks")
            << QList<int> {sim::Custom, sim::Hexane} << "2.5"
            << "0.655" << true;
    QTest::newRow("--Custom-- again keeps the typed text open")
            << QList<int> {sim::Custom, sim::Custom} << "2.5"
            << "2.5" << false;
    QTest::newRow("Water after --Custom-- writes 1") << QList<int> {sim::Custom, sim::Water} << "7"
                                                     << "1" << true;
}

void TestSimulationDisplay::pickSequences()
{
    QFETCH(QList<int>, picks);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, locked);

    SimulationWindow s;
    for (qsizetype i = 0; i < picks.size(); ++i) {
        s.pick(picks[i]);
        if (i == 0 && !typed.isEmpty())
            s.type(s.w.edDensity, typed);
    }
    QCOMPARE(s.w.edDensity->text(), text);
    QCOMPARE(s.w.edDensity->isReadOnly(), locked);
    QCOMPARE(s.w.edDensity->focusPolicy(), locked ? Qt::ClickFocus : Qt::StrongFocus);
    QCOMPARE(s.w.edDensity->palette().color(QPalette::Base) == kCream, locked);
    verifyResting(s);
}

// A reset with the slider already at 0 raises no slider handling: after a
// manual calculation the state fields keep that calculation's values, and
// only the display goes back to rest.
void TestSimulationDisplay::pickWithSliderAtZeroRunsNoHandler()
{
    SimulationWindow s;
    s.manualMode();
    s.type(s.w.edDepth, "2");
    s.clickCalc();
    QCOMPARE(s.w.edPressure->text(), QString("1.962"));
    QCOMPARE(s.w.tbManometer->value(), 0);
    const sim::WindowState before = s.state();

    s.pick(sim::Mercury);

    QCOMPARE(s.w.edDensity->text(), QString("13.546"));
    verifyResting(s);
    QCOMPARE(s.w.rDensity, before.rDensity);
    QCOMPARE(s.w.rDepth, before.rDepth);
    QCOMPARE(s.w.rPressure, before.rPressure);
    QVERIFY(s.boxes.empty());
}

// A typed density that is no number, with the slider away from 0: picking
// --Custom-- again runs the slider handling inside the reset, whose error
// ends the handling, the reset and the pick. The picture has already gone to
// rest and the slider to 0; the depth box holds the handler's "0.00"; the
// pressure box and the bars are left as they were.
void TestSimulationDisplay::pickWithBadDensityEndsTheReset()
{
    SimulationWindow s;
    s.pick(sim::Custom);
    s.type(s.w.edDensity, "1");
    s.slide(100);
    QCOMPARE(s.w.edPressure->text(), QString("0.981"));
    s.type(s.w.edDensity, "abc");

    s.pick(sim::Custom);

    QCOMPARE(s.boxes.size(), std::size_t {1});
    QVERIFY(s.boxes[0].errorReport);
    QCOMPARE(s.boxes[0].text, QString("\"abc\" is an invalid float."));
    QCOMPARE(s.w.imManometer->y(), 72);
    QCOMPARE(s.w.tbManometer->value(), 0);
    QCOMPARE(s.w.edDepth->text(), QString("0.00"));
    QCOMPARE(s.w.edPressure->text(), QString("0.981"));
    QVERIFY(!s.w.shDown->isHidden());
    QVERIFY(!s.w.shUp->isHidden());
    QCOMPARE(s.w.rDensity, 1.0);
    QCOMPARE(s.w.rDepth, 1.0);
}

// The slider handling inside the reset checks the inputs like any move: an
// emptied custom density is reported once, with the focus in its box, and
// the reset then completes.
void TestSimulationDisplay::pickRecalculationReportsMissingDensity()
{
    SimulationWindow s;
    s.pick(sim::Custom);
    s.type(s.w.edDensity, "1");
    s.slide(100);
    const double shownPressure = s.w.rPressure;
    s.type(s.w.edDensity, "");

    s.pick(sim::Custom);

    QCOMPARE(s.boxes.size(), std::size_t {1});
    QCOMPARE(s.boxes[0].caption, QString("Data error"));
    QCOMPARE(s.boxes[0].text, QString("Density value is missing!"));
    QCOMPARE(s.boxes[0].focus, QString("edDensity"));
    verifyResting(s);
    QCOMPARE(s.w.rPressure, shownPressure); // no calculation after the problem
}

void TestSimulationDisplay::wheelOverTheClosedList_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("notches"); // + turns the wheel away from the user
    QTest::newRow("passing over it, down") << false << -1;
    QTest::newRow("passing over it, up") << false << 1;
    QTest::newRow("with the focus, down: the next liquid") << true << -1;
    QTest::newRow("with the focus, up: the previous one") << true << 1;
}

// A notch of the wheel over the closed list picks a liquid only while the list
// has the focus; passing over it, the result stays on the screen.
void TestSimulationDisplay::wheelOverTheClosedList()
{
    QFETCH(bool, focused);
    QFETCH(int, notches);
    SimulationWindow s;
    s.w.tbManometer->setValue(250);
    QCOMPARE(s.w.edPressure->text(), QString("2.452"));
    if (focused) {
        s.w.cobLiquids->setFocus();
        QVERIFY(s.w.cobLiquids->hasFocus());
    } else {
        s.w.tbManometer->setFocus();
    }
    const sim::WindowState before = s.state();
    const QPoint centre = s.w.cobLiquids->rect().center();
    QWheelEvent wheel(centre, s.w.cobLiquids->mapToGlobal(centre), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(s.w.cobLiquids, &wheel);
    if (!focused) {
        QCOMPARE(s.w.cobLiquids->currentIndex(), int(sim::Water));
        QCOMPARE(s.state(), before);
        return;
    }
    // Picked as by a click: the new liquid's density, the display at rest.
    QCOMPARE(s.w.cobLiquids->currentIndex(), notches < 0 ? int(sim::SeaWater) : int(sim::Custom));
    QCOMPARE(s.w.edDensity->text(),
             notches < 0 ? sim::shortestText(kLiquids[sim::SeaWater].density) : QString("1"));
    QCOMPARE(s.w.edPressure->text(), QString());
    QCOMPARE(s.w.tbManometer->value(), 0);
}

QTEST_MAIN(TestSimulationDisplay)
#include "test_simulation_display.moc"
