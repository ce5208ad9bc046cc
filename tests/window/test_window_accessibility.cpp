// SPDX-License-Identifier: MIT
// What assistive technology gets from the window through Qt's accessibility
// interfaces, without a bus: the drawing's words in every state of the
// display and the events that announce them, the drawn controls as named
// pictures, the liquid list's items that pick a liquid when activated, and
// the rule that a client does only what a user could do at that moment.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTextBoundaryFinder>

#include <cmath>
#include <limits>

#include "access/edit_and_list_interfaces.h"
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
    void sliderReadsItsUnit_data();
    void sliderReadsItsUnit();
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
    void editsOutsideTheTextAreRefused_data();
    void editsOutsideTheTextAreRefused();
    void movesOutsideTheTextAreRefused_data();
    void movesOutsideTheTextAreRefused();
    void readsClampToTheText_data();
    void readsClampToTheText();
    void itemsReadAsQtReadsThem_data();
    void itemsReadAsQtReadsThem();
    void charactersStandWhereTheCaretGoes_data();
    void charactersStandWhereTheCaretGoes();
    void rangeOfCharactersIsTheirUnion();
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

void TestWindowAccessibility::sliderReadsItsUnit_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("the top") << 0 << "0.00 cm";
    QTest::newRow("a tenth") << 10 << "0.10 cm";
    QTest::newRow("2.50 cm") << 250 << "2.50 cm";
    QTest::newRow("the bottom") << 500 << "5.00 cm";
}

void TestWindowAccessibility::sliderReadsItsUnit()
{
    // Orca reads the value as a bare number on focus and as a share of the
    // range in flat review; the unit comes with the slider's text, which flat
    // review reads, and at the head of its description, read after the value.
    QFETCH(int, position);
    QFETCH(QString, text);
    SimulationWindow s;
    s.slide(position);
    QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(s.w.tbManometer);
    QVERIFY(slider->text(QAccessible::Description).startsWith("In cm: "));
    QCOMPARE(slider->text(QAccessible::Value), text);
    QAccessibleTextInterface *read = slider->textInterface();
    QVERIFY(read);
    QVERIFY(!slider->editableTextInterface());
    QCOMPARE(read->characterCount(), int(text.size()));
    QCOMPARE(read->text(0, -1), text);
    QCOMPARE(read->text(0, int(text.size()) - 3), text.left(text.size() - 3));
    QCOMPARE(read->text(-5, 100), text);
    int start = -1;
    int end = -1;
    QCOMPARE(read->textAtOffset(0, QAccessible::LineBoundary, &start, &end), text);
    QCOMPARE(read->textAtOffset(0, QAccessible::WordBoundary, &start, &end).trimmed(),
             text.section(' ', 0, 0));
    // Flat review places the words by their characters: on the slider, in
    // order, and each character found again at its place.
    const QRect whole = slider->rect();
    int left = whole.left();
    for (int i = 0; i < read->characterCount(); ++i) {
        const QRect character = read->characterRect(i);
        QVERIFY(whole.contains(character));
        QVERIFY(character.left() >= left);
        left = character.left();
        QCOMPARE(read->offsetAtPoint(character.center()), i);
    }
    QCOMPARE(read->characterRect(read->characterCount()), QRect());
    QCOMPARE(read->offsetAtPoint(whole.topLeft() - QPoint(5, 5)), -1);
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
    // Qt 6.4 tells a screen reader "checked" and never "checkable": an
    // unmarked item says so in its description, a marked one says nothing
    // more, and the words follow the mark.
    for (QAction *action : s.optionItems()) {
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(action);
        const QString unmarked = action->isChecked() ? QString() : QString("not checked");
        QCOMPARE(item->text(QAccessible::Description), unmarked);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(s.w.mOptionsTrackbar)
                     ->text(QAccessible::Description),
             QString());
    s.trigger(s.w.mOptionsTrackbar);
    QCOMPARE(QAccessible::queryAccessibleInterface(s.w.mOptionsTrackbar)
                     ->text(QAccessible::Description),
             QString("not checked"));
    s.trigger(s.w.mOptionsG1);
    QCOMPARE(QAccessible::queryAccessibleInterface(s.w.mOptionsG1)->text(QAccessible::Description),
             QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(s.w.mOptionsG2)->text(QAccessible::Description),
             QString("not checked"));
    // Commands that cannot be checked say nothing of a mark.
    for (QAction *command : {s.w.mHelpAbout, s.w.mFileExit})
        QCOMPARE(QAccessible::queryAccessibleInterface(command)->text(QAccessible::Description),
                 QString());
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
    QCOMPARE(iface->state().editable, takesText);
    QVERIFY(iface->textInterface());
    // The box is labelled by its label and related to nothing else: what
    // the program hangs on its text (the spoken results) is no control of
    // the pupil's.
    const auto related = iface->relations();
    QVERIFY(!related.isEmpty());
    for (const auto &[other, relation] : related) {
        QCOMPARE(relation, QAccessible::Relation(QAccessible::Label));
        QVERIFY(qobject_cast<QLabel *>(other->object()));
    }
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

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kFar = std::numeric_limits<int>::max() - 1; // 2^31 - 2

// A box that takes text, holding "1.5", its caret at 1 and nothing selected.
struct TypingBox
{
    explicit TypingBox(SimulationWindow &s)
    {
        s.pick(sim::Custom);
        box = s.w.edDensity;
        box->setText("1.5");
        box->setCursorPosition(1);
        iface = QAccessible::queryAccessibleInterface(box);
    }
    QLineEdit *box = nullptr;
    QAccessibleInterface *iface = nullptr;
};

enum class Call { Insert, Delete, Replace, Caret, Select, Add, Scroll };

} // namespace

void TestWindowAccessibility::editsOutsideTheTextAreRefused_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text"); // the box's text after the call

    const auto insert = int(Call::Insert);
    const auto remove = int(Call::Delete);
    const auto replace = int(Call::Replace);
    // Qt 6.4's own edits pad: "1.5       5" and "1" for the first two.
    QTest::newRow("insert past the end") << insert << 10 << 0 << "1.5";
    QTest::newRow("delete from before the start") << remove << -2 << 100 << "1.5";
    QTest::newRow("insert at -1") << insert << -1 << 0 << "1.5";
    QTest::newRow("insert at length + 1") << insert << 4 << 0 << "1.5";
    QTest::newRow("insert at 10^7") << insert << 10'000'000 << 0 << "1.5";
    QTest::newRow("insert at 2^31 - 2") << insert << kFar << 0 << "1.5";
    QTest::newRow("insert at -2^31") << insert << kMin << 0 << "1.5";
    QTest::newRow("delete to length + 1") << remove << 0 << 4 << "1.5";
    QTest::newRow("delete to 2^31 - 2") << remove << 1 << kFar << "1.5";
    QTest::newRow("delete from -2^31 to 2^31 - 2") << remove << kMin << kFar << "1.5";
    QTest::newRow("delete backwards") << remove << 2 << 1 << "1.5";
    QTest::newRow("replace from -1") << replace << -1 << 1 << "1.5";
    QTest::newRow("replace to 10^7") << replace << 0 << 10'000'000 << "1.5";
    QTest::newRow("replace from -2^31") << replace << kMin << 3 << "1.5";
    // Within the text every edit goes in, the ends included.
    QTest::newRow("insert at the end") << insert << 3 << 0 << "1.55";
    QTest::newRow("insert at the start") << insert << 0 << 0 << "51.5";
    QTest::newRow("delete the point") << remove << 1 << 2 << "15";
    QTest::newRow("delete all") << remove << 0 << 3 << "";
    QTest::newRow("replace the 1") << replace << 0 << 1 << "7.5";
}

void TestWindowAccessibility::editsOutsideTheTextAreRefused()
{
    QFETCH(int, call);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);

    SimulationWindow s;
    TypingBox t(s);
    QAccessibleEditableTextInterface *editable = t.iface->editableTextInterface();
    QVERIFY(editable);
    switch (Call(call)) {
    case Call::Insert:
        editable->insertText(start, "5");
        break;
    case Call::Delete:
        editable->deleteText(start, end);
        break;
    default:
        editable->replaceText(start, end, "7");
        break;
    }
    QCOMPARE(t.box->text(), text);
}

void TestWindowAccessibility::movesOutsideTheTextAreRefused_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("caret");    // where the caret is after the call
    QTest::addColumn<int>("selected"); // the selection's length after it

    const auto caret = int(Call::Caret);
    const auto select = int(Call::Select);
    const auto add = int(Call::Add);
    const auto scroll = int(Call::Scroll);
    for (const auto &[name, offset] :
         std::initializer_list<std::pair<const char *, int>> {{"-1", -1},
                                                              {"length + 1", 4},
                                                              {"10^7", 10'000'000},
                                                              {"2^31 - 2", kFar},
                                                              {"-2^31", kMin}}) {
        QTest::addRow("caret to %s", name) << caret << offset << 0 << 1 << 0;
        QTest::addRow("selection from %s", name) << select << offset << 2 << 1 << 0;
        QTest::addRow("selection to %s", name) << select << 0 << offset << 1 << 0;
        QTest::addRow("added selection to %s", name) << add << 1 << offset << 1 << 0;
        QTest::addRow("scroll to %s", name) << scroll << offset << 3 << 1 << 0;
    }
    QTest::newRow("caret to the end") << caret << 3 << 0 << 3 << 0;
    QTest::newRow("selection of the whole") << select << 0 << 3 << 3 << 3;
    QTest::newRow("selection backwards") << select << 3 << 1 << 1 << 2;
    QTest::newRow("added selection") << add << 1 << 3 << 3 << 2;
    QTest::newRow("scroll to the start") << scroll << 0 << 3 << 0 << 0;
}

void TestWindowAccessibility::movesOutsideTheTextAreRefused()
{
    QFETCH(int, call);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, caret);
    QFETCH(int, selected);

    SimulationWindow s;
    TypingBox t(s);
    QAccessibleTextInterface *text = t.iface->textInterface();
    switch (Call(call)) {
    case Call::Caret:
        text->setCursorPosition(start);
        break;
    case Call::Select:
        text->setSelection(0, start, end);
        break;
    case Call::Add:
        text->addSelection(start, end);
        break;
    default:
        text->scrollToSubstring(start, end);
        break;
    }
    QCOMPARE(t.box->cursorPosition(), caret);
    QCOMPARE(int(t.box->selectedText().size()), selected);
    QCOMPARE(t.box->text(), QString("1.5"));
}

void TestWindowAccessibility::readsClampToTheText_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text"); // what text(start, end) reads of "1.5"
    QTest::addColumn<bool>("hasRect"); // whether the character at start has a place

    QTest::newRow("-1 to the end") << -1 << 3 << "1.5" << false;
    QTest::newRow("the start to length + 1") << 0 << 4 << "1.5" << true;
    QTest::newRow("-2^31 to 2^31 - 2") << kMin << kFar << "1.5" << false;
    QTest::newRow("1 to 10^7") << 1 << 10'000'000 << ".5" << true;
    QTest::newRow("length + 1 to 2^31 - 2") << 4 << kFar << "" << false;
    QTest::newRow("10^7 to 10^7 + 1") << 10'000'000 << 10'000'001 << "" << false;
    QTest::newRow("2^31 - 2 to -2^31") << kFar << kMin << "" << false;
    QTest::newRow("the last character") << 2 << 3 << "5" << true;
    QTest::newRow("at the end") << 3 << 4 << "" << false;
}

void TestWindowAccessibility::readsClampToTheText()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(bool, hasRect);

    SimulationWindow s;
    TypingBox t(s);
    QAccessibleTextInterface *read = t.iface->textInterface();
    QCOMPARE(read->text(start, end), text);
    QCOMPARE(read->characterRect(start).isValid(), hasRect);
    // The items at, before and after an offset outside the text are none;
    // the text's one run of attributes holds every offset.
    // -1 names the end, as in Qt's own reading.
    const bool inside = start >= -1 && start <= 3;
    for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                            QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
        int from = 0;
        int to = 0;
        read->textAtOffset(start, type, &from, &to);
        if (!inside)
            QCOMPARE(std::pair(from, to), std::pair(-1, -1));
        read->textBeforeOffset(start, type, &from, &to);
        if (!inside)
            QCOMPARE(std::pair(from, to), std::pair(-1, -1));
        read->textAfterOffset(start, type, &from, &to);
        if (!inside)
            QCOMPARE(std::pair(from, to), std::pair(-1, -1));
    }
    int from = -1;
    int to = -1;
    QCOMPARE(read->attributes(start, &from, &to), QString());
    QCOMPARE(std::pair(from, to), std::pair(0, 3));
    // The selection reads as none, which the bridge gives as the caret.
    read->selection(0, &from, &to);
    QCOMPARE(std::pair(from, to), std::pair(-1, -1));
    QCOMPARE(t.box->text(), QString("1.5"));
}

void TestWindowAccessibility::itemsReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("liquid"); // the list's entry that shows the text, or -1: the box

    QTest::newRow("a number") << "1.5" << -1;
    QTest::newRow("words and lines")
            << "12.345 and 2,5\nnext line. Two?  Three.\n\nThe last one, at 4 cm" << -1;
    QTest::newRow("spaces around") << "  1.5  " << -1;
    QTest::newRow("a mark and a pair") << QString::fromUtf8("e\u0301 x \U0001F600 1.5") << -1;
    QTest::newRow("a long number") << QString(300, u'7') << -1;
    QTest::newRow("one character") << "x" << -1;
    QTest::newRow("the liquid list, two words") << "Sea water" << sim::SeaWater;
    QTest::newRow("the liquid list, one word") << "Mercury" << sim::Mercury;
}

void TestWindowAccessibility::itemsReadAsQtReadsThem()
{
    QFETCH(QString, text);
    QFETCH(int, liquid);

    // Qt's own reading, run on the same text, is what a screen reader got
    // before: the box's and the list's reading, found once per text, gives
    // the same items at every offset. Qt 6.4's reading of the word or
    // sentence at an offset never returns where the item would start at the
    // text's end, or where the text's start is no item's edge; there the
    // control reads none, or the item from the start.
    SimulationWindow s;
    QWidget *control = s.w.edPressure;
    if (liquid >= 0) {
        s.pick(liquid);
        control = s.w.cobLiquids;
    } else {
        TfDepthgauge::setBoxText(s.w.edPressure, text);
    }
    QAccessibleTextInterface *read
            = QAccessible::queryAccessibleInterface(control)->textInterface();
    QCOMPARE(read->text(0, read->characterCount()), text);
    const int size = int(text.size());
    for (const auto type :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
        const bool byFinder
                = type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary;
        QTextBoundaryFinder finder(type == QAccessible::WordBoundary
                                           ? QTextBoundaryFinder::Word
                                           : QTextBoundaryFinder::Sentence,
                                   text);
        const auto isEdge = [&finder](int position) {
            finder.setPosition(position);
            return bool(finder.boundaryReasons()
                        & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
        };
        const bool endHangs = byFinder && isEdge(size);
        const bool startHangs = byFinder && !isEdge(0);
        for (int offset = -1; offset <= size + 1; ++offset) {
            const QString where = QString("type %1, offset %2").arg(int(type)).arg(offset);
            int start = 0;
            int end = 0;
            int qtStart = 0;
            int qtEnd = 0;
            QString got = read->textBeforeOffset(offset, type, &start, &end);
            QString qt = read->QAccessibleTextInterface::textBeforeOffset(offset, type, &qtStart,
                                                                          &qtEnd);
            QVERIFY2(got == qt && start == qtStart && end == qtEnd, qPrintable("before, " + where));
            got = read->textAfterOffset(offset, type, &start, &end);
            qt = read->QAccessibleTextInterface::textAfterOffset(offset, type, &qtStart, &qtEnd);
            QVERIFY2(got == qt && start == qtStart && end == qtEnd, qPrintable("after, " + where));
            got = read->textAtOffset(offset, type, &start, &end);
            if (endHangs && (offset == size || offset == -1)) {
                QVERIFY2(got.isEmpty() && start == -1 && end == -1, qPrintable("at, " + where));
                continue;
            }
            if (startHangs && offset == 0) {
                QVERIFY2(start == 0 && end > 0 && got == text.left(end),
                         qPrintable("at, " + where));
                continue;
            }
            qt = read->QAccessibleTextInterface::textAtOffset(offset, type, &qtStart, &qtEnd);
            QVERIFY2(got == qt && start == qtStart && end == qtEnd, qPrintable("at, " + where));
        }
    }
}

void TestWindowAccessibility::charactersStandWhereTheCaretGoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // where the caret stands while the places are read

    QTest::newRow("a number, caret at the start") << "12.345" << 0;
    QTest::newRow("a number, caret at the end") << "12.345" << 6;
    QTest::newRow("a paste wider than the box, scrolled to its end")
            << QString("3.14159265358979323846264338327950288419716939937510").repeated(40) << 2040;
}

void TestWindowAccessibility::charactersStandWhereTheCaretGoes()
{
    QFETCH(QString, text);
    QFETCH(int, caret);

    // A character's left edge is where the caret stands in front of it, and a
    // point there reads as its offset, wherever the caret was when asked.
    SimulationWindow s;
    QLineEdit *box = s.w.edPressure;
    // Set as a paste would: in the box's own font, scrolled, not shrunk to fit.
    box->setText(text);
    box->setCursorPosition(caret);
    QVERIFY(box->font() == s.w.edDensity->font());
    QAccessibleTextInterface *read = QAccessible::queryAccessibleInterface(box)->textInterface();
    const auto caretAt = [box] {
        // Qt 6.4: the caret's rectangle starts 5 pixels left of the caret.
        const QRect r = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return box->mapToGlobal(QPoint(r.x() + 5, r.y()));
    };
    const QPoint caretPlace = caretAt();
    // The characters near the caret, where the box shows them.
    const int from = std::max(0, caret - 8);
    const int to = std::min(int(text.size()), caret + 8);
    std::vector<QRect> places;
    for (int i = from; i < to; ++i)
        places.push_back(read->characterRect(i));
    for (int i = from; i < to; ++i) {
        const QRect place = places[std::size_t(i - from)];
        box->setCursorPosition(i);
        const QPoint expected = caretAt();
        box->setCursorPosition(caret);
        QVERIFY2(std::abs(place.x() - expected.x()) <= 1 && place.y() == expected.y(),
                 qPrintable(QString("character %1 at %2, the caret before it at %3")
                                    .arg(i)
                                    .arg(place.x())
                                    .arg(expected.x())));
        QCOMPARE(place.height(), QFontMetrics(box->font()).height());
        QVERIFY(place.width() > 0);
        QCOMPARE(read->offsetAtPoint(place.topLeft() + QPoint(1, 1)), i);
    }
    QCOMPARE(caretAt(), caretPlace);
    QCOMPARE(read->characterRect(int(text.size())), QRect());
}

void TestWindowAccessibility::rangeOfCharactersIsTheirUnion()
{
    SimulationWindow s;
    TfDepthgauge::setBoxText(s.w.edPressure, "12.345");
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(s.w.edPressure);
    QAccessibleTextInterface *read = iface->textInterface();
    QRect all;
    for (int i = 0; i < 6; ++i)
        all |= read->characterRect(i);
    QCOMPARE(editTextRange(iface, 0, 6), std::optional(all));
    // Past either end the range is cut to the text.
    QCOMPARE(editTextRange(iface, kMin, kFar), std::optional(all));
    QCOMPARE(editTextRange(iface, 2, 10'000'000),
             std::optional(read->characterRect(2) | read->characterRect(5)));
    QCOMPARE(editTextRange(iface, 3, 3), std::optional(QRect()));
    QCOMPARE(editTextRange(iface, 6, kFar), std::optional(QRect()));
    QCOMPARE(editTextRange(iface, kFar, kMin), std::optional(QRect()));
    // The liquid list's text has no places; other interfaces are not this
    // file's to measure.
    QCOMPARE(editTextRange(QAccessible::queryAccessibleInterface(s.w.cobLiquids), 0, kFar),
             std::optional(QRect()));
    QCOMPARE(editTextRange(QAccessible::queryAccessibleInterface(s.w.btCalc), 0, 1), std::nullopt);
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
