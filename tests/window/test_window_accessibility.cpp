// What assistive technology gets from the window through Qt's accessibility
// interfaces, without a bus: the drawing's words in every state of the
// display and the events that announce them, the drawn controls as named
// pictures, the liquid list's items that pick a liquid when activated, and
// the rule that a client does only what a user could do at that moment.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>

#include <cmath>
#include <limits>

#include "window_fixture.h"

using sim::SimulationWindow;

namespace {

const QString kRest = "The manometer's probe hangs above the liquid. "
                      "The levels in the U-tube stand at the zero line.";

QAccessibleInterface *entry(const SimulationWindow &s, int row)
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(s.w.cobLiquids->view());
    return list ? list->child(row) : nullptr;
}

// A client's press of a control or menu item, as it comes over the bus.
void pressFromBus(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void slideFromBus(QSlider *slider, const QVariant &value)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(slider);
    QVERIFY(iface && iface->valueInterface());
    iface->valueInterface()->setCurrentValue(value);
}

// Lets every queued command of the client run, or be dropped.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A modal box over the window, shown as the program shows one: while it is
// up, the window takes no input.
struct OpenModalBox
{
    explicit OpenModalBox(QWidget *window)
        : box(QMessageBox::Information, "Open", "A box is open.", QMessageBox::Ok, window)
    {
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
    }
    QMessageBox box;
};

} // namespace

class TestWindowAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void drawingWords_data();
    void drawingWords();
    void drawingWordsFollowUnitAndDecimals();
    void drawingChangesBeforeTheWarning();
    void drawingIsOnePictureWithParts();
    void sliderValueMovesAfterTheCall();
    void sliderValueInCentimetres_data();
    void sliderValueInCentimetres();
    void entryActionPicks_data();
    void entryActionPicks();
    void entryPickRunsTheHandlerOnce();
    void programChangeOfIndexRunsNothing();
    void entriesOfTheList();
    void oneEntryFocusedInTheOpenList();
    void menuItems();
    void menuCommandsRunAfterTheCall();
    void sliderValueStopsAtTheEnds_data();
    void sliderValueStopsAtTheEnds();
    void nothingBehindAnOpenBox();
    void commandQueuedBeforeABoxIsDropped();
    void readOnlyBoxesRefuseText_data();
    void readOnlyBoxesRefuseText();
    void hiddenOrDisabledControlsRefuse();
    void hiddenOrDisabledBoxesRefuse_data();
    void hiddenOrDisabledBoxesRefuse();
    void disabledMenuStaysClosed();
    void selectionFromTheBus_data();
    void selectionFromTheBus();
};

void TestWindowAccessibility::drawingWords_data()
{
    QTest::addColumn<int>("liquid");
    QTest::addColumn<QString>("unit"); // the unit item chosen first, by its caption
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("words");

    const auto measuring = [](const char *depth, const char *pressure) {
        return QStringLiteral("The manometer's probe is %1 cm below the liquid surface. The "
                              "U-tube shows %2: its left level is pushed below the zero line, "
                              "its right level rises above it.")
                .arg(QLatin1String(depth), QLatin1String(pressure));
    };
    QTest::newRow("start") << int(sim::Water) << "hPa" << 3 << 0 << kRest;
    QTest::newRow("water 2.50 cm")
            << int(sim::Water) << "hPa" << 3 << 250 << measuring("2.50", "2.452 hPa");
    QTest::newRow("water 5 cm") << int(sim::Water) << "hPa" << 3 << 500
                                << measuring("5.00", "4.905 hPa");
    // The pressure in the unit and to the decimals of the pressure box.
    QTest::newRow("water 2.50 cm in atm")
            << int(sim::Water) << "atm" << 3 << 250 << measuring("2.50", "0.002 atm");
    QTest::newRow("water 2.50 cm in mm Hg, 1 decimal")
            << int(sim::Water) << "mm Hg" << 1 << 250 << measuring("2.50", "1.8 mm Hg");
    // 0.00981 hPa: bars of 0 (0.0618 rounded); mercury, 0.133 hPa: bars of 1.
    QTest::newRow("water 0.01 cm") << int(sim::Water) << "hPa" << 3 << 1
                                   << "The manometer's probe is 0.01 cm below the liquid surface. "
                                      "The U-tube shows 0.01 hPa, too little to move its levels "
                                      "from the zero line.";
    QTest::newRow("mercury 0.01 cm")
            << int(sim::Mercury) << "hPa" << 3 << 1 << measuring("0.01", "0.133 hPa");
    QTest::newRow("mercury 0.97 cm, 12.89 hPa")
            << int(sim::Mercury) << "hPa" << 3 << 97 << measuring("0.97", "12.89 hPa");
    QTest::newRow("mercury 0.98 cm, over range")
            << int(sim::Mercury) << "hPa" << 3 << 98
            << "The manometer's probe is 0.98 cm below the liquid surface. The pressure is "
               "beyond the manometer's range: the levels in the U-tube are not shown.";
}

void TestWindowAccessibility::drawingWords()
{
    QFETCH(int, liquid);
    QFETCH(QString, unit);
    QFETCH(int, decimals);
    QFETCH(int, position);
    QFETCH(QString, words);

    SimulationWindow s;
    for (QAction *item : {s.w.mOptionsPressure1, s.w.mOptionsPressure2, s.w.mOptionsPressure3}) {
        if (item->text() == unit)
            s.trigger(item);
    }
    s.trigger(std::vector<QAction *> {s.w.mOptionsDecimals1, s.w.mOptionsDecimals2,
                                      s.w.mOptionsDecimals3}[decimals - 1]);
    if (liquid != s.w.cobLiquids->currentIndex())
        s.pick(liquid);
    s.slide(position);
    QCOMPARE(s.w.Shape1->accessibleDescription(), words);
    QAccessibleInterface *drawing = QAccessible::queryAccessibleInterface(s.w.Shape1);
    QVERIFY(drawing);
    QCOMPARE(drawing->text(QAccessible::Description), words);
    QCOMPARE(drawing->text(QAccessible::Name), QString("Container and manometer"));
    // The words give the pressure exactly as the box beside it does.
    if (s.w.shDown->isVisible())
        QVERIFY(words.contains(s.w.edPressure->text() + ' ' + s.w.laUPressure->text()));

    // Every way back to rest says so: a pick, or the slider at 0.
    s.slide(0);
    QCOMPARE(s.w.Shape1->accessibleDescription(), kRest);
}

void TestWindowAccessibility::drawingWordsFollowUnitAndDecimals()
{
    // The picture keeps the pressure it was drawn for; its words follow the
    // unit and decimals the pupil chooses, as the box does.
    SimulationWindow s;
    s.slide(250);
    const QString depth = "The manometer's probe is 2.50 cm below the liquid surface. ";
    const QString levels = ": its left level is pushed below the zero line, its right level "
                           "rises above it.";
    s.trigger(s.w.mOptionsPressure3);
    QCOMPARE(s.w.Shape1->accessibleDescription(), depth + "The U-tube shows 1.84 mm Hg" + levels);
    s.trigger(s.w.mOptionsDecimals1);
    QCOMPARE(s.w.Shape1->accessibleDescription(), depth + "The U-tube shows 1.8 mm Hg" + levels);
    // A change of g recomputes nothing the picture shows: the words stay.
    s.trigger(s.w.mOptionsG3);
    QCOMPARE(s.w.Shape1->accessibleDescription(), depth + "The U-tube shows 1.8 mm Hg" + levels);
    s.trigger(s.w.mOptionsPressure1);
    s.trigger(s.w.mOptionsDecimals3);
    QCOMPARE(s.w.Shape1->accessibleDescription(), depth + "The U-tube shows 2.452 hPa" + levels);
    // At rest, a unit switch leaves the resting words.
    s.slide(0);
    s.trigger(s.w.mOptionsPressure2);
    QCOMPARE(s.w.Shape1->accessibleDescription(), kRest);
    // Measuring, then beyond the range: the words stay those of the range,
    // whatever the unit and decimals; the picture shows no levels to measure.
    s.pick(sim::Mercury);
    s.slide(50);
    QVERIFY(s.w.Shape1->accessibleDescription().contains("The U-tube shows"));
    s.slide(250);
    const QString beyond = "The manometer's probe is 2.50 cm below the liquid surface. The "
                           "pressure is beyond the manometer's range: the levels in the U-tube "
                           "are not shown.";
    QCOMPARE(s.w.Shape1->accessibleDescription(), beyond);
    s.trigger(s.w.mOptionsPressure3);
    QCOMPARE(s.w.Shape1->accessibleDescription(), beyond);
    s.trigger(s.w.mOptionsDecimals1);
    QCOMPARE(s.w.Shape1->accessibleDescription(), beyond);
}

void TestWindowAccessibility::drawingChangesBeforeTheWarning()
{
    // A screen reader reads the warning and then the drawing: by the time the
    // box is up, the words already say what the picture shows.
    SimulationWindow s;
    s.pick(sim::Mercury);
    QString wordsAtWarning;
    MessageBoxes::setInterceptor([&s, &wordsAtWarning](const MessageBoxes::Shown &) {
        wordsAtWarning = s.w.Shape1->accessibleDescription();
    });
    s.slide(250);
    QCOMPARE(wordsAtWarning,
             QString("The manometer's probe is 2.50 cm below the liquid surface. The pressure is "
                     "beyond the manometer's range: the levels in the U-tube are not shown."));
    QCOMPARE(s.w.Shape1->accessibleDescription(), wordsAtWarning);
}

void TestWindowAccessibility::drawingIsOnePictureWithParts()
{
    SimulationWindow s;
    QAccessibleInterface *drawing = QAccessible::queryAccessibleInterface(s.w.Shape1);
    QAccessibleInterface *controls = QAccessible::queryAccessibleInterface(s.w.centralWidget());
    QCOMPARE(drawing->role(), QAccessible::Graphic);
    QCOMPARE(drawing->parent(), controls);
    QVERIFY(controls->indexOfChild(drawing) >= 0);

    const QList<QPair<QWidget *, QString>> parts = {
            {s.w.imContainer, "Container"}, {s.w.Shape2, "Depth scale"},
            {s.w.imManometer, "Manometer"}, {s.w.shDown, "Left level"},
            {s.w.shUp, "Right level"},
    };
    QCOMPARE(drawing->childCount(), parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        const auto &[widget, name] = parts.at(i);
        QAccessibleInterface *part = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(drawing->child(i), part);
        QCOMPARE(drawing->indexOfChild(part), i);
        QCOMPARE(part->parent(), drawing);
        QCOMPARE(part->role(), QAccessible::Graphic);
        QCOMPARE(part->text(QAccessible::Name), name);
        QVERIFY2(!part->text(QAccessible::Description).isEmpty(), qPrintable(name));
        // Shown under the drawing only, not a second time among the controls.
        QCOMPARE(controls->indexOfChild(part), -1);
    }
    // Every other control is still there, in the layout's order.
    QStringList names;
    for (int i = 0; i < controls->childCount(); ++i)
        names << controls->child(i)->object()->objectName();
    QCOMPARE(names,
             (QStringList {"Shape1", "StaticText1", "Label1", "cobLiquids", "Label2", "edDensity",
                           "laUDensity", "Label3", "edDepth", "laUDepth", "Label4", "edPressure",
                           "laUPressure", "btCalc", "tbManometer", "laDepth", "Label5"}));

    // The bars are hidden at rest, and say so.
    QVERIFY(QAccessible::queryAccessibleInterface(s.w.shDown)->state().invisible);
    s.slide(250);
    QVERIFY(!QAccessible::queryAccessibleInterface(s.w.shDown)->state().invisible);
}

void TestWindowAccessibility::sliderValueMovesAfterTheCall()
{
    SimulationWindow s;
    s.pick(sim::Mercury);
    QAccessibleValueInterface *value
            = QAccessible::queryAccessibleInterface(s.w.tbManometer)->valueInterface();
    QVERIFY(value);
    // The range warning comes after the call has returned: a client on the bus
    // has its answer while the box is up.
    value->setCurrentValue(2.5);
    QCOMPARE(s.boxes.size(), std::size_t(0));
    QTRY_COMPARE(s.count("Manometer error"), 1);
    QCOMPARE(value->currentValue().toDouble(), 2.5);
    QCOMPARE(s.w.edDepth->text(), QString("2.50"));
    // Within range, the same road as a user's move.
    s.pick(sim::Water);
    value->setCurrentValue(2.5);
    QTRY_COMPARE(s.w.edPressure->text(), QString("2.452"));
    QCOMPARE(s.count("Manometer error"), 1);
}

void TestWindowAccessibility::sliderValueInCentimetres_data()
{
    QTest::addColumn<QVariant>("set");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("words");

    QTest::newRow("2.5 cm") << QVariant(2.5) << 250 << "2.50 cm";
    QTest::newRow("0.01 cm, one step") << QVariant(0.01) << 1 << "0.01 cm";
    QTest::newRow("a hundredth rounds") << QVariant(1.234) << 123 << "1.23 cm";
    QTest::newRow("the deep end") << QVariant(5.0) << 500 << "5.00 cm";
    QTest::newRow("the top") << QVariant(0.0) << 0 << "0.00 cm";
}

void TestWindowAccessibility::sliderValueInCentimetres()
{
    QFETCH(QVariant, set);
    QFETCH(int, position);
    QFETCH(QString, words);

    SimulationWindow s;
    QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(s.w.tbManometer);
    QAccessibleValueInterface *value = slider->valueInterface();
    QVERIFY(value);
    // Centimetres with the slider's step, so a screen reader reads "2.50".
    QCOMPARE(value->minimumValue().toDouble(), 0.0);
    QCOMPARE(value->maximumValue().toDouble(), 5.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 0.01);

    s.slide(40);
    value->setCurrentValue(set);
    QCoreApplication::processEvents();
    QCOMPARE(s.w.tbManometer->value(), position);
    QCOMPARE(value->currentValue().toDouble(), position / 100.0);
    QCOMPARE(slider->text(QAccessible::Value), words);
}

void TestWindowAccessibility::entryActionPicks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("density");

    // Every entry with a density of its own.
    QList<QPair<int, QString>> rows;
    for (int liquid = 0; liquid < static_cast<int>(kLiquids.size()); ++liquid) {
        if (liquid != sim::Custom && liquid != sim::Water)
            rows.append({liquid, sim::shortestText(kLiquids.at(std::size_t(liquid)).density)});
    }
    for (const QString &action :
         {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        for (bool open : {true, false}) {
            for (const auto &[row, density] : rows) {
                QTest::addRow("%s %s row %d", qPrintable(action), open ? "open" : "closed", row)
                        << action << open << row << density;
            }
        }
    }
}

void TestWindowAccessibility::entryActionPicks()
{
    QFETCH(QString, action);
    QFETCH(bool, open);
    QFETCH(int, row);
    QFETCH(QString, density);

    SimulationWindow s;
    s.slide(250);
    if (open)
        s.w.cobLiquids->showPopup();
    QAccessibleInterface *item = entry(s, row);
    QVERIFY(item);
    QVERIFY(item->actionInterface());
    QVERIFY(item->actionInterface()->actionNames().contains(action));
    item->actionInterface()->doAction(action);
    QTRY_COMPARE(s.w.edDensity->text(), density);
    QCOMPARE(s.w.cobLiquids->currentIndex(), row);
    QVERIFY(!s.w.cobLiquids->view()->isVisible());
    // The resting state, as after any pick.
    QCOMPARE(s.w.edDepth->text(), QString("0.00"));
    QCOMPARE(s.w.edPressure->text(), QString());
    QCOMPARE(s.w.tbManometer->value(), 0);
    QVERIFY(s.w.shDown->isHidden());
    QCOMPARE(s.w.Shape1->accessibleDescription(), kRest);
}

void TestWindowAccessibility::entryPickRunsTheHandlerOnce()
{
    SimulationWindow s;
    QSignalSpy picks(s.w.cobLiquids, &QComboBox::activated);
    // The custom entry opens the density box; a second pick of the same entry
    // is a pick as well, as with the mouse.
    for (int n = 1; n <= 2; ++n) {
        entry(s, sim::Custom)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(picks.size(), n);
        QCOMPARE(picks.last().at(0).toInt(), int(sim::Custom));
        QVERIFY(!s.w.edDensity->isReadOnly());
    }
    // The handler runs once: it reads the box as the pick leaves it, and a
    // second run of a reset with the slider away from 0 would show in boxes.
    QTest::qWait(50);
    QCOMPARE(picks.size(), 2);
    QVERIFY(s.boxes.empty());
}

void TestWindowAccessibility::programChangeOfIndexRunsNothing()
{
    SimulationWindow s;
    QSignalSpy picks(s.w.cobLiquids, &QComboBox::activated);
    s.slide(250);
    s.w.cobLiquids->setCurrentIndex(sim::Mercury);
    QTest::qWait(20);
    QCOMPARE(picks.size(), 0);
    QCOMPARE(s.w.edDensity->text(), QString("1"));
    QCOMPARE(s.w.edPressure->text(), QString("2.452"));
}

void TestWindowAccessibility::entriesOfTheList()
{
    SimulationWindow s;
    QAccessibleInterface *combo = QAccessible::queryAccessibleInterface(s.w.cobLiquids);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(s.w.cobLiquids->view());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QString("Liquid"));
    QCOMPARE(list->parent(), combo);
    QCOMPARE(combo->child(0), list);
    const QStringList names = sim::liquidNames();
    QCOMPARE(list->childCount(), names.size());
    for (int row = 0; row < names.size(); ++row) {
        QAccessibleInterface *item = list->child(row);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), names.at(row));
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), row);
        QCOMPARE(list->child(row), item); // one interface per entry, kept
        QCOMPARE(item->state().selected, row == sim::Water);
    }
}

// A screen reader follows the focus from entry to entry in the open list:
// only the entry the keys reached is focused, the chosen one stays selected.
void TestWindowAccessibility::oneEntryFocusedInTheOpenList()
{
    SimulationWindow s;
    QComboBox *combo = s.w.cobLiquids;
    QAbstractItemView *view = combo->view();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    QVERIFY(list);
    const auto focusedRows = [list] {
        QList<int> rows;
        for (int row = 0; row < list->childCount(); ++row) {
            if (list->child(row)->state().focused)
                rows << row;
        }
        return rows;
    };
    QCOMPARE(focusedRows(), QList<int>()); // closed: none
    combo->showPopup();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(focusedRows(), QList<int>({sim::Water}));
    QTest::keyClick(view, Qt::Key_Down);
    QTRY_COMPARE(view->currentIndex().row(), sim::SeaWater);
    QCOMPARE(focusedRows(), QList<int>({sim::SeaWater}));
    QVERIFY(list->child(sim::Water)->state().selected);
    QVERIFY(!list->child(sim::SeaWater)->state().selected);
    combo->hidePopup();
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(focusedRows(), QList<int>());
}

void TestWindowAccessibility::menuItems()
{
    SimulationWindow s;
    for (QAction *action : s.optionItems()) {
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(action);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), action->text());
        QCOMPARE(item->state().checkable, true);
        QCOMPARE(item->state().checked, action->isChecked());
        QAccessibleInterface *menu = item->parent();
        QVERIFY(menu);
        QCOMPARE(menu->object(), action->associatedObjects().constFirst());
        const int index = menu->indexOfChild(item);
        QVERIFY(index >= 0);
        QCOMPARE(menu->child(index), item);
        QCOMPARE(item->actionInterface()->actionNames(),
                 QStringList {QAccessibleActionInterface::pressAction()});
    }
    // A submenu's item opens it and holds it as its one child.
    QAccessibleInterface *g = QAccessible::queryAccessibleInterface(s.w.mOptionsG->menuAction());
    QCOMPARE(g->text(QAccessible::Name), QString("Value of g"));
    QCOMPARE(g->childCount(), 1);
    QCOMPARE(g->child(0)->object(), s.w.mOptionsG);
    QCOMPARE(g->actionInterface()->actionNames(),
             QStringList {QAccessibleActionInterface::showMenuAction()});
    QAccessibleInterface *separator = QAccessible::queryAccessibleInterface(s.w.Separator1);
    QCOMPARE(separator->role(), QAccessible::Separator);
    QVERIFY(separator->actionInterface()->actionNames().isEmpty());
}

void TestWindowAccessibility::menuCommandsRunAfterTheCall()
{
    SimulationWindow s;
    s.slide(250);
    auto press = [](QAction *action) {
        QAccessible::queryAccessibleInterface(action)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
    };
    // The About box comes up after the call has returned.
    press(s.w.mHelpAbout);
    QCOMPARE(s.boxes.size(), std::size_t(0));
    QTRY_COMPARE(s.count("About \"Depthgauge\""), 1);
    // A command runs once, and the marks are its own, as with a click.
    press(s.w.mOptionsPressure2);
    QTRY_COMPARE(s.w.edPressure->text(), QString("0.002"));
    QVERIFY(s.w.mOptionsPressure2->isChecked());
    QVERIFY(!s.w.mOptionsPressure1->isChecked());
    press(s.w.mOptionsTrackbar);
    QTRY_VERIFY(!s.w.btCalc->isHidden());
    QVERIFY(!s.w.mOptionsTrackbar->isChecked());
    QCOMPARE(s.boxes.size(), std::size_t(1));
}

void TestWindowAccessibility::sliderValueStopsAtTheEnds_data()
{
    // The position the slider reaches, or -1 where the value is refused and
    // nothing changes. The range is the interface's own: 0 to 5 cm.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("position");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("2.5") << QVariant(2.5) << 250;
    QTest::newRow("2.504, the nearest step") << QVariant(2.504) << 250;
    QTest::newRow("-5") << QVariant(-5.0) << 0;
    QTest::newRow("5.01") << QVariant(5.01) << 500;
    QTest::newRow("250, a position") << QVariant(250.0) << 500;
    QTest::newRow("1e300") << QVariant(1e300) << 500;
    QTest::newRow("+inf") << QVariant(inf) << 500;
    QTest::newRow("2^31") << QVariant(std::ldexp(1.0, 31)) << 500;
    QTest::newRow("2^53") << QVariant(std::ldexp(1.0, 53)) << 500;
    QTest::newRow("2^40 as an integer") << QVariant(qint64(1) << 40) << 500;
    QTest::newRow("-2147483649") << QVariant(-2147483649.0) << 0;
    QTest::newRow("-1e300") << QVariant(-1e300) << 0;
    QTest::newRow("-inf") << QVariant(-inf) << 0;
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << -1;
    QTest::newRow("no number") << QVariant(QString("deep")) << -1;
}

void TestWindowAccessibility::sliderValueStopsAtTheEnds()
{
    QFETCH(QVariant, value);
    QFETCH(int, position);

    SimulationWindow s;
    s.slide(137);
    const sim::WindowState before = s.state();
    slideFromBus(s.w.tbManometer, value);
    settle();
    if (position < 0) {
        QCOMPARE(s.state(), before);
    } else {
        QCOMPARE(s.w.tbManometer->value(), position);
        // The same road as a user's move to there.
        QCOMPARE(s.w.edDepth->text(),
                 position == 0 ? QString("0.00") : QString::number(position / 100.0, 'f', 2));
    }
    QVERIFY(s.boxes.empty());
}

void TestWindowAccessibility::nothingBehindAnOpenBox()
{
    SimulationWindow s;
    s.slide(250);
    s.manualMode();
    const sim::WindowState before = s.state();
    QSignalSpy calculations(s.w.btCalc, &QPushButton::clicked);
    {
        OpenModalBox open(&s.w);
        QCOMPARE(QApplication::activeModalWidget(), &open.box);
        pressFromBus(s.w.mHelpAbout);
        pressFromBus(s.w.mOptionsPressure2);
        pressFromBus(s.w.btCalc);
        entry(s, sim::Mercury)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        QAccessible::queryAccessibleInterface(s.w.edDepth)
                ->editableTextInterface()
                ->replaceText(0, 4, "4.00");
        // Nor does the caret move in a box behind it.
        const int caret = s.w.edDepth->cursorPosition();
        QAccessible::queryAccessibleInterface(s.w.edDepth)
                ->textInterface()
                ->setCursorPosition(caret == 0 ? 1 : 0);
        QCOMPARE(s.w.edDepth->cursorPosition(), caret);
        // Opening the list or a menu is refused as well: neither opens over the box.
        QAccessible::queryAccessibleInterface(s.w.cobLiquids)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::showMenuAction());
        QAccessible::queryAccessibleInterface(s.w.mOptions->menuAction())
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(!s.w.cobLiquids->view()->isVisible());
        QVERIFY(!s.w.mOptions->isVisible());
        // The slider is shown again for this one: hidden, it refuses anyway.
        s.w.tbManometer->show();
        slideFromBus(s.w.tbManometer, 3.0);
        settle();
        s.w.tbManometer->hide();
        QVERIFY(s.boxes.empty());
        QCOMPARE(calculations.size(), 0);
        QCOMPARE(s.state(), before);
        QCOMPARE(s.w.cobLiquids->currentIndex(), int(sim::Water));

        // The box's own button still works.
        pressFromBus(open.box.button(QMessageBox::Ok));
        QTRY_VERIFY(!open.box.isVisible());
    }
    // With the box gone, the window takes the client's commands again.
    pressFromBus(s.w.mHelpAbout);
    QTRY_COMPARE(s.count("About \"Depthgauge\""), 1);
    pressFromBus(s.w.btCalc);
    QTRY_COMPARE(calculations.size(), 1);
}

void TestWindowAccessibility::commandQueuedBeforeABoxIsDropped()
{
    // Commands come in faster than they run; one that opens a box must not
    // have the next ones run inside the box's loop, nor after it.
    SimulationWindow s;
    s.slide(250);
    pressFromBus(s.w.mHelpAbout);
    slideFromBus(s.w.tbManometer, 4.0);
    {
        OpenModalBox open(&s.w);
        settle();
        QVERIFY(s.boxes.empty());
        QCOMPARE(s.w.tbManometer->value(), 250);
    }
    settle();
    QVERIFY(s.boxes.empty());
    QCOMPARE(s.w.tbManometer->value(), 250);
}

void TestWindowAccessibility::readOnlyBoxesRefuseText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("liquid");
    QTest::addColumn<bool>("takesText");

    QTest::newRow("density of water") << "edDensity" << false << int(sim::Water) << false;
    QTest::newRow("density of mercury, manual mode")
            << "edDensity" << true << int(sim::Mercury) << false;
    QTest::newRow("custom density") << "edDensity" << false << int(sim::Custom) << true;
    QTest::newRow("depth in slider mode") << "edDepth" << false << int(sim::Water) << false;
    QTest::newRow("depth in manual mode") << "edDepth" << true << int(sim::Water) << true;
    // The pressure box is not read-only: a user may click into it and type.
    QTest::newRow("pressure") << "edPressure" << false << int(sim::Water) << true;
}

void TestWindowAccessibility::readOnlyBoxesRefuseText()
{
    QFETCH(QString, box);
    QFETCH(bool, manual);
    QFETCH(int, liquid);
    QFETCH(bool, takesText);

    SimulationWindow s;
    if (manual)
        s.manualMode();
    s.pick(liquid);
    auto *edit = qobject_cast<QLineEdit *>(s.control(box));
    QVERIFY(edit);
    QCOMPARE(edit->isReadOnly(), !takesText);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    QVERIFY(editable);
    const QString start = edit->text();

    // Every way a client writes text: the whole value, and the three edits
    // (setTextContents and the paste of AT-SPI among them).
    iface->setText(QAccessible::Value, "13.546");
    QCOMPARE(edit->text(), takesText ? QString("13.546") : start);
    editable->replaceText(0, int(edit->text().size()), "7");
    QCOMPARE(edit->text(), takesText ? QString("7") : start);
    editable->insertText(0, "4");
    QCOMPARE(edit->text(), takesText ? QString("47") : start);
    editable->deleteText(0, 1);
    QCOMPARE(edit->text(), takesText ? QString("7") : QString(start));
    // The reading side is Qt's own, as it stands; the caret moves in any box
    // a user can click into, read-only or not.
    QCOMPARE(iface->text(QAccessible::Value), edit->text());
    QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
             edit->text());
    iface->textInterface()->setCursorPosition(0);
    QCOMPARE(edit->cursorPosition(), 0);
    QCOMPARE(iface->state().readOnly, !takesText);
    QVERIFY(iface->textInterface());
}

void TestWindowAccessibility::hiddenOrDisabledControlsRefuse()
{
    SimulationWindow s;
    QSignalSpy calculations(s.w.btCalc, &QPushButton::clicked);
    // Slider mode: Calculate is hidden.
    QVERIFY(s.w.btCalc->isHidden());
    pressFromBus(s.w.btCalc);
    settle();
    QCOMPARE(calculations.size(), 0);

    // Manual mode: the slider is hidden, and a typed depth stays.
    s.manualMode();
    s.type(s.w.edDepth, "3");
    const sim::WindowState typed = s.state();
    slideFromBus(s.w.tbManometer, 3.0);
    settle();
    QCOMPARE(s.state(), typed);
    QAccessible::queryAccessibleInterface(s.w.tbManometer)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::setFocusAction());
    QVERIFY(!s.w.tbManometer->hasFocus());

    // Disabled, Calculate refuses; enabled and shown, it is a click.
    s.w.btCalc->setEnabled(false);
    pressFromBus(s.w.btCalc);
    settle();
    QCOMPARE(calculations.size(), 0);
    s.w.btCalc->setEnabled(true);
    pressFromBus(s.w.btCalc);
    QTRY_COMPARE(calculations.size(), 1);
    QCOMPARE(s.w.edPressure->text(), QString("2.943"));

    // A disabled menu item refuses too.
    s.w.mHelpAbout->setEnabled(false);
    pressFromBus(s.w.mHelpAbout);
    settle();
    QVERIFY(s.boxes.empty());
}

void TestWindowAccessibility::hiddenOrDisabledBoxesRefuse_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("how"); // "hidden" or "disabled"
    for (const char *control : {"edDepth", "edPressure", "tbManometer"}) {
        for (const char *how : {"hidden", "disabled"})
            QTest::addRow("%s %s", control, how) << control << how;
    }
}

// A control a user cannot reach, hidden or disabled, takes nothing from a
// client either: no focus, no text, no caret, no selection, no value. Shown
// and enabled again, it takes the focus when asked.
void TestWindowAccessibility::hiddenOrDisabledBoxesRefuse()
{
    QFETCH(QString, control);
    QFETCH(QString, how);
    SimulationWindow s;
    s.manualMode();
    QWidget *widget = s.control(control);
    QVERIFY(widget);
    if (control == "tbManometer")
        s.trigger(s.w.mOptionsTrackbar);
    s.w.cobLiquids->setFocus();
    QTRY_VERIFY(s.w.cobLiquids->hasFocus());
    if (how == "hidden")
        widget->hide();
    else
        widget->setEnabled(false);
    const sim::WindowState before = s.state();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        const int caret = box->cursorPosition();
        iface->setText(QAccessible::Value, "4");
        iface->editableTextInterface()->insertText(0, "4");
        iface->editableTextInterface()->replaceText(0, 1, "4");
        iface->editableTextInterface()->deleteText(0, 1);
        iface->textInterface()->setCursorPosition(caret == 0 ? 1 : 0);
        iface->textInterface()->setSelection(0, 0, 2);
        QCOMPARE(box->cursorPosition(), caret);
        QVERIFY(!box->hasSelectedText());
    } else {
        slideFromBus(s.w.tbManometer, 3.0);
    }
    settle();
    QVERIFY(s.w.cobLiquids->hasFocus());
    QCOMPARE(s.state(), before);
    QVERIFY(s.boxes.empty());

    // Shown and enabled again, it does not take the focus by itself (Qt
    // hands a hidden control the focus asked for it as soon as it is shown);
    // asked now, it does.
    widget->show();
    widget->setEnabled(true);
    settle();
    QVERIFY(s.w.cobLiquids->hasFocus());
    iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(widget->hasFocus());
}

// A menu a user cannot open, disabled, does not open for a client either.
void TestWindowAccessibility::disabledMenuStaysClosed()
{
    SimulationWindow s;
    QAction *options = s.w.mOptions->menuAction();
    options->setEnabled(false);
    QAccessible::queryAccessibleInterface(options)->actionInterface()->doAction(
            QAccessibleActionInterface::showMenuAction());
    settle();
    QVERIFY(!s.w.mOptions->isVisible());
    QVERIFY(!s.w.mMenu->activeAction());
    options->setEnabled(true);
    QAccessible::queryAccessibleInterface(options)->actionInterface()->doAction(
            QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(s.w.mOptions->isVisible());
    s.w.mOptions->hide();
}

void TestWindowAccessibility::selectionFromTheBus_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("selected");
    // The depth box shows "2.50".
    QTest::newRow("from the start") << 0 << 2 << "2.";
    QTest::newRow("from the middle") << 1 << 3 << ".5";
    QTest::newRow("to the end") << 2 << 4 << "50";
    QTest::newRow("one character inside") << 3 << 4 << "0";
    QTest::newRow("backwards") << 3 << 1 << ".5";
}

// A selection a client sets is the one the box shows, and the one read back.
void TestWindowAccessibility::selectionFromTheBus()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, selected);
    SimulationWindow s;
    s.slide(250);
    QCOMPARE(s.w.edDepth->text(), QString("2.50"));
    QAccessibleTextInterface *text
            = QAccessible::queryAccessibleInterface(s.w.edDepth)->textInterface();
    QVERIFY(text);
    text->setSelection(0, start, end);
    QCOMPARE(s.w.edDepth->selectedText(), selected);
    QCOMPARE(text->selectionCount(), 1);
    int from = -1;
    int to = -1;
    text->selection(0, &from, &to);
    QCOMPARE(from, std::min(start, end));
    QCOMPARE(to, std::max(start, end));
    QCOMPARE(text->text(from, to), selected);
}

QTEST_MAIN(TestWindowAccessibility)
#include "test_window_accessibility.moc"
