// SPDX-License-Identifier: MIT
// The menu commands on the real window, chosen through their actions: g,
// unit, decimals, water density, the two input modes, About and Exit.
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include "window_fixture.h"

using sim::SimulationWindow;

namespace {

QAction *menuItem(const SimulationWindow &s, const QString &name)
{
    QAction *item = s.w.findChild<QAction *>(name);
    if (!item)
        qFatal("no menu item %s", qPrintable(name));
    return item;
}

QAction *unitItem(const SimulationWindow &s, const QString &unit)
{
    if (unit == "hPa")
        return s.w.mOptionsPressure1;
    if (unit == "atm")
        return s.w.mOptionsPressure2;
    if (unit == "mm Hg")
        return s.w.mOptionsPressure3;
    qFatal("no unit %s", qPrintable(unit));
}

// The checked items among the option items, by name.
QStringList checked(const SimulationWindow &s)
{
    QStringList names;
    for (QAction *item : s.optionItems())
        if (item->isChecked())
            names << item->objectName();
    return names;
}

// What a real modal box showed before the timer pressed its OK button.
struct SeenBox
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
};

// Reads the next box once it is up, and presses OK.
void closeNextBox(SeenBox *seen)
{
    sim::whenBoxOpens([seen](QMessageBox *box) {
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->modal = box->isModal();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

} // namespace

class TestSimulationMenu : public QObject
{
    Q_OBJECT

private slots:
    void gCommands_data();
    void gCommands();
    void unitChains_data();
    void unitChains();
    void unitOfTypedText_data();
    void unitOfTypedText();
    void unitRejectsWhatItCannotConvert_data();
    void unitRejectsWhatItCannotConvert();
    void decimals_data();
    void decimals();
    void decimalsRefreshReportsBadInput();
    void decimalsInManualModeUseTheTypedDepth();
    void waterDensity_data();
    void waterDensity();
    void toManualMode();
    void backToSliderMode_data();
    void backToSliderMode();
    void backToSliderModeWithBadDensity_data();
    void backToSliderModeWithBadDensity();
    void about();
    void realBoxes_data();
    void realBoxes();
    void exitCloses();
};

// A g command changes rG and the marks only; the next move uses the new g.
void TestSimulationMenu::gCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<double>("g");
    QTest::addColumn<QString>("next"); // pressure after the next move, to 5 cm

    QTest::newRow("9.80") << "mOptionsG1" << 9.8 << "4.9";
    QTest::newRow("9.81 again") << "mOptionsG2" << 9.81 << "4.905";
    QTest::newRow("10.00") << "mOptionsG3" << 10.0 << "5";
}

void TestSimulationMenu::gCommands()
{
    QFETCH(QString, item);
    QFETCH(double, g);
    QFETCH(QString, next);

    SimulationWindow s;
    s.slide(499);
    sim::WindowState expected = s.state();
    s.trigger(menuItem(s, item));

    expected.rG = g;
    expected.marks = s.state().marks;
    QCOMPARE(s.state(), expected); // the shown pressure stays as it was
    QCOMPARE(checked(s),
             (QStringList {item, "mOptionsPressure1", "mOptionsDecimals3", "mOptionsWater1",
                           "mOptionsTrackbar"}));
    s.slide(500);
    QCOMPARE(s.w.edPressure->text(), next);
}

// Unit switches after a slider result: each step's text, and no drift however
// often the unit goes back and forth.
void TestSimulationMenu::unitChains_data()
{
    QTest::addColumn<QString>("g");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("first");

    QTest::newRow("g 10, 5 cm: atm and back gives 5 again")
            << "mOptionsG3"
            << "mOptionsDecimals3" << QStringList {"atm", "hPa"} << QStringList {"0.005", "5"}
            << "5";
    QTest::newRow("back and forth three times")
            << "mOptionsG3"
            << "mOptionsDecimals3" << QStringList {"atm", "hPa", "atm", "hPa", "mm Hg", "hPa"}
            << QStringList {"0.005", "5", "0.005", "5", "3.751", "5"} << "5";
    QTest::newRow("through mm Hg and atm")
            << "mOptionsG2"
            << "mOptionsDecimals3" << QStringList {"mm Hg", "atm", "hPa"}
            << QStringList {"3.68", "0.005", "4.905"} << "4.905";
    QTest::newRow("2 decimals: atm in exponent form")
            << "mOptionsG2"
            << "mOptionsDecimals2" << QStringList {"atm", "mm Hg", "hPa"}
            << QStringList {"4.8E-3", "3.68", "4.9"} << "4.9";
    QTest::newRow("the unit already chosen writes the value again")
            << "mOptionsG2"
            << "mOptionsDecimals3" << QStringList {"hPa"} << QStringList {"4.905"} << "4.905";
}

void TestSimulationMenu::unitChains()
{
    QFETCH(QString, g);
    QFETCH(QString, decimals);
    QFETCH(QStringList, units);
    QFETCH(QStringList, texts);
    QFETCH(QString, first);

    SimulationWindow s;
    s.trigger(menuItem(s, g));
    s.trigger(menuItem(s, decimals));
    s.slide(500);
    QCOMPARE(s.w.edPressure->text(), first);
    const double hPa = s.w.rPressure;
    const sim::WindowState display = s.state();

    for (qsizetype i = 0; i < units.size(); ++i) {
        s.trigger(unitItem(s, units[i]));
        QCOMPARE(s.w.edPressure->text(), texts[i]);
        QCOMPARE(s.w.laUPressure->text(), units[i]);
        QCOMPARE(QString::fromStdString(s.w.sPUnit), units[i]);
        QCOMPARE(checked(s),
                 (QStringList {g, unitItem(s, units[i])->objectName(), decimals, "mOptionsWater1",
                               "mOptionsTrackbar"}));
        QCOMPARE(s.w.rPressure, hPa); // always the calculation's hPa
    }
    // The label grows with its caption and stays where it is.
    QCOMPARE(s.w.laUPressure->pos(), QPoint(814, 358));
    QCOMPARE(s.w.shDown->geometry(), display.down);
    QCOMPARE(s.w.imManometer->y(), display.pictureTop);
    QVERIFY(s.boxes.empty());
}

// Text the user typed into the pressure box is converted as it stands, in
// the label's unit; an empty box changes only the unit.
void TestSimulationMenu::unitOfTypedText_data()
{
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("texts");

    const QString three = "mOptionsDecimals3";
    QTest::newRow("1013 hPa typed is 1 atm")
            << three << "1013" << QStringList {"atm"} << QStringList {"1"};
    QTest::newRow("blanks around the number")
            << three << " 1013 " << QStringList {"atm"} << QStringList {"1"};
    QTest::newRow("typed 4.9, then the program's own value goes back")
            << three << "4.9" << QStringList {"atm", "hPa"} << QStringList {"0.005", "4.9"};
    QTest::newRow("typed tie survives a round trip through both units")
            << "mOptionsDecimals2"
            << "4.905" << QStringList {"atm", "mm Hg", "hPa"}
            << QStringList {"4.8E-3", "3.68", "4.9"};
    QTest::newRow("typed text rounded when written back")
            << three << "5.0004" << QStringList {"hPa"} << QStringList {"5"};
    QTest::newRow("760 hPa typed to mm Hg")
            << three << "760" << QStringList {"mm Hg"} << QStringList {"570.188"};
    QTest::newRow("empty box: only the unit changes")
            << three << "" << QStringList {"mm Hg", "atm"} << QStringList {"", ""};
}

void TestSimulationMenu::unitOfTypedText()
{
    QFETCH(QString, decimals);
    QFETCH(QString, typed);
    QFETCH(QStringList, units);
    QFETCH(QStringList, texts);

    SimulationWindow s;
    s.trigger(menuItem(s, decimals));
    s.slide(500);
    s.type(s.w.edPressure, typed);
    for (qsizetype i = 0; i < units.size(); ++i) {
        s.trigger(unitItem(s, units[i]));
        QCOMPARE(s.w.edPressure->text(), texts[i]);
        QCOMPARE(s.w.laUPressure->text(), units[i]);
    }
    QVERIFY(s.boxes.empty());
    // The next calculation writes in the unit chosen last.
    s.trigger(s.w.mOptionsDecimals3);
    s.slide(250);
    const QString after = units.back() == "hPa" ? "2.452"
            : units.back() == "atm"             ? "0.002"
                                                : "1.84";
    QCOMPARE(s.w.edPressure->text(), after);
}

// Text in the pressure box that cannot be converted is rejected before the
// unit changes: the error report shows why, and the marks, sPUnit and the
// label still agree on the old unit.
void TestSimulationMenu::unitRejectsWhatItCannotConvert_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("report");

    QTest::newRow("abc to atm") << "abc"
                                << "atm"
                                << "\"abc\" is an invalid float.";
    QTest::newRow("a unit typed along to mm Hg") << "5 hPa"
                                                 << "mm Hg"
                                                 << "\"5 hPa\" is an invalid float.";
    QTest::newRow("no number, same unit") << "x"
                                          << "hPa"
                                          << "\"x\" is an invalid float.";
    QTest::newRow("a value too large to round") << "1e19"
                                                << "mm Hg"
                                                << "Invalid floating point operation.";
}

void TestSimulationMenu::unitRejectsWhatItCannotConvert()
{
    QFETCH(QString, typed);
    QFETCH(QString, unit);
    QFETCH(QString, report);

    SimulationWindow s;
    s.slide(500);
    s.type(s.w.edPressure, typed);
    const sim::WindowState before = s.state();
    s.trigger(unitItem(s, unit));

    QCOMPARE(s.boxes.size(), std::size_t {1});
    QVERIFY(s.boxes[0].errorReport);
    QCOMPARE(s.boxes[0].text, report);
    QCOMPARE(s.state(), before);
    QCOMPARE(s.w.laUPressure->text(), QString("hPa"));
    QCOMPARE(s.w.sPUnit, std::string("hPa"));
    QVERIFY(s.w.mOptionsPressure1->isChecked());
}

// Decimals refresh a shown result in the checked unit and leave the
// manometer alone; with no result shown they only change the setting.
void TestSimulationMenu::decimals_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("2 decimals: 4.905 ties to 4.9")
            << "hPa" << 500 << "mOptionsDecimals2" << 2 << "4.9";
    QTest::newRow("1 decimal") << "hPa" << 500 << "mOptionsDecimals1" << 1 << "4.9";
    QTest::newRow("2.4525 at 2 decimals") << "hPa" << 250 << "mOptionsDecimals2" << 2 << "2.45";
    QTest::newRow("in atm at 1 decimal: two significant digits")
            << "atm" << 500 << "mOptionsDecimals1" << 1 << "4.8E-3";
    QTest::newRow("in mm Hg at 1 decimal") << "mm Hg" << 500 << "mOptionsDecimals1" << 1 << "3.7";
    QTest::newRow("no result shown") << "hPa" << 0 << "mOptionsDecimals1" << 1 << "";
}

void TestSimulationMenu::decimals()
{
    QFETCH(QString, unit);
    QFETCH(int, position);
    QFETCH(QString, item);
    QFETCH(int, decimals);
    QFETCH(QString, text);

    SimulationWindow s;
    s.trigger(unitItem(s, unit));
    s.slide(position);
    sim::WindowState expected = s.state();
    s.trigger(menuItem(s, item));

    expected.pressure = text;
    expected.iDecimals = decimals;
    expected.marks = s.state().marks;
    QCOMPARE(s.state(), expected); // the manometer and rPressure unchanged too
    QCOMPARE(checked(s),
             (QStringList {"mOptionsG2", unitItem(s, unit)->objectName(), item, "mOptionsWater1",
                           "mOptionsTrackbar"}));
    QVERIFY(s.boxes.empty());
}

// A refresh reads the boxes as they are now: a custom density made invalid
// since the result was shown is reported; the setting holds, the text stays.
void TestSimulationMenu::decimalsRefreshReportsBadInput()
{
    SimulationWindow s;
    s.pick(sim::Custom);
    s.type(s.w.edDensity, "2");
    s.slide(100);
    QCOMPARE(s.w.edPressure->text(), QString("1.962"));
    s.type(s.w.edDensity, "0");
    s.trigger(s.w.mOptionsDecimals1);

    QCOMPARE(s.boxes.size(), std::size_t {1});
    QCOMPARE(s.boxes[0].caption, QString("Data error"));
    QCOMPARE(s.boxes[0].text, QString("Density cannot be negative or zero!"));
    QCOMPARE(s.boxes[0].focus, QString("edDensity"));
    QCOMPARE(s.w.iDecimals, 1);
    QCOMPARE(s.w.edPressure->text(), QString("1.962"));
    QCOMPARE(s.w.rDensity, 0.0);
}

// In manual mode a depth typed but not yet calculated is what a refresh
// uses, rewritten with two decimals; the manometer still shows the old depth.
void TestSimulationMenu::decimalsInManualModeUseTheTypedDepth()
{
    SimulationWindow s;
    s.manualMode();
    s.type(s.w.edDepth, "2");
    s.clickCalc();
    QCOMPARE(s.w.imManometer->y(), 178);
    const QRect bar = s.w.shDown->geometry();
    s.type(s.w.edDepth, "3.456");
    s.trigger(s.w.mOptionsDecimals2);

    QCOMPARE(s.w.edDepth->text(), QString("3.46"));
    QCOMPARE(s.w.rDepth, 3.456);
    QCOMPARE(s.w.edPressure->text(), QString("3.39"));
    QCOMPARE(s.w.imManometer->y(), 178);
    QCOMPARE(s.w.shDown->geometry(), bar);
}

// The water option: the mark and rWaterDensity flip; only "Water" shows the
// new density; a shown result is refreshed without redrawing the bars.
void TestSimulationMenu::waterDensity_data()
{
    QTest::addColumn<int>("liquid");
    QTest::addColumn<QString>("typed"); // custom density, when not empty
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("pressure"); // after the option is switched off
    QTest::addColumn<QString>("densityBack");
    QTest::addColumn<QString>("pressureBack"); // after it is switched on again

    QTest::newRow("Water shows 0.998") << int(sim::Water) << ""
                                       << "0.998"
                                       << "0.881"
                                       << "1"
                                       << "0.883";
    QTest::newRow("Mercury keeps its density") << int(sim::Mercury) << ""
                                               << "13.546"
                                               << "11.96"
                                               << "13.546"
                                               << "11.96";
    QTest::newRow("a typed density is not replaced") << int(sim::Custom) << "2"
                                                     << "2"
                                                     << "1.766"
                                                     << "2"
                                                     << "1.766";
}

void TestSimulationMenu::waterDensity()
{
    QFETCH(int, liquid);
    QFETCH(QString, typed);
    QFETCH(QString, density);
    QFETCH(QString, pressure);
    QFETCH(QString, densityBack);
    QFETCH(QString, pressureBack);

    SimulationWindow s;
    s.pick(liquid);
    if (!typed.isEmpty())
        s.type(s.w.edDensity, typed);
    s.slide(90);
    const QRect bar = s.w.shDown->geometry();

    s.trigger(s.w.mOptionsWater1);
    QVERIFY(!s.w.mOptionsWater1->isChecked());
    QCOMPARE(s.w.mOptionsWater1->text(), QString("Water density = 1"));
    QCOMPARE(s.w.rWaterDensity, 0.998);
    QCOMPARE(s.w.edDensity->text(), density);
    QCOMPARE(s.w.edPressure->text(), pressure);
    QCOMPARE(s.w.shDown->geometry(), bar);

    s.trigger(s.w.mOptionsWater1);
    QVERIFY(s.w.mOptionsWater1->isChecked());
    QCOMPARE(s.w.rWaterDensity, 1.0);
    QCOMPARE(s.w.edDensity->text(), densityBack);
    QCOMPARE(s.w.edPressure->text(), pressureBack);
    QVERIFY(s.boxes.empty());

    // The setting reaches "Water" at its next pick.
    s.trigger(s.w.mOptionsWater1);
    s.pick(sim::Water);
    QCOMPARE(s.w.edDensity->text(), QString("0.998"));
}

// Manual mode keeps what is on screen and opens the depth box.
void TestSimulationMenu::toManualMode()
{
    SimulationWindow s;
    s.slide(250);
    const sim::WindowState before = s.state();
    s.trigger(s.w.mOptionsTrackbar);

    QVERIFY(!s.w.mOptionsTrackbar->isChecked());
    QVERIFY(s.w.laDepth->isHidden());
    QVERIFY(s.w.tbManometer->isHidden());
    QVERIFY(!s.w.btCalc->isHidden());
    QVERIFY(!s.w.edDepth->isReadOnly());
    QCOMPARE(s.w.edDepth->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(s.w.edDepth->palette().color(QPalette::Base),
             QApplication::palette(s.w.edDepth).color(QPalette::Base));
    sim::WindowState expected = before;
    expected.sliderMode = false;
    expected.marks = s.state().marks;
    QCOMPARE(s.state(), expected);
    QCOMPARE(s.w.tbManometer->value(), 250);
    QVERIFY(s.boxes.empty());
}

// Back to slider mode always ends at rest with the slider at 0; a slider left
// away from 0 is handled once on the way.
void TestSimulationMenu::backToSliderMode_data()
{
    QTest::addColumn<int>("position");      // where manual mode found the slider
    QTest::addColumn<QStringList>("trace"); // texts the pressure box took on the way back

    QTest::newRow("slider left at 0") << 0 << QStringList {""};
    QTest::newRow("slider left at 2.50 cm: handled once") << 250 << QStringList {"0", ""};
}

void TestSimulationMenu::backToSliderMode()
{
    QFETCH(int, position);
    QFETCH(QStringList, trace);

    SimulationWindow s;
    s.slide(position);
    s.manualMode();
    s.type(s.w.edDepth, "3");
    s.clickCalc();
    QCOMPARE(s.w.edPressure->text(), QString("2.943"));
    QSignalSpy texts(s.w.edPressure, &QLineEdit::textChanged);
    s.trigger(s.w.mOptionsTrackbar);

    QStringList seen;
    for (const QList<QVariant> &call : texts)
        seen << call.at(0).toString();
    QCOMPARE(seen, trace);
    QVERIFY(s.w.mOptionsTrackbar->isChecked());
    QVERIFY(!s.w.laDepth->isHidden());
    QVERIFY(!s.w.tbManometer->isHidden());
    QVERIFY(s.w.btCalc->isHidden());
    QVERIFY(s.w.edDepth->isReadOnly());
    QCOMPARE(s.w.edDepth->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(s.w.edDepth->palette().color(QPalette::Base), QColor(0xFF, 0xFB, 0xF0));
    QCOMPARE(s.w.tbManometer->value(), 0);
    QCOMPARE(s.w.edDepth->text(), QString("0.00"));
    QCOMPARE(s.w.edPressure->text(), QString());
    QCOMPARE(s.w.imManometer->y(), 72);
    QVERIFY(s.w.shDown->isHidden());
    QVERIFY(s.w.shUp->isHidden());
    QCOMPARE(s.w.rDepth, position == 0 ? 3.0 : 0.0);
    QVERIFY(s.boxes.empty());
}

// The slider handling on the way back checks a typed custom density: a bad
// one is reported and the reset completes; one that is no number ends the
// reset after the picture and slider went back, with the old result and bars
// still on screen.
void TestSimulationMenu::backToSliderModeWithBadDensity_data()
{
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("report");
    QTest::addColumn<QString>("pressure");

    QTest::newRow("zero density") << "0"
                                  << "Density cannot be negative or zero!" << false << "";
    QTest::newRow("missing density") << ""
                                     << "Density value is missing!" << false << "";
    QTest::newRow("no number") << "1,5"
                               << "\"1,5\" is an invalid float." << true << "0.981";
}

void TestSimulationMenu::backToSliderModeWithBadDensity()
{
    QFETCH(QString, density);
    QFETCH(QString, text);
    QFETCH(bool, report);
    QFETCH(QString, pressure);

    SimulationWindow s;
    s.pick(sim::Custom);
    s.type(s.w.edDensity, "1");
    s.slide(100);
    s.manualMode();
    s.type(s.w.edDensity, density);
    s.trigger(s.w.mOptionsTrackbar);

    QCOMPARE(s.boxes.size(), std::size_t {1});
    QCOMPARE(s.boxes[0].errorReport, report);
    QCOMPARE(s.boxes[0].text, text);
    QVERIFY(s.w.mOptionsTrackbar->isChecked());
    QVERIFY(s.w.btCalc->isHidden());
    QVERIFY(s.w.edDepth->isReadOnly());
    QCOMPARE(s.w.tbManometer->value(), 0);
    QCOMPARE(s.w.imManometer->y(), 72);
    QCOMPARE(s.w.edDepth->text(), QString("0.00"));
    QCOMPARE(s.w.edPressure->text(), pressure);
    QCOMPARE(s.w.shDown->isHidden(), pressure.isEmpty());
}

void TestSimulationMenu::about()
{
    SimulationWindow s;
    s.slide(250);
    const sim::WindowState before = s.state();
    s.trigger(s.w.mHelpAbout);

    QCOMPARE(s.boxes.size(), std::size_t {1});
    QCOMPARE(s.boxes[0].caption, QString("About \"Depthgauge\""));
    QCOMPARE(s.boxes[0].kind, MessageBoxes::Kind::Information);
    const QStringList lines = s.boxes[0].text.split("\r\n");
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QString("Physics simulation:"));
    QCOMPARE(lines[1], QString("Hydrostatic pressure in liquids."));
    QCOMPARE(lines[2], QString());
    QVERIFY2(lines[3].contains("1.0") && lines[3].contains("January 2023"), qPrintable(lines[3]));
    QCOMPARE(s.state(), before);
}

// Real modal boxes, closed by pressing their OK button: caption, text, icon,
// the one button, and where the focus stands once the box is gone.
void TestSimulationMenu::realBoxes_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("focus");

    QTest::newRow("About") << "about"
                           << "About \"Depthgauge\""
                           << "Physics simulation:\r\nHydrostatic pressure in "
                              "liquids.\r\n\r\nVersion 1.0, January 2023"
                           << int(QMessageBox::Information) << "";
    QTest::newRow("missing density")
            << "density"
            << "Data error"
            << "Density value is missing!" << int(QMessageBox::Critical) << "edDensity";
    QTest::newRow("depth too deep")
            << "depth"
            << "Data error"
            << "Depth cannot exceed 5 cm!" << int(QMessageBox::Critical) << "edDepth";
    QTest::newRow("over range") << "range"
                                << "Manometer error"
                                << "Manometer cannot measure this pressure!"
                                << int(QMessageBox::Warning) << "";
}

void TestSimulationMenu::realBoxes()
{
    QFETCH(QString, scenario);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(QString, focus);

    SimulationWindow s;
    QVERIFY(s.active);
    if (scenario == "density" || scenario == "depth") {
        s.pick(sim::Custom);
        s.manualMode();
        s.type(s.w.edDensity, scenario == "density" ? "" : "1");
        s.type(s.w.edDepth, "6");
    } else if (scenario == "range") {
        s.pick(sim::Mercury);
    }
    MessageBoxes::setInterceptor(nullptr);

    SeenBox seen;
    closeNextBox(&seen);
    if (scenario == "about")
        s.trigger(s.w.mHelpAbout);
    else if (scenario == "range")
        s.slide(200);
    else
        s.clickCalc();

    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(seen.modal);
    QVERIFY(!QApplication::activeModalWidget());
    if (!focus.isEmpty()) {
        // The box went back to the window; once the window is active again the
        // keyboard is in the box that the message named.
        QCOMPARE(sim::focusName(&s.w), focus);
        s.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.w));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }
}

// Exit is the ordinary close: the window goes, and with it the last window
// of the application, which ends the event loop. The loop is run for real;
// should the window stay open, the check queued behind the command ends the
// loop with a failure code instead of leaving it running.
void TestSimulationMenu::exitCloses()
{
    SimulationWindow s;
    QTimer::singleShot(0, &s.w, [&s] {
        s.trigger(s.w.mFileExit);
        QTimer::singleShot(0, qApp, [&s] {
            if (s.w.isVisible())
                QCoreApplication::exit(1);
        });
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!s.w.isVisible());
    QVERIFY(s.boxes.empty());
}

QTEST_MAIN(TestSimulationMenu)
#include "test_simulation_menu.moc"
