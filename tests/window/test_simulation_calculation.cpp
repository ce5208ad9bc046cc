// SPDX-License-Identifier: MIT
// The calculation flow on the real window: what Calculate and the slider read,
// check, write and show, and how errors end a handler.
#include <cmath>
#include <limits>

#include <QScopeGuard>

#include "model/number_text.h"
#include "window_fixture.h"

using sim::SimulationWindow;

namespace {
// NaN compares unequal to itself, so rows that expect it are checked through sim::sameDouble and
// not with a plain ==.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}

// Drives the real window through typed texts, clicks, keys and menu actions, then compares box
// texts, stored values, manometer positions and recorded message boxes. Each _data slot fills a
// table, and Qt Test runs the slot of the same name once per row. Every row builds its own
// SimulationWindow, so nothing typed or stored in one row reaches the next. The number separators
// are the one setting changed outside the window, and the test that changes them puts them back.
// Boxes land in s.boxes in the order they come up, which lets a test count them and see where the
// focus was.
class TestSimulationCalculation : public QObject
{
    Q_OBJECT

private slots:
    void inputChecks_data();
    void inputChecks();
    void sliderFlow_data();
    void sliderFlow();
    void sliderKeys_data();
    void sliderKeys();
    void errorsEndTheHandler_data();
    void errorsEndTheHandler();
    void nulInBoxText_data();
    void nulInBoxText();
    void sliderMoveWithBadDensity();
    void longPasteIsReadWhole_data();
    void longPasteIsReadWhole();
    void commaSeparator_data();
    void commaSeparator();
};

// Manual mode after a good calculation (2 g/cm³ at 4 cm, "7.848" hPa); then
// the row's texts are typed and Calculate is clicked, which takes the focus
// to the button, so a focus in a box afterwards was put there by the checks.
void TestSimulationCalculation::inputChecks_data()
{
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("depth");
    // The depth box after the click. It differs from the typed text once the depth has been read,
    // because reading rewrites it with two decimals.
    QTest::addColumn<QString>("depthShown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // The values stored after the click. Where a box was empty, the value from the good
    // calculation is expected to remain: 2.0 for the density, 4.0 for the depth.
    QTest::addColumn<double>("rDensity");
    QTest::addColumn<double>("rDepth");
    QTest::addColumn<QString>("pressure");

    // These texts are compared character for character with the recorded box, so they have to
    // match the window's wording exactly.
    const QString missingDensity = "Density value is missing!";
    const QString missingDepth = "Depth valus is missing!";
    const QString badDensity = "Density cannot be negative or zero!";
    const QString negativeDepth = "Depth cannot be negative!";
    const QString deepDepth = "Depth cannot exceed 5 cm!";
    // The result of the first calculation: 2 g/cm³ times 4 cm times 0.981 hPa. A row that expects
    // it says that no new pressure was written.
    const QString old = "7.848";

    QTest::newRow("both empty: density first")
            << ""
            << ""
            << "" << missingDensity << "edDensity" << 2.0 << 4.0 << old;
    // The missing density does not stop the depth from being read: rDepth becomes 3 and the box
    // "3.00", while rDensity keeps its 2.
    QTest::newRow("density empty, depth read and rewritten, no range check")
            << ""
            << "3"
            << "3.00" << missingDensity << "edDensity" << 2.0 << 3.0 << old;
    QTest::newRow("density empty, depth out of range: still the missing density")
            << ""
            << "9"
            << "9.00" << missingDensity << "edDensity" << 2.0 << 9.0 << old;
    QTest::newRow("depth empty, density stored")
            << "1"
            << ""
            << "" << missingDepth << "edDepth" << 1.0 << 4.0 << old;
    // The check for a missing text comes before the range checks. With a depth present, the same
    // density ends in an error report instead, as errorsEndTheHandler shows.
    QTest::newRow("nan density with empty depth: missing depth, nan stored")
            << "nan"
            << ""
            << "" << missingDepth << "edDepth" << kNaN << 4.0 << old;
    QTest::newRow("zero density") << "0"
                                  << "1"
                                  << "1.00" << badDensity << "edDensity" << 0.0 << 1.0 << old;
    QTest::newRow("negative density before a bad depth")
            << "-1"
            << "9"
            << "9.00" << badDensity << "edDensity" << -1.0 << 9.0 << old;
    // Two decimals turn 5.001 into "5.00", which would pass if the check read the box again. It
    // looks at the stored 5.001 and finds it above 5.
    QTest::newRow("depth 5.001 shows 5.00 and fails on the value read")
            << "1"
            << "5.001"
            << "5.00" << deepDepth << "edDepth" << 1.0 << 5.001 << old;
    QTest::newRow("depth -0.001 shows -0.00 and fails")
            << "1"
            << "-0.001"
            << "-0.00" << negativeDepth << "edDepth" << 1.0 << -0.001 << old;
    QTest::newRow("infinite depth written as +Inf")
            << "1"
            << "inf"
            << "+Inf" << deepDepth << "edDepth" << 1.0 << std::numeric_limits<double>::infinity()
            << old;
    QTest::newRow("negative infinite depth written as -Inf")
            << "1"
            << "-INF"
            << "-Inf" << negativeDepth << "edDepth" << 1.0
            << -std::numeric_limits<double>::infinity() << old;
    QTest::newRow("depth 5 is the limit and passes") << "1"
                                                     << "5"
                                                     << "5.00"
                                                     << ""
                                                     << "" << 1.0 << 5.0 << "4.905";
    // Tells the two possible inputs apart: 2.345 times 0.981 is 2.300445, shown as "2.3", while
    // the rounded 2.35 would give 2.30535 and show "2.305".
    QTest::newRow("typed 2.345 shows 2.35, computes with 2.345") << "1"
                                                                 << "2.345"
                                                                 << "2.35"
                                                                 << ""
                                                                 << "" << 1.0 << 2.345 << "2.3";
    // At depth 0 the pressure box is emptied, not filled with a zero, and no message comes up.
    QTest::newRow("depth 0 passes and rests") << "1"
                                              << "0"
                                              << "0.00"
                                              << ""
                                              << "" << 1.0 << 0.0 << "";
    // The depth read is stored as it is, sign and all: rDepth holds -0.
    QTest::newRow("depth -0 passes as 0 and rests") << "1"
                                                    << "-0"
                                                    << "0.00"
                                                    << ""
                                                    << "" << 1.0 << -0.0 << "";
    QTest::newRow("blanks around numbers are read") << " 2 "
                                                    << " 1 "
                                                    << "1.00"
                                                    << ""
                                                    << "" << 2.0 << 1.0 << "1.962";
}

void TestSimulationCalculation::inputChecks()
{
    QFETCH(QString, density);
    QFETCH(QString, depth);
    QFETCH(QString, depthShown);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(double, rDensity);
    QFETCH(double, rDepth);
    QFETCH(QString, pressure);

    SimulationWindow s;
    s.calculate("2", "4");
    QCOMPARE(s.w.edPressure->text(), QString("7.848"));
    // The box list has to be empty here, since the count of one further down must stand for the
    // click under test alone.
    QVERIFY(s.boxes.empty());
    // Taken before anything is typed, so it holds the pressure and manometer position of the good
    // calculation for the comparisons at the end.
    const sim::WindowState before = s.state();

    s.type(s.w.edDensity, density);
    s.type(s.w.edDepth, depth);
    s.clickCalc();

    QCOMPARE(s.w.edDepth->text(), depthShown);
    QVERIFY2(sim::sameDouble(s.w.rDensity, rDensity), qPrintable(QString::number(s.w.rDensity)));
    QVERIFY2(sim::sameDouble(s.w.rDepth, rDepth), qPrintable(QString::number(s.w.rDepth)));
    QCOMPARE(s.w.edPressure->text(), pressure);
    // An empty message marks a row that passes the checks. It ends here, because what follows
    // describes a refused calculation.
    if (message.isEmpty()) {
        QVERIFY(s.boxes.empty());
        return;
    }
    // One box even when both inputs are bad: density -1 with depth 9 reports the density only.
    QCOMPARE(s.boxes.size(), std::size_t {1});
    const sim::RecordedBox &box = s.boxes.front();
    QCOMPARE(box.caption, QString("Data error"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.kind, MessageBoxes::Kind::Error);
    QVERIFY(!box.errorReport);
    QCOMPARE(box.focus, focus); // moved before the box came up
    QCOMPARE(sim::focusName(&s.w), focus);
    // No calculation after a problem: the last result stays, manometer too.
    QCOMPARE(s.w.rPressure, before.rPressure);
    QCOMPARE(s.w.imManometer->y(), before.pictureTop);
    QCOMPARE(s.w.shDown->geometry(), before.down);
    // isHidden() tells whether the bar itself was hidden. isVisible() would also be false whenever
    // a parent is not on screen.
    QVERIFY(!s.w.shDown->isHidden());
}

// Slider mode: the liquid picked from the list, unit and decimals from the
// menu, then the thumb moved by the user.
void TestSimulationCalculation::sliderFlow_data()
{
    QTest::addColumn<int>("liquid");
    QTest::addColumn<int>("unit"); // 1 hPa, 2 atm, 3 mm Hg
    QTest::addColumn<int>("decimals");
    // The slider counts hundredths of a centimetre, so 250 stands for 2.50 cm and 500 for the 5 cm
    // limit.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("pressure");
    // Stays in hPa whatever unit is shown: water at 5 cm expects 4.905 here in the hPa, atm and mm
    // Hg rows alike.
    QTest::addColumn<double>("rPressure");
    // The picture's top is 98 plus 0.4 pixels per slider step, rounded: position 97 gives 136.8,
    // so 137, and position 1 gives 98.4, so 98.
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bar"); // -1: bars hidden and the range warning shown
    // Follows from the picture's top: the down bar starts 142 pixels below it, and the up bar at
    // 138 below it less the bar's length. For water at 2.50 cm that is 198 + 142 = 340 and 198 +
    // 138 - 15 = 321.
    QTest::addColumn<int>("downTop");
    QTest::addColumn<int>("upTop");

    // 2.4525 lies halfway between 2.452 and 2.453 and goes to the even last digit.
    QTest::newRow("water 2.50 cm") << int(sim::Water) << 1 << 3 << 250 << "2.50"
                                   << "2.452" << 2.4525 << 198 << 15 << 340 << 321;
    QTest::newRow("water 5 cm, probe at the end of the scale")
            << int(sim::Water) << 1 << 3 << 500 << "5.00"
            << "4.905" << 4.905 << 298 << 31 << 440 << 405;
    QTest::newRow("water 5 cm in atm") << int(sim::Water) << 2 << 3 << 500 << "5.00"
                                       << "0.005" << 4.905 << 298 << 31 << 440 << 405;
    QTest::newRow("water 5 cm in mm Hg") << int(sim::Water) << 3 << 3 << 500 << "5.00"
                                         << "3.68" << 4.905 << 298 << 31 << 440 << 405;
    QTest::newRow("water 5 cm, 2 decimals: 4.905 ties to even")
            << int(sim::Water) << 1 << 2 << 500 << "5.00"
            << "4.9" << 4.905 << 298 << 31 << 440 << 405;
    // 0.00981 rounds to 0.010 at three decimals, and the trailing zero is dropped. The length of 0
    // is a real length with visible bars, unlike the -1 of a row over range.
    QTest::newRow("water 0.01 cm: Top 98, bars visible with no length")
            << int(sim::Water) << 1 << 3 << 1 << "0.01"
            << "0.01" << 0.00981 << 98 << 0 << 240 << 236;
    // One decimal would leave nothing but 0.0 of 0.00981, so the text changes to exponent form and
    // keeps the value readable.
    QTest::newRow("water 0.01 cm at 1 decimal: exponent form")
            << int(sim::Water) << 1 << 1 << 1 << "0.01"
            << "9.8E-3" << 0.00981 << 98 << 0 << 240 << 236;
    // This row and the next enclose the range limit: one slider step takes the pressure from 12.89
    // to 13.023 hPa. Both positions round to the same top, 137, so only the bars and the warning
    // tell them apart.
    QTest::newRow("mercury 0.97 cm, just in range")
            << int(sim::Mercury) << 1 << 3 << 97 << "0.97"
            << "12.89" << 12.88996722 << 137 << 81 << 279 << 194;
    QTest::newRow("mercury 0.98 cm, over range") << int(sim::Mercury) << 1 << 3 << 98 << "0.98"
                                                 << "13.023" << 13.02285348 << 137 << -1 << 0 << 0;
    QTest::newRow("sea water 3 cm in mm Hg, 1 decimal")
            << int(sim::SeaWater) << 3 << 1 << 300 << "3.00"
            << "2.3" << 3.0195180000000006 << 218 << 19 << 360 << 337;
}

void TestSimulationCalculation::sliderFlow()
{
    QFETCH(int, liquid);
    QFETCH(int, unit);
    QFETCH(int, decimals);
    QFETCH(int, position);
    QFETCH(QString, depth);
    QFETCH(QString, pressure);
    QFETCH(double, rPressure);
    QFETCH(int, top);
    QFETCH(int, bar);
    QFETCH(int, downTop);
    QFETCH(int, upTop);

    SimulationWindow s;
    s.pick(liquid);
    // The table counts units and decimals from 1, hence the index less one below. The order of the
    // actions has to match that numbering.
    QAction *units[] = {s.w.mOptionsPressure1, s.w.mOptionsPressure2, s.w.mOptionsPressure3};
    QAction *places[] = {s.w.mOptionsDecimals1, s.w.mOptionsDecimals2, s.w.mOptionsDecimals3};
    s.trigger(units[unit - 1]);
    s.trigger(places[decimals - 1]);
    // The thumb moves last, so the texts checked below come from a calculation with the liquid,
    // unit and decimals already chosen.
    s.slide(position);

    QCOMPARE(s.w.edDepth->text(), depth);
    QCOMPARE(s.w.edPressure->text(), pressure);
    // The tolerance is relative to the expected pressure, which leaves room for rounding in the
    // product. A row expecting 0 would have to match exactly.
    QVERIFY2(std::abs(s.w.rPressure - rPressure) <= 1e-12 * rPressure,
             qPrintable(QString::number(s.w.rPressure, 'g', 17)));
    QCOMPARE(s.w.rDepth, position / 100.0);
    QCOMPARE(s.w.imManometer->y(), top);
    // For a row over range, downTop and upTop hold zeros that are not compared, because the test
    // returns first.
    if (bar < 0) {
        sim::verifyRangeWarning(s);
        return;
    }
    sim::verifyLevelBars(s, bar);
    QCOMPARE(s.w.shDown->y(), downTop);
    QCOMPARE(s.w.shUp->y(), upTop);
}

// The slider's own key bindings: an arrow key moves one step, a page ten,
// and each move recalculates through the slider's change event.
void TestSimulationCalculation::sliderKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("pressure");

    QTest::newRow("page down") << QList<int> {Qt::Key_PageDown} << 10 << "0.10"
                               << "0.098";
    // Two pages and one step make 10 + 10 + 1 = 21, that is 0.21 cm. No liquid is picked, and the
    // expected 0.206 fits a density of 1: 0.21 times 0.981 is 0.20601.
    QTest::newRow("page down twice, arrow down")
            << QList<int> {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Down} << 21 << "0.21"
            << "0.206";
    // Back at position 0 the window has to look untouched, with no pressure text and the picture
    // at its resting place, not a result of zero.
    QTest::newRow("down then up again rests")
            << QList<int> {Qt::Key_Down, Qt::Key_Up} << 0 << "0.00"
            << "";
}

void TestSimulationCalculation::sliderKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, position);
    QFETCH(QString, depth);
    QFETCH(QString, pressure);

    SimulationWindow s;
    for (int key : keys)
        QTest::keyClick(s.w.tbManometer, Qt::Key(key));
    QCOMPARE(s.w.tbManometer->value(), position);
    QCOMPARE(s.w.edDepth->text(), depth);
    QCOMPARE(s.w.edPressure->text(), pressure);
    QCOMPARE(s.w.rDepth, position / 100.0);
    // Position 0 is a case of its own: the picture rests at 72, while the formula would put it at
    // 98. Position 21 gives 106.4, so 106.
    QCOMPARE(s.w.imManometer->y(),
             position == 0 ? 72 : static_cast<int>(std::nearbyint(98 + 0.4 * position)));
    QVERIFY(s.boxes.empty());
}

// Text that is no number and the arithmetic traps end the handler through
// the event guard: the error report shows the message; what the reading had
// stored stays stored; box texts and the manometer keep the last result.
void TestSimulationCalculation::errorsEndTheHandler_data()
{
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("report");
    QTest::addColumn<double>("rDensity");
    QTest::addColumn<double>("rDepth");
    QTest::addColumn<QString>("depthShown");
    QTest::addColumn<QString>("focus");

    const double inf = std::numeric_limits<double>::infinity();
    const QString invalid = "Invalid floating point operation.";
    // The previous calculation left rDensity 2, rDepth 4 and depth "4.00".
    QTest::newRow("density abc: nothing read")
            << "abc"
            << "1"
            << "\"abc\" is an invalid float." << 2.0 << 4.0 << "1"
            << "btCalc";
    QTest::newRow("depth x: density already stored")
            << "1"
            << "x"
            << "\"x\" is an invalid float." << 1.0 << 4.0 << "x"
            << "btCalc";
    // The empty density has already moved the focus when the depth fails to read. The failure ends
    // the handler before the missing density is reported, so the error report is the only box.
    QTest::newRow("depth x with density empty: focus moved, no data box")
            << ""
            << "x"
            << "\"x\" is an invalid float." << 2.0 << 4.0 << "x"
            << "edDensity";
    QTest::newRow("depth with blanks: the text as typed in the message")
            << "1"
            << " 1 cm"
            << "\" 1 cm\" is an invalid float." << 1.0 << 4.0 << " 1 cm"
            << "btCalc";
    // Both texts are read, stored and the depth rewritten as "1.00" before the checks compare
    // anything. The trap comes at that comparison and leaves the stored values behind.
    QTest::newRow("nan density traps in the checks")
            << "nan"
            << "1" << invalid << std::numeric_limits<double>::quiet_NaN() << 1.0 << "1.00"
            << "btCalc";
    QTest::newRow("nan depth traps in the checks")
            << "1"
            << "NaN" << invalid << 1.0 << std::numeric_limits<double>::quiet_NaN() << "Nan"
            << "btCalc";
    // Infinity is above zero and depth 0 is allowed, so both checks pass and the product is the
    // first step with no valid result.
    QTest::newRow("infinite density at depth 0: 0 times infinity")
            << "inf"
            << "0" << invalid << inf << 0.0 << "0.00"
            << "btCalc";
    QTest::newRow("infinite density at 2 cm: cannot be rounded")
            << "+Inf"
            << "2" << invalid << inf << 2.0 << "2.00"
            << "btCalc";
    // The pressure would be 4.905e20, a finite number but larger than a 64-bit integer can hold.
    QTest::newRow("density 1e20 at 5 cm: cannot be rounded")
            << "1e20"
            << "5" << invalid << 1e20 << 5.0 << "5.00"
            << "btCalc";
    // The final pressure, about 9.81e304, would fit in a double. The overflow arises on the way to
    // it, in a larger intermediate product.
    QTest::newRow("density 1e305: the formula overflows")
            << "1e305"
            << "1"
            << "Floating point overflow." << 1e305 << 1.0 << "1.00"
            << "btCalc";
}

void TestSimulationCalculation::errorsEndTheHandler()
{
    QFETCH(QString, density);
    QFETCH(QString, depth);
    QFETCH(QString, report);
    QFETCH(double, rDensity);
    QFETCH(double, rDepth);
    QFETCH(QString, depthShown);
    QFETCH(QString, focus);

    SimulationWindow s;
    s.calculate("2", "4");
    s.type(s.w.edDensity, density);
    s.type(s.w.edDepth, depth);
    // Taken after typing, so it already holds the typed texts. The three fields a row may change
    // are set below, and the comparison of the whole state then proves that the rest stayed as it
    // was.
    sim::WindowState expected = s.state();
    s.clickCalc(); // through the button's binding, so through the guard

    QCOMPARE(s.boxes.size(), std::size_t {1});
    QVERIFY(s.boxes[0].errorReport);
    QCOMPARE(s.boxes[0].text, report);
    QCOMPARE(s.boxes[0].kind, MessageBoxes::Kind::Error);
    QCOMPARE(s.boxes[0].focus, focus);
    expected.rDensity = rDensity;
    expected.rDepth = rDepth;
    expected.depth = depthShown;
    QCOMPARE(s.state(), expected);
    QCOMPARE(s.w.edPressure->text(), QString("7.848"));
}

// A pasted NUL character: at either end it is a blank like any control
// character; inside a text it makes no number, and the report quotes the
// whole text with the visible symbol for NUL, not just the part before it.
void TestSimulationCalculation::nulInBoxText_data()
{
    // The object name of the box. findChild() looks it up and gives a null pointer for a name that
    // matches nothing, so it has to be spelled as in the window.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report");
    // Joined in as a QChar, because a QString made from a plain C string ends at the first NUL.
    const QChar nul(0);
    QTest::newRow("depth with a NUL inside") << "edDepth" << QString("1") + nul + "2"
                                             << QString("\"1\u24002\" is an invalid float.");
    QTest::newRow("density with NULs inside and after")
            << "edDensity" << QString("1") + nul + "5" + nul
            << QString("\"1\u24005\u2400\" is an invalid float.");
    QTest::newRow("depth with a NUL at its end reads")
            << "edDepth" << QString("2") + nul << QString();
    QTest::newRow("typed pressure with a NUL inside, unit switch")
            << "edPressure" << QString("3") + nul + "4"
            << QString("\"3\u24004\" is an invalid float.");
}

void TestSimulationCalculation::nulInBoxText()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, report);
    SimulationWindow s;
    s.calculate("1", "1");
    s.w.findChild<QLineEdit *>(box)->setText(text); // as a paste leaves it
    // The typed pressure is read when the unit changes, so those rows trigger the switch to atm in
    // place of a click on Calculate.
    if (box == "edPressure")
        s.w.mOptionsPressure2->trigger();
    else
        s.clickCalc();
    if (report.isEmpty()) {
        QVERIFY(s.boxes.empty());
        QCOMPARE(s.w.edDepth->text(), QString("2.00"));
        return;
    }
    QCOMPARE(s.boxes.size(), std::size_t {1});
    QVERIFY(s.boxes[0].errorReport);
    QCOMPARE(s.boxes[0].text, report);
    // For the pressure row this shows that the failed reading stopped the switch: the unit is
    // still hPa, not atm.
    QCOMPARE(s.w.sPUnit, std::string("hPa"));
}

// The boxes have no length limit: a long paste is read as it was pasted, to
// its last character, and the report quotes it whole. Qt's own limit of
// 32,767 characters would drop the "x" and read a number.
void TestSimulationCalculation::longPasteIsReadWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("depthShown");
    QTest::addColumn<QString>("pressure");
    // Exactly as many digits as Qt's default limit allows, so the "x" added to them is the first
    // character that would be cut off.
    const QString digits(32767, QLatin1Char('1'));
    QTest::newRow("density, 39,999 digits and x")
            << "edDensity" << QString(39999, QLatin1Char('1')) + "x"
            << "1.00"
            << "0.981";
    // The depth fails to read and is not rewritten, so the box still shows the whole pasted text.
    // In the density row above, the depth keeps its "1.00" from the first calculation.
    QTest::newRow("depth, 32,767 digits and x") << "edDepth" << digits + "x" << digits + "x"
                                                << "0.981";
    QTest::newRow("typed pressure, 39,999 digits and x, unit switch")
            << "edPressure" << QString(39999, QLatin1Char('1')) + "x"
            << "1.00" << QString(39999, QLatin1Char('1')) + "x";
    // A long text that is a number reads to its last digit.
    QTest::newRow("depth 2 with 40,000 zeros after the point")
            << "edDepth"
            << "2." + QString(40000, QLatin1Char('0')) << "2.00"
            << "1.962";
    // The last digit is far below what a double can tell from 1, so the results equal those for
    // depth 1. The row shows that a text of this length is accepted as a number.
    QTest::newRow("depth with its one 1 at the 40,000th decimal")
            << "edDepth"
            << "1." + QString(39999, QLatin1Char('0')) + "1"
            << "1.00"
            << "0.981";
}

void TestSimulationCalculation::longPasteIsReadWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, depthShown);
    QFETCH(QString, pressure);
    SimulationWindow s;
    s.calculate("1", "1");
    QCOMPARE(s.w.edPressure->text(), QString("0.981"));
    auto *edit = s.w.findChild<QLineEdit *>(box);
    s.paste(edit, text);
    // Compared before the text itself, so that a cut paste fails with two lengths instead of two
    // texts of up to 40,000 characters.
    QCOMPARE(edit->text().size(), text.size());
    QCOMPARE(edit->text(), text);
    if (box == "edPressure")
        s.w.mOptionsPressure2->trigger();
    else
        s.clickCalc();
    QCOMPARE(s.w.edDepth->text(), depthShown);
    QCOMPARE(s.w.edPressure->text(), pressure);
    // The closing "x" is what makes a text unreadable, so it decides which outcome the row
    // expects.
    if (text.endsWith(QLatin1Char('x'))) {
        QCOMPARE(s.boxes.size(), std::size_t {1});
        QVERIFY(s.boxes[0].errorReport);
        QCOMPARE(s.boxes[0].text, "\"" + text + "\" is an invalid float.");
        QCOMPARE(s.w.sPUnit, std::string("hPa"));
    } else {
        QVERIFY(s.boxes.empty());
    }
}

// In slider mode a density that is no number fails on every move, and the
// slider still moves: the depth box follows it, nothing else does.
void TestSimulationCalculation::sliderMoveWithBadDensity()
{
    SimulationWindow s;
    s.pick(sim::Custom);
    s.type(s.w.edDensity, "abc");
    QTest::keyClick(s.w.tbManometer, Qt::Key_PageDown);
    QTest::keyClick(s.w.tbManometer, Qt::Key_PageDown);
    // One report per key press: the first failure does not stop the second move from calculating
    // again.
    QCOMPARE(s.boxes.size(), std::size_t {2});
    for (const sim::RecordedBox &box : s.boxes) {
        QVERIFY(box.errorReport);
        QCOMPARE(box.text, QString("\"abc\" is an invalid float."));
    }
    QCOMPARE(s.w.tbManometer->value(), 20);
    QCOMPARE(s.w.edDepth->text(), QString("0.20"));
    // Neither value is stored: the density cannot be read, and rDepth stays 0 although the depth
    // box has moved on to "0.20".
    QCOMPARE(s.w.rDensity, 0.0);
    QCOMPARE(s.w.rDepth, 0.0);
    QCOMPARE(s.w.edPressure->text(), QString());
    QCOMPARE(s.w.imManometer->y(), 72);
}

// With "," as the decimal separator every box text the flow writes uses it,
// and typed texts are read with it.
void TestSimulationCalculation::commaSeparator_data()
{
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("depthShown");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("report");

    // 1.5 times 2.345 times 0.981 is 3.4506675, shown as "3,451". The shown depth is rounded to
    // "2,35" and takes no part in the product.
    QTest::newRow("comma decimals") << "1,5"
                                    << "2,345"
                                    << "2,35"
                                    << "3,451"
                                    << "";
    // The density fails first, so the depth stays "2" as typed and the pressure box stays empty,
    // since this window has had no earlier result.
    QTest::newRow("point decimals are no number") << "1.5"
                                                  << "2"
                                                  << "2"
                                                  << ""
                                                  << "\"1.5\" is an invalid float.";
}

void TestSimulationCalculation::commaSeparator()
{
    QFETCH(QString, density);
    QFETCH(QString, depth);
    QFETCH(QString, depthShown);
    QFETCH(QString, pressure);
    QFETCH(QString, report);

    // Set before the window is built, so that the texts it writes from the start use the comma
    // too.
    SetNumberSeparators(',', '.');
    // A failed QCOMPARE returns from the function at once. The guard restores the point even then,
    // so the comma does not carry over into later rows.
    const auto restore = qScopeGuard([] { SetNumberSeparators('.', ','); });
    SimulationWindow s;
    s.calculate(density, depth);
    QCOMPARE(s.w.edDepth->text(), depthShown);
    QCOMPARE(s.w.edPressure->text(), pressure);
    QCOMPARE(s.boxes.empty(), report.isEmpty());
    if (!report.isEmpty())
        QCOMPARE(s.boxes[0].text, report);
    // The reset writes the locale's zero as well.
    s.manualMode();
    // Going back to slider mode resets the depth, which until now held "2,35" or the unread "2".
    s.trigger(s.w.mOptionsTrackbar);
    QCOMPARE(s.w.edDepth->text(), QString("0,00"));
}

// The window is made of widgets, which need the QApplication this macro creates. The include after
// it brings in the moc code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TestSimulationCalculation)
#include "test_simulation_calculation.moc"
