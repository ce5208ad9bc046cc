// SPDX-License-Identifier: MIT
// What a screen reader is told without the pupil moving, and what it reads
// from the controls, through Qt's accessibility interfaces without a bus:
// the words announced with each new depth, pressure or liquid, in the order
// of the message boxes, and the notification that carries them; the keys
// that say something at once (Alt+M, F1, the list's focus); the liquid
// list's text; the boxes' texts as one attribute run each.
#include <QAccessible>
#include <QAccessibleTextInterface>

#include "lesson/message_boxes.h"
#include "access/spoken_results.h"
#include "window_fixture.h"

using sim::SimulationWindow;

namespace {

// What was said, and the boxes that opened, in order.
QStringList *heard = nullptr;

// A step of a table row: "slide 250", "pick Mercury" (by the liquid's name in
// the table), "unit atm", "decimals 2",
// "g 3", "water", "manual", "depth 0.5" or "density 0" (typed; "depth" alone
// empties the box), "calculate", "key Alt+M" (to whatever has the focus),
// "open" and "close" (the liquid list), and "listen", which forgets what was
// said so far.
void run(SimulationWindow &s, const QString &step)
{
    const QString verb = step.section(' ', 0, 0);
    const QString arg = step.section(' ', 1);
    if (verb == "key") {
        const QKeySequence sequence(arg);
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !focus->isVisible() || focus->window() != &s.w)
            focus = &s.w;
        QTest::keySequence(focus, sequence);
    } else if (verb == "open") {
        s.w.cobLiquids->showPopup();
        QTRY_VERIFY(s.w.cobLiquids->view()->isVisible());
    } else if (verb == "close") {
        QTest::keyClick(s.w.cobLiquids->view(), Qt::Key_Escape);
        QTRY_VERIFY(!s.w.cobLiquids->view()->isVisible());
    } else if (verb == "density")
        s.type(s.w.edDensity, arg);
    else if (verb == "slide")
        s.slide(arg.toInt());
    else if (verb == "pick")
        s.pick(liquidIndex(arg.toStdString()));
    else if (verb == "unit")
        s.trigger(arg == "atm" ? s.w.mOptionsPressure2 : s.w.mOptionsPressure3);
    else if (verb == "decimals")
        s.trigger(std::vector<QAction *> {s.w.mOptionsDecimals1, s.w.mOptionsDecimals2,
                                          s.w.mOptionsDecimals3}[arg.toInt() - 1]);
    else if (verb == "g")
        s.trigger(std::vector<QAction *> {s.w.mOptionsG1, s.w.mOptionsG2,
                                          s.w.mOptionsG3}[arg.toInt() - 1]);
    else if (verb == "water")
        s.trigger(s.w.mOptionsWater1);
    else if (verb == "manual")
        s.manualMode();
    else if (verb == "depth")
        s.type(s.w.edDepth, arg);
    else if (verb == "calculate")
        s.clickCalc();
    else if (verb == "listen")
        heard->clear();
    else
        QFAIL(qPrintable("no such step: " + step));
    // What a handler changed is said once it has run to its end.
    QCoreApplication::processEvents();
}

} // namespace

class TestWindowSpeech : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        heard = &m_heard;
        m_heard.clear();
        SpokenResults::setListener([](const QString &words) { *heard << words; });
    }
    void cleanup()
    {
        SpokenResults::setListener(nullptr);
        heard = nullptr;
    }

    void saidAtOnce_data();
    void saidAtOnce();
    void liquidListReadsItsChoice();
    void boxesReadWhole_data();
    void boxesReadWhole();

private:
    QStringList m_heard;
};

void TestWindowSpeech::saidAtOnce_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("said");

    QTest::newRow("a slider step")
            << QStringList {"slide 250"} << QStringList {"Depth 2.50 cm, pressure 2.452 hPa."};
    QTest::newRow("a pick at rest: the depth and pressure stay")
            << QStringList {"pick Mercury"} << QStringList {"Mercury, density 13.546 g/cm³."};
    QTest::newRow("a pick after a result: said once, with its reset")
            << QStringList {"slide 250", "listen", "pick Sea water"}
            << QStringList {"Sea water, density 1.026 g/cm³. Depth 0.00 cm, no pressure shown."};
    QTest::newRow("the unit") << QStringList {"slide 250", "listen", "unit atm"}
                              << QStringList {"Depth 2.50 cm, pressure 0.002 atm."};
    QTest::newRow("the decimals") << QStringList {"slide 250", "listen", "decimals 2"}
                                  << QStringList {"Depth 2.50 cm, pressure 2.45 hPa."};
    QTest::newRow("g, which applies from the next calculation: nothing new shown")
            << QStringList {"slide 250", "listen", "g 3"} << QStringList {};
    QTest::newRow("the water density, with water chosen")
            << QStringList {"slide 250", "listen", "water"}
            << QStringList {"Water, density 0.998 g/cm³. Depth 2.50 cm, pressure 2.448 hPa."};
    QTest::newRow("a command with no result shown says nothing")
            << QStringList {"unit atm", "decimals 1", "g 1"} << QStringList {};
    QTest::newRow("typing is no result; Calculate is")
            << QStringList {"manual", "listen", "depth 0.5"} << QStringList {};
    QTest::newRow("Calculate") << QStringList {"manual", "depth 0.5", "listen", "calculate"}
                               << QStringList {"Depth 0.50 cm, pressure 0.491 hPa."};
    QTest::newRow("Calculate again on the same values")
            << QStringList {"manual", "depth 0.5", "calculate", "listen", "calculate"}
            << QStringList {"Depth 0.50 cm, pressure 0.491 hPa."};
    QTest::newRow("over range: the pressure before the warning")
            << QStringList {"pick Mercury", "listen", "slide 100"}
            << QStringList {"Depth 1.00 cm, pressure 13.289 hPa.", "box: Manometer error"};
    QTest::newRow("a data error: the rewritten depth before the message")
            << QStringList {"manual", "listen", "depth 7", "calculate"}
            << QStringList {"Depth 7.00 cm.", "box: Data error"};
    // The pressure shown is 0.50 cm's: heard beside 7.00 cm it would read as
    // the pressure there.
    QTest::newRow("a data error after a result: the depth alone")
            << QStringList {"manual", "depth 0.5", "calculate", "listen", "depth 7", "calculate"}
            << QStringList {"Depth 7.00 cm.", "box: Data error"};
    QTest::newRow("a result after a data error has its pressure again")
            << QStringList {"manual", "depth 7", "calculate", "listen", "depth 0.5", "calculate"}
            << QStringList {"Depth 0.50 cm, pressure 0.491 hPa."};
    // Each data error, then a good Calculate: the error's "depth alone" is
    // for what it wrote back, and the result after it is said whole, even
    // where the error wrote nothing or the depth stays as it was.
    QTest::newRow("the depth missing, then a result")
            << QStringList {"manual", "depth", "calculate", "listen", "depth 2", "calculate"}
            << QStringList {"Depth 2.00 cm, pressure 1.962 hPa."};
    QTest::newRow("the density missing, then a result at the same depth")
            << QStringList {"pick --Custom--", "manual", "depth 0.5", "calculate", "density",
                            "calculate",       "listen", "density 1", "calculate"}
            << QStringList {"Depth 0.50 cm, pressure 0.491 hPa."};
    QTest::newRow("a density of zero, then a result at the same depth")
            << QStringList {"pick --Custom--", "manual", "depth 0.5", "calculate", "density 0",
                            "calculate",       "listen", "density 1", "calculate"}
            << QStringList {"Depth 0.50 cm, pressure 0.491 hPa."};
    QTest::newRow("a data error that writes nothing back says nothing before its box")
            << QStringList {"manual", "depth 0.5", "calculate", "depth", "listen", "calculate"}
            << QStringList {"box: Data error"};
    // The keys that say something at once.
    QTest::newRow("Alt+M at rest: the drawing's words")
            << QStringList {"key Alt+M"}
            << QStringList {"The manometer's probe hangs above the liquid. "
                            "The levels in the U-tube stand at the zero line."};
    QTest::newRow("Alt+M after a move")
            << QStringList {"slide 250", "listen", "key Alt+M"}
            << QStringList {"The manometer's probe is 2.50 cm below the liquid surface. "
                            "The U-tube shows 2.452 hPa: its left level is pushed below the "
                            "zero line, its right level rises above it."};
    QTest::newRow("F1: the box of keys") << QStringList {"key F1"} << QStringList {"box: Keys"};
    // The list says its liquid on focus; the density goes with it.
    QTest::newRow("Alt+L: the liquid with its density")
            << QStringList {"key Alt+L"} << QStringList {"Water, density 1 g/cm³."};
    QTest::newRow("Alt+L again after a pick by Down")
            << QStringList {"key Alt+L", "key Down", "key Alt+D", "listen", "key Alt+L"}
            << QStringList {"Sea water, density 1.026 g/cm³."};
    QTest::newRow("the list opened and closed again: nothing new")
            << QStringList {"key Alt+L", "listen", "open", "close"} << QStringList {};
    QTest::newRow("slider mode again: back to rest")
            << QStringList {"slide 250", "manual", "listen", "manual"} << QStringList {};
}

void TestWindowSpeech::saidAtOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, said);

    SimulationWindow s;
    MessageBoxes::setInterceptor(
            [](const MessageBoxes::Shown &box) { *heard << "box: " + box.caption; });
    for (const QString &step : steps)
        run(s, step);
    QCOMPARE(m_heard, said);
}

void TestWindowSpeech::liquidListReadsItsChoice()
{
    SimulationWindow s;
    s.pick(sim::Mercury);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(s.w.cobLiquids);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QCOMPARE(list->text(QAccessible::Name), QString("Mercury"));
    QAccessibleTextInterface *text = list->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 7);
    QCOMPARE(text->text(0, -1), QString("Mercury"));
    QCOMPARE(text->text(0, 3), QString("Mer"));
    int start = -1;
    int end = -1;
    text->attributes(3, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 7);
    // Everything else is Qt's own: the popup list as the one child, and its
    // actions.
    QCOMPARE(list->childCount(), 1);
    QCOMPARE(list->child(0), QAccessible::queryAccessibleInterface(s.w.cobLiquids->view()));
    QCOMPARE(list->child(0)->parent(), list);
    QVERIFY(list->actionInterface());
    QVERIFY(list->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::showMenuAction()));
    s.pick(sim::SeaWater);
    QCOMPARE(text->text(0, -1), QString("Sea water"));
}

void TestWindowSpeech::boxesReadWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");

    QTest::newRow("pressure 0.02") << "edPressure"
                                   << "0.02";
    QTest::newRow("density 0.655") << "edDensity"
                                   << "0.655";
    QTest::newRow("depth 7.00") << "edDepth"
                                << "7.00";
    QTest::newRow("an empty box") << "edPressure"
                                  << "";
}

void TestWindowSpeech::boxesReadWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, text);

    SimulationWindow s;
    auto *edit = s.w.findChild<QLineEdit *>(box);
    QVERIFY(edit);
    TfDepthgauge::setBoxText(edit, text);
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface *read = control->textInterface();
    QVERIFY(read);
    QVERIFY(control->editableTextInterface());
    QCOMPARE(read->characterCount(), int(text.size()));
    QCOMPARE(read->text(0, read->characterCount()), text);
    // One run over the whole text at every offset: a screen reader that joins
    // runs ends at the text's end, not at its last character.
    for (int offset = 0; offset <= text.size(); ++offset) {
        int start = -1;
        int end = -1;
        QCOMPARE(read->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
    }
    // Qt's own reading by words and lines is kept.
    int start = -1;
    int end = -1;
    QCOMPARE(read->textAtOffset(0, QAccessible::LineBoundary, &start, &end), text);
}

QTEST_MAIN(TestWindowSpeech)
#include "test_window_speech.moc"
