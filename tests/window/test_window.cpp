// SPDX-License-Identifier: MIT
// The window as it comes up and as its bindings behave: stored layout, menu,
// first view, tab stops, the slider set from code, menu clicks, the event
// guard and the top-level error report, the real message boxes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QFontDatabase>
#include <QTest>
#include <QTimer>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/locale_separators.h"
#include "model/number_text.h"
#include "window_fixture.h"

using sim::SimulationWindow;

namespace {

// The background colour expected of a locked box. The pressure box carries it too at first view,
// although it takes typing, so the colour alone does not prove that a box is read-only.
const QColor kCream(255, 251, 240);

// Reads the caption or content of a control whatever its class, by trying the four kinds of widget
// the first view is checked for. The casts exclude one another, so their order does not matter.
QString textOf(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *button = qobject_cast<const QPushButton *>(control))
        return button->text();
    if (auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentText();
    // An unhandled kind of control gives a text of its own, not an empty one: the row for the
    // pressure box expects an empty text and would otherwise pass for a control that was not read
    // at all.
    return QStringLiteral("<no text>");
}

// One line per menu entry: the object's name, its caption and its mark
// ("on", "off", or "-" for an item without one). Submenus are named by their
// menu, the separator line by its action.
QStringList entryTexts(const QList<QAction *> &actions)
{
    // The entries keep the order in which the menu shows its actions, so a list comparison also
    // checks the order. The item for 9.81, for example, becomes "mOptionsG2| 9.81 m/s²|on".
    QStringList entries;
    for (const QAction *action : actions) {
        // The action that opens a submenu belongs to that submenu, and the expected rows name the
        // QMenu object; for other items the action itself carries the name.
        const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
        const QString text = action->isSeparator() ? QStringLiteral("separator") : action->text();
        // Whether the item can be checked is asked first, because an item without a mark also
        // answers false to isChecked() and would be listed as "off" where "-" is expected.
        const QString mark = !action->isCheckable() ? QStringLiteral("-")
                : action->isChecked()               ? QStringLiteral("on")
                                                    : QStringLiteral("off");
        entries << name + u'|' + text + u'|' + mark;
    }
    return entries;
}

// The slider's style option as the slider itself fills it in.
QStyleOptionSlider sliderOption(const QSlider *slider)
{
    // initStyleOption is protected in QSlider. The using declaration makes its name reachable, and
    // the pointer formed from it is still a pointer to a member of QSlider, so it can be applied
    // to a plain slider without casting that slider to Access.
    struct Access : QSlider
    {
        using QSlider::initStyleOption;
    };
    QStyleOptionSlider option;
    (slider->*&Access::initStyleOption)(&option);
    return option;
}

// Asks the slider's own style where a part such as the handle or the groove lies, in the slider's
// coordinates. The option holds the value of the moment, so the handle's rectangle must be read
// after the slider has been placed, and read again once it has moved.
QRect sliderPart(const QSlider *slider, QStyle::SubControl part)
{
    const QStyleOptionSlider option = sliderOption(slider);
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, part, slider);
}

// Runs work as an event of a running event loop, followed by a second event,
// and tells whether the loop reached that second event.
bool loopGoesOnAfter(const std::function<void()> &work)
{
    // Both calls are queued to the same object, and Qt delivers events of equal priority in the
    // order they were posted. The work therefore runs first and the second call can run only if
    // the loop has survived it.
    QEventLoop loop;
    bool reached = false;
    // Queued, not called directly: a direct call would run the work here, before exec(), and would
    // show nothing about what the event loop does afterwards.
    QMetaObject::invokeMethod(&loop, work, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
            &loop,
            [&] {
                // The flag is set before the loop is told to quit, so a true result means that
                // this event was delivered. If something else ends the loop earlier, the flag
                // stays false.
                reached = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    loop.exec();
    return reached;
}

} // namespace

// Most slots build a SimulationWindow of their own, so what one test does to the window does not
// carry over to the next. A slot whose name ends in _data supplies the rows for the slot of the
// same name, which runs once per row and fetches its columns by name and exact type.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and before each of its rows. The number separators
    // outlive a window, and a failed comparison leaves a test at once, before any restoring line
    // at its end, so the starting pair is set here.
    void init() { SetNumberSeparators('.', ','); }

    void namesAndMembers();
    void creationOrder();
    void accessibleNames();
    void firstViewTexts_data();
    void firstViewTexts();
    void firstViewState();
    void menuTree_data();
    void menuTree();
    void geometry_data();
    void geometry();
    void windowFrame();
    void fonts();
    void boxes_data();
    void boxes();
    void tabReachesNothingAtFirst_data();
    void tabReachesNothingAtFirst();
    void tabOrderWithOpenBoxes_data();
    void tabOrderWithOpenBoxes();
    void inputLook_data();
    void inputLook();
    void liquidList();
    void unitItems();
    void localeDepthText_data();
    void localeDepthText();
    void localeSeparators_data();
    void localeSeparators();
    void densityUnitCaption_data();
    void densityUnitCaption();
    void sliderFromCode_data();
    void sliderFromCode();
    void sliderFromCodeIsUnguarded();
    void sliderDirection_data();
    void sliderDirection();
    void sliderArrowsAsTheUserPresses();
    void enterOnTheButton_data();
    void enterOnTheButton();
    void menuMarksLeftToHandlers_data();
    void menuMarksLeftToHandlers();
    void reportText_data();
    void reportText();
    void guardCatchesAndLoopGoesOn_data();
    void guardCatchesAndLoopGoesOn();
    void realBoxes_data();
    void realBoxes();
};

// Checks that the window's member pointers and the object names agree, since other tests here look
// objects up by name and then compare them with members.
void TestWindow::namesAndMembers()
{
    SimulationWindow f;
    TfDepthgauge &w = f.w;
    // The global pointer must refer to the window the fixture has just made.
    QCOMPARE(fDepthgauge, &w);
    // Menus, actions and widgets share one list through their common base QObject; the cast
    // further down sorts out the widgets again.
    const std::vector<std::pair<const char *, QObject *>> members = {
            {"mMenu", w.mMenu},
            {"mFile", w.mFile},
            {"mFileExit", w.mFileExit},
            {"mOptions", w.mOptions},
            {"mOptionsG", w.mOptionsG},
            {"mOptionsG1", w.mOptionsG1},
            {"mOptionsG2", w.mOptionsG2},
            {"mOptionsG3", w.mOptionsG3},
            {"mOptionsPressure", w.mOptionsPressure},
            {"mOptionsPressure1", w.mOptionsPressure1},
            {"mOptionsPressure2", w.mOptionsPressure2},
            {"mOptionsPressure3", w.mOptionsPressure3},
            {"mOptionsDecimals", w.mOptionsDecimals},
            {"mOptionsDecimals1", w.mOptionsDecimals1},
            {"mOptionsDecimals2", w.mOptionsDecimals2},
            {"mOptionsDecimals3", w.mOptionsDecimals3},
            {"mOptionsWater1", w.mOptionsWater1},
            {"mOptionsTrackbar", w.mOptionsTrackbar},
            {"mHelp", w.mHelp},
            {"mHelpAbout", w.mHelpAbout},
            {"Separator1", w.Separator1},
            {"StaticText1", w.StaticText1},
            {"imContainer", w.imContainer},
            {"imManometer", w.imManometer},
            {"Label1", w.Label1},
            {"Label2", w.Label2},
            {"Label3", w.Label3},
            {"Label4", w.Label4},
            {"Label5", w.Label5},
            {"laUDensity", w.laUDensity},
            {"laDepth", w.laDepth},
            {"laUDepth", w.laUDepth},
            {"laUPressure", w.laUPressure},
            {"cobLiquids", w.cobLiquids},
            {"edDensity", w.edDensity},
            {"edDepth", w.edDepth},
            {"edPressure", w.edPressure},
            {"shDown", w.shDown},
            {"shUp", w.shUp},
            {"Shape1", w.Shape1},
            {"Shape2", w.Shape2},
            {"btCalc", w.btCalc},
            {"tbManometer", w.tbManometer},
    };
    for (const auto &[name, member] : members) {
        // The null check comes first because a failed QVERIFY2 returns from the test, so the next
        // line does not dereference a missing member.
        QVERIFY2(member, name);
        QCOMPARE(member->objectName(), QString::fromLatin1(name));
        // The search goes through the whole object tree. A second object of the same name would
        // make findChild() return whichever it met first, and a test could then work on the wrong
        // one.
        QCOMPARE(w.findChildren<QObject *>(QString::fromLatin1(name)).size(), 1);
    }
    // Every control has the window's client area as its parent: no panels.
    for (const auto &[name, member] : members) {
        auto *control = qobject_cast<QWidget *>(member);
        // Actions are not widgets, so the cast gives null for them. Menus are widgets but have
        // parents of their own, and the menu bar sits beside the client area, not in it; these are
        // left out of the parent check.
        if (!control || qobject_cast<QMenu *>(control) || control == w.mMenu)
            continue;
        QVERIFY2(control->parentWidget() == w.centralWidget(), name);
    }
}

// Collects the names in a set, so that two controls sharing a name are noticed as well as a
// control without one.
void TestWindow::accessibleNames()
{
    // The controls a screen reader user works with say what they are.
    SimulationWindow f;
    QSet<QString> names;
    for (QWidget *control :
         std::initializer_list<QWidget *> {f.w.cobLiquids, f.w.edDensity, f.w.edDepth,
                                           f.w.edPressure, f.w.tbManometer, f.w.btCalc}) {
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!control->accessibleDescription().isEmpty(), qPrintable(control->objectName()));
        names << control->accessibleName();
    }
    // Six controls went in. A name used twice would be stored once and leave five.
    QCOMPARE(names.size(), 6);
}

// Reads the stacking from the order of the child list: Qt keeps sibling widgets in it from bottom
// to top, and raising or lowering a widget moves it within that list. The whole order is compared,
// so inserting a control means placing it in the expected list too.
void TestWindow::creationOrder()
{
    // Later controls paint over earlier ones: the white area lies beneath all,
    // the manometer over the container, the level bars over the manometer.
    SimulationWindow f;
    QStringList order;
    for (const QObject *child : f.w.centralWidget()->children())
        if (child->isWidgetType())
            order << child->objectName();
    // Shape1 comes first and so lies beneath the rest. The image of the manometer overlaps the
    // container's rectangle and must come after it, and the two level bars must come after the
    // manometer.
    QCOMPARE(order, (QStringList {"Shape1",     "imContainer", "StaticText1", "Label1",
                                  "cobLiquids", "Label2",      "edDensity",   "laUDensity",
                                  "Label3",     "edDepth",     "laUDepth",    "Label4",
                                  "edPressure", "laUPressure", "btCalc",      "tbManometer",
                                  "laDepth",    "Shape2",      "Label5",      "imManometer",
                                  "shDown",     "shUp"}));
}

// The texts expected before any input, one control per row. The numbers are written with a decimal
// point, which holds because init() has set that separator before the window is built.
void TestWindow::firstViewTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "StaticText1"
                           << "Hydrostatic Pressure in Liquids.";
    QTest::newRow("liquid caption") << "Label1"
                                    << "Liquid:";
    QTest::newRow("liquid list") << "cobLiquids"
                                 << "Water";
    QTest::newRow("density caption") << "Label2"
                                     << "Density:";
    // The text is "1" while the window's rDensity is still 0.0, as firstViewState() checks:
    // showing the stored density does not read it.
    QTest::newRow("density: stored, no handler ran") << "edDensity"
                                                     << "1";
    QTest::newRow("density unit with superscript three") << "laUDensity"
                                                         << "g/cm\u00B3";
    QTest::newRow("depth caption") << "Label3"
                                   << "Depth:";
    QTest::newRow("depth") << "edDepth"
                           << "0.00";
    QTest::newRow("depth unit") << "laUDepth"
                                << "cm";
    QTest::newRow("pressure caption") << "Label4"
                                      << "Hydrostatic pressure:";
    QTest::newRow("pressure: empty") << "edPressure"
                                     << "";
    QTest::newRow("pressure unit") << "laUPressure"
                                   << "hPa";
    QTest::newRow("slider caption") << "laDepth"
                                    << "Depth:";
    QTest::newRow("button") << "btCalc"
                            << "Calculate";
    QTest::newRow("depth scale") << "Label5"
                                 << "5 cm";
}

// Compares one control's text per row and repeats the window's title for each. The control is
// looked up by name, so the null check guards the cast in textOf() against hiding a misspelt row.
void TestWindow::firstViewTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    SimulationWindow f;
    const QWidget *control = f.control(name);
    QVERIFY(control);
    QCOMPARE(textOf(control), text);
    QCOMPARE(f.w.windowTitle(), QStringLiteral("Hydrostatics"));
    // Coming up must not raise a message box; the fixture's list would hold it.
    QVERIFY(f.boxes.empty());
}

// Checks the variables behind the first view, beside the texts checked above: the settings already
// hold their defaults, while the three calculated quantities are still zero.
void TestWindow::firstViewState()
{
    SimulationWindow f;
    QCOMPARE(f.w.rG, 9.81);
    QCOMPARE(f.w.sPUnit, std::string("hPa"));
    QCOMPARE(f.w.iDecimals, 3);
    QCOMPARE(f.w.rWaterDensity, 1.0);
    // QCOMPARE allows doubles a small relative difference, but against 0.0 that margin is zero, so
    // this passes for exactly zero alone.
    QCOMPARE(f.w.rDensity, 0.0);
    QCOMPARE(f.w.rDepth, 0.0);
    QCOMPARE(f.w.rPressure, 0.0);
    QCOMPARE(f.w.tbManometer->value(), 0);
    // Entry 1 is Water. Entry 0, one above it, is the custom liquid, which
    // guardCatchesAndLoopGoesOn() reaches with a single Up key.
    QCOMPARE(f.w.cobLiquids->currentIndex(), 1);
}

// The rows are in the form entryTexts() builds: object name, caption and mark, divided by bars.
// Expected and actual lists are compared whole, so an entry added to a menu needs its place in the
// matching row.
void TestWindow::menuTree_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("menu bar") << "mMenu"
                              << QStringList {"mFile|File|-", "mOptions|Options|-", "mHelp|Help|-"};
    QTest::newRow("File") << "mFile" << QStringList {"mFileExit|Exit|-"};
    QTest::newRow("Options") << "mOptions"
                             << QStringList {"mOptionsG|Value of g|-",
                                             "mOptionsPressure|Unit of pressures|-",
                                             "mOptionsDecimals|Decimal digits|-",
                                             "mOptionsWater1|Water density = 1|on",
                                             "Separator1|separator|-",
                                             "mOptionsTrackbar|Use trackbar|on"};
    // The leading blank is part of the caption of the two shorter values and is compared like any
    // other character; "9.80 m/s²" without it would not match.
    QTest::newRow("Value of g: leading blanks, superscript two")
            << "mOptionsG"
            << QStringList {"mOptionsG1| 9.80 m/s\u00B2|off", "mOptionsG2| 9.81 m/s\u00B2|on",
                            "mOptionsG3|10.00 m/s\u00B2|off"};
    QTest::newRow("Unit of pressures")
            << "mOptionsPressure"
            << QStringList {"mOptionsPressure1|hPa|on", "mOptionsPressure2|atm|off",
                            "mOptionsPressure3|mm Hg|off"};
    QTest::newRow("Decimal digits")
            << "mOptionsDecimals"
            << QStringList {"mOptionsDecimals1|1|off", "mOptionsDecimals2|2|off",
                            "mOptionsDecimals3|3|on"};
    QTest::newRow("Help") << "mHelp" << QStringList {"mHelpAbout|About|-"};
}

// Compares one menu with its row, then checks what holds for all its entries: enabled, visible,
// and reachable by neither a shortcut nor an access key.
void TestWindow::menuTree()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    SimulationWindow f;
    // QMenuBar and QMenu are both widgets, so one lookup by name serves the bar and the menus. An
    // action of that name would not be found by it.
    QWidget *holder = f.w.findChild<QWidget *>(menu);
    QVERIFY(holder);
    QCOMPARE(entryTexts(holder->actions()), entries);
    for (const QAction *action : holder->actions()) {
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
        // In a Qt caption an ampersand marks the following letter as the access key, so its
        // absence means that the item has none.
        QVERIFY2(!action->text().contains(u'&'), qPrintable(action->text()));
        if (action->isSeparator())
            QCOMPARE(action, f.w.Separator1);
    }
    // The member must be the bar the main window really uses, not merely a menu bar that exists.
    QCOMPARE(f.w.menuBar(), f.w.mMenu);
}

// The stored rectangles are positions in the window's client area, the parent of all these
// controls. Which parts of a rectangle are held against the control depends on the "kept" column.
void TestWindow::geometry_data()
{
    // "rect": position and size both hold; "place": auto-sized labels keep
    // their top-left corner; "width": boxes keep position and width and take
    // their height from the font.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Shape1") << "Shape1" << QRect(16, 55, 660, 785) << "rect" << true;
    QTest::newRow("imContainer") << "imContainer" << QRect(32, 522, 550, 300) << "rect" << true;
    QTest::newRow("Label1") << "Label1" << QRect(720, 55, 52, 25) << "place" << true;
    QTest::newRow("cobLiquids") << "cobLiquids" << QRect(720, 85, 133, 33) << "width" << true;
    QTest::newRow("Label2") << "Label2" << QRect(720, 140, 63, 25) << "place" << true;
    QTest::newRow("edDensity") << "edDensity" << QRect(720, 170, 86, 33) << "width" << true;
    QTest::newRow("laUDensity") << "laUDensity" << QRect(814, 174, 52, 25) << "place" << true;
    QTest::newRow("Label3") << "Label3" << QRect(720, 225, 53, 25) << "place" << true;
    QTest::newRow("edDepth") << "edDepth" << QRect(720, 255, 86, 33) << "width" << true;
    QTest::newRow("laUDepth") << "laUDepth" << QRect(814, 259, 24, 25) << "place" << true;
    QTest::newRow("Label4") << "Label4" << QRect(720, 324, 167, 25) << "place" << true;
    QTest::newRow("edPressure") << "edPressure" << QRect(720, 354, 86, 33) << "width" << true;
    QTest::newRow("laUPressure") << "laUPressure" << QRect(814, 358, 28, 25) << "place" << true;
    // The button and the slider share their right edge: 793 + 94 and 856 + 31 both give 887. The
    // button is hidden while the slider is in use.
    QTest::newRow("btCalc hidden") << "btCalc" << QRect(793, 809, 94, 31) << "rect" << false;
    QTest::newRow("tbManometer") << "tbManometer" << QRect(856, 516, 31, 250) << "rect" << true;
    QTest::newRow("laDepth") << "laDepth" << QRect(720, 629, 53, 25) << "place" << true;
    QTest::newRow("Shape2, the depth scale")
            << "Shape2" << QRect(610, 598, 2, 200) << "rect" << true;
    // For an auto-sized label the width and height given here are not compared; the "place" rule
    // takes the corner from this rectangle and the size from the label's own size hint.
    QTest::newRow("Label5") << "Label5" << QRect(625, 686, 39, 25) << "place" << true;
    // At rest the image reaches down to 72 + 500 = 572, which is 50 pixels into the container
    // starting at 522. This overlap is why the two must be created in the right order.
    QTest::newRow("imManometer at rest")
            << "imManometer" << QRect(118, 72, 375, 500) << "rect" << true;
    QTest::newRow("shDown hidden") << "shDown" << QRect(372, 214, 10, 63) << "rect" << false;
    QTest::newRow("shUp hidden") << "shUp" << QRect(422, 146, 13, 63) << "rect" << false;
}

// The position and the visibility are checked for all controls; the size is checked by the one
// rule the row names. A rule misspelt in a row would match none of the three conditions and leave
// the size unchecked.
void TestWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, stored);
    QFETCH(QString, kept);
    QFETCH(bool, shown);
    SimulationWindow f;
    QWidget *control = f.control(name);
    QVERIFY(control);
    QCOMPARE(control->pos(), stored.topLeft());
    if (kept == "rect")
        QCOMPARE(control->size(), stored.size());
    if (kept == "width") {
        QCOMPARE(control->width(), stored.width());
        // The height of a box follows the font and the style, so it is held against the size hint
        // and not against the stored 33 pixels.
        QCOMPARE(control->height(), control->sizeHint().height());
    }
    if (kept == "place")
        QCOMPARE(control->size(), control->sizeHint());
    // isVisible() also depends on the window being shown, so the rows expecting true need a
    // fixture whose window is on the screen.
    QCOMPARE(control->isVisible(), shown);
    QCOMPARE(control->parentWidget(), f.w.centralWidget());
}

// Checks the window itself: client size, place, title-bar buttons, and that its contents stay
// where they are when the frame is dragged.
void TestWindow::windowFrame()
{
    SimulationWindow f;
    TfDepthgauge &w = f.w;
    // The stored size is that of the client area. The menu bar's height comes on top of it, which
    // is why the next line expects the client area to start directly below the bar.
    QCOMPARE(w.centralWidget()->size(), QSize(899, 848));
    QCOMPARE(w.centralWidget()->y(), w.mMenu->height());
    QCOMPARE(w.pos(), QPoint(132, 56));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowSystemMenuHint);

    // The title stays centred over the client area, wide enough for its text.
    QCOMPARE(w.StaticText1->y(), 10);
    QCOMPARE(w.StaticText1->height(), 38);
    QVERIFY(w.StaticText1->width() >= 366);
    QVERIFY(w.StaticText1->width() >= w.StaticText1->sizeHint().width());
    // The title may grow with its typeface, so its centre is checked, not its left edge. With a
    // width of 366, x = 266 gives 266 + 183 = 449 exactly, and 265 or 267 still pass. Dividing by
    // 2.0 keeps the half pixel of an odd width.
    QVERIFY(qAbs(w.StaticText1->x() + w.StaticText1->width() / 2.0 - 449) <= 1);

    // Resizing by the frame moves and stretches nothing.
    const auto controls = w.centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Holds the rectangles in the same order as the list of controls, so that one index serves
    // both in the loops below.
    QList<QRect> before;
    for (const QWidget *control : controls)
        before << control->geometry();
    w.resize(1200, 1000);
    // A window system may apply a resize later than the call, so the size is awaited before the
    // controls are compared; otherwise they would be checked before anything had happened.
    QTRY_COMPARE(w.size(), QSize(1200, 1000));
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);
    // This is smaller than the client area of 899 by 848, so it also shows that no minimum size
    // holds the window open and that controls are cut off rather than squeezed.
    w.resize(600, 400);
    QTRY_COMPARE(w.size(), QSize(600, 400));
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);
}

// Font sizes are checked in pixels, matching a layout stored in pixels. A font set in points would
// answer -1 to pixelSize() and fail.
void TestWindow::fonts()
{
    SimulationWindow f;
    const QFont title = f.w.StaticText1->font();
    QCOMPARE(title.pixelSize(), 23);
    QVERIFY(title.bold());
    QCOMPARE(f.w.StaticText1->alignment(), Qt::AlignCenter);
    QCOMPARE(title.family(), f.w.font().family());
    // With a face of the layout's widths installed, the text is not narrowed.
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
        QCOMPARE(f.w.font().family(), QStringLiteral("Liberation Sans"));
        // The stretch of a default font stands for "not narrowed". The check depends on the
        // typeface being installed, because with another one the window may have to fit the text
        // differently.
        QCOMPARE(f.w.font().stretch(), QFont().stretch());
    }
    const QRect client = f.w.centralWidget()->rect();
    const auto controls = f.w.centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *control : controls) {
        // Labels size themselves to the typeface: none may run past the client
        // area, where its caption would be cut off.
        QVERIFY2(client.contains(control->geometry()), qPrintable(control->objectName()));
        // The title is larger and bold and was checked above. It is skipped only after the
        // client-area check, which applies to it as well.
        if (control == f.w.StaticText1)
            continue;
        QCOMPARE(control->font().pixelSize(), 18);
        QVERIFY2(!control->font().bold(), qPrintable(control->objectName()));
    }
}

// The state of the three boxes at start, when the slider sets the depth. The pressure box is the
// one that accepts typing.
void TestWindow::boxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("density: locked") << "edDensity" << true;
    QTest::newRow("depth: locked in slider mode") << "edDepth" << true;
    QTest::newRow("pressure: takes typing") << "edPressure" << false;
}

void TestWindow::boxes()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnly);
    SimulationWindow f;
    auto *box = qobject_cast<QLineEdit *>(f.control(name));
    QVERIFY(box);
    QCOMPARE(box->isReadOnly(), readOnly);
    QCOMPARE(box->palette().color(QPalette::Active, QPalette::Base), kCream);
    // A palette holds a separate colour for windows that are not active. Both are checked, so that
    // the box does not change its look when another window comes to the front.
    QCOMPARE(box->palette().color(QPalette::Inactive, QPalette::Base), kCream);
    // The mask removes the vertical part of the alignment, which is not at issue here; comparing
    // the whole value would fail on those bits.
    QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignRight));
    // No length limit: Qt's own would cut a paste at 32,767 characters.
    QCOMPARE(box->maxLength(), std::numeric_limits<int>::max());
    // With neither a validator nor a length limit the box takes whatever is typed, so wrong
    // numbers are met when the text is read, not while it is entered.
    QVERIFY(!box->validator());
    if (!readOnly) {
        box->setFocus();
        // The text mixes a comma, a blank and a letter although the decimal separator is a point.
        // All five characters must arrive unchanged.
        QTest::keyClicks(box, "1,5 x");
        QCOMPARE(box->text(), QStringLiteral("1,5 x"));
    }
}

void TestWindow::tabReachesNothingAtFirst_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("policy");
    // Click focus lets the mouse give a control the focus but leaves it out of the tab order. The
    // number is the enum's value, as the column is declared as int.
    QTest::newRow("liquid list") << "cobLiquids" << int(Qt::ClickFocus);
    QTest::newRow("density box") << "edDensity" << int(Qt::ClickFocus);
    QTest::newRow("depth box") << "edDepth" << int(Qt::ClickFocus);
    QTest::newRow("pressure box") << "edPressure" << int(Qt::ClickFocus);
    QTest::newRow("slider") << "tbManometer" << int(Qt::ClickFocus);
}

// Starts from a control focused by code and presses Tab and then Backtab. With the one tab stop
// hidden there is nowhere to go, so the focus must stay in both directions.
void TestWindow::tabReachesNothingAtFirst()
{
    QFETCH(QString, start);
    QFETCH(int, policy);
    SimulationWindow f;
    // The focus belongs to the active window. Without this check a window that was never activated
    // would fail further down with a misleading message about the focus.
    QVERIFY(f.active);
    QWidget *control = f.control(start);
    QCOMPARE(int(control->focusPolicy()), policy);
    // The one tab stop of the stored layout is the hidden button; the title
    // takes no focus at all.
    QCOMPARE(f.w.btCalc->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(f.w.StaticText1->focusPolicy(), Qt::NoFocus);
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), control);
}

// A row gives the box to start from and the controls visited after it, one per key press.
// Repeating the starting box at the end of the list checks that the order closes into a circle.
void TestWindow::tabOrderWithOpenBoxes_data()
{
    QTest::addColumn<bool>("densityOpen");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("visits");
    QTest::addColumn<bool>("backwards");
    QTest::newRow("manual mode: depth, button, depth")
            << false << "edDepth" << QStringList {"btCalc", "edDepth"} << false;
    // With both boxes open the circle is density, depth, button, density; the next row walks the
    // same circle the other way.
    QTest::newRow("manual mode with a custom density")
            << true << "edDensity" << QStringList {"edDepth", "btCalc", "edDensity"} << false;
    QTest::newRow("backwards with a custom density")
            << true << "edDensity" << QStringList {"btCalc", "edDepth", "edDensity"} << true;
    QTest::newRow("from a box off the tab order, Tab enters it")
            << true << "cobLiquids" << QStringList {"edDensity", "edDepth"} << false;
}

// Builds the manual view directly from its parts, so it tests the tab order on its own,
// independent of the menu command that switches the modes.
void TestWindow::tabOrderWithOpenBoxes()
{
    QFETCH(bool, densityOpen);
    QFETCH(QString, start);
    QFETCH(QStringList, visits);
    QFETCH(bool, backwards);
    SimulationWindow f;
    QVERIFY(f.active);
    // Opening a box gives it strong focus, which includes Tab; a locked box has click focus and is
    // passed over. This is what makes the "densityOpen" column change the route.
    TfDepthgauge::setInputLook(f.w.edDepth, false);
    if (densityOpen)
        TfDepthgauge::setInputLook(f.w.edDensity, false);
    f.w.tbManometer->hide();
    f.w.laDepth->hide();
    f.w.btCalc->show();
    QWidget *first = f.control(start);
    first->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), first);
    for (const QString &next : visits) {
        // The key goes to whatever has the focus now, not to the starting box, so each press
        // continues from where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
}

// Sequences of locking and opening, to show that the result depends on the last call alone.
void TestWindow::inputLook_data()
{
    QTest::addColumn<QList<bool>>("looks"); // applied in this order; true = locked
    QTest::newRow("opened") << QList<bool> {false};
    QTest::newRow("opened, locked again") << QList<bool> {false, true};
    // Locking twice must not lose the ordinary colour: if the second call took the cream
    // background for the original one, opening the box would not bring back the standard look.
    QTest::newRow("locked twice, then opened") << QList<bool> {true, true, false};
}

// Applies the looks in turn to one box and checks the final state: whether it can be edited, how
// it takes the focus, and its background.
void TestWindow::inputLook()
{
    QFETCH(QList<bool>, looks);
    SimulationWindow f;
    QLineEdit *box = f.w.edDepth;
    // A newly made line edit shows the background the application's palette and style give an
    // ordinary box, so no fixed colour has to be assumed.
    const QColor standard = QLineEdit().palette().color(QPalette::Base);
    // If the ordinary background were cream as well, the colour check below would pass whatever
    // setInputLook() did.
    QVERIFY(standard != kCream);
    for (bool locked : looks)
        TfDepthgauge::setInputLook(box, locked);
    const bool locked = looks.last();
    QCOMPARE(box->isReadOnly(), locked);
    QCOMPARE(box->focusPolicy(), locked ? Qt::ClickFocus : Qt::StrongFocus);
    QCOMPARE(box->palette().color(QPalette::Base), locked ? kCream : standard);
    // Focus still moves into a locked box, as a data error needs.
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box);
}

// Compares the entries of the list with the liquid table, then checks that choosing an entry from
// code differs from a choice made by the user.
void TestWindow::liquidList()
{
    SimulationWindow f;
    QComboBox *list = f.w.cobLiquids;
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    // The stored layout's items are the liquid table's names, in its order.
    QCOMPARE(entries, sim::liquidNames());
    QVERIFY(!list->isEditable());
    QCOMPARE(list->maxVisibleItems(), 8);
    QCOMPARE(list->focusPolicy(), Qt::ClickFocus);
    // Setting the entry from code runs no handler: the density box keeps "1".
    list->setCurrentIndex(7);
    // A user's pick is a separate event, which the tests send with a key or through the fixture.
    // Code that only sets the index must therefore update the density itself if it wants it
    // changed.
    QCOMPARE(f.w.edDensity->text(), QStringLiteral("1"));
}

// Builds the same "name|caption" lines from the menu and from the unit table and compares them as
// whole lists, so an extra item, a missing one or a different order is noticed.
void TestWindow::unitItems()
{
    SimulationWindow f;
    // The stored layout's unit menu holds the unit table's items, in its order,
    // each captioned with its unit's name; the window finds each by its name.
    QStringList captions, table;
    for (QAction *item : f.w.mOptionsPressure->actions())
        captions << item->objectName() + QLatin1Char('|') + item->text();
    for (std::size_t place = 0; place < kUnitCount; ++place) {
        const PressureUnit &unit = kPressureUnits[place];
        // The text is built from a pointer and a length, so it does not depend on a terminating
        // zero behind the name.
        const QString item
                = QString::fromLatin1(unit.menuItem.data(), qsizetype(unit.menuItem.size()));
        table << item + QLatin1Char('|')
                        + QString::fromUtf8(unit.name.data(), qsizetype(unit.name.size()));
        // The place in the table is also the argument unitItem() takes, so the index must lead to
        // the item whose name that table row holds.
        QCOMPARE(f.w.unitItem(place)->objectName(), item);
    }
    QCOMPARE(captions, table);
}

// The same stored layout under two pairs of separators: the depth must be written in the pair in
// force, not copied as stored.
void TestWindow::localeDepthText_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<QString>("depth");
    QTest::newRow("point") << '.' << ',' << "0.00";
    QTest::newRow("comma, though the layout holds 0.00") << ',' << '.' << "0,00";
}

void TestWindow::localeDepthText()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(QString, depth);
    // The separators must be set before the window is built, because the depth text is already in
    // place once the constructor of the fixture has finished.
    SetNumberSeparators(decimal, thousands);
    {
        SimulationWindow f;
        QCOMPARE(f.w.edDepth->text(), depth);
    }
    // Restored after the window in the inner block is gone. If the comparison fails this line is
    // not reached, and init() sets the pair before the next test.
    SetNumberSeparators('.', ',');
}

// A separator must fit into one char. Where the locale's thousands sign does not, the rows expect
// whichever of '.' and ',' the decimal sign has left free, so the two differ in all rows. French
// keeps its decimal ',' and gets '.', Swiss German keeps '.' and gets ','.
void TestWindow::localeSeparators_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::newRow("C") << "C" << '.' << ',';
    QTest::newRow("English (US)") << "en_US" << '.' << ',';
    QTest::newRow("German") << "de_DE" << ',' << '.';
    QTest::newRow("French: narrow no-break space gives way to '.'") << "fr_FR" << ',' << '.';
    QTest::newRow("Russian: no-break space gives way to '.'") << "ru_RU" << ',' << '.';
    QTest::newRow("Swiss German: apostrophe U+2019 gives way to ','") << "de_CH" << '.' << ',';
    QTest::newRow("Arabic (Egypt): Arabic symbols give way to '.' and ','")
            << "ar_EG" << '.' << ',';
}

// Passes the locale in by name, so the result does not depend on the settings of the machine, and
// needs no window.
void TestWindow::localeSeparators()
{
    QFETCH(QString, locale);
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    const NumberSeparatorPair pair = localeNumberSeparators(QLocale(locale));
    QCOMPARE(pair.decimal, decimal);
    QCOMPARE(pair.thousands, thousands);
}

// The caption is changed by replacing its first digit 3 with a superscript three, wherever that
// digit stands: "3g/cm33" becomes "³g/cm33" and keeps its later digits.
void TestWindow::densityUnitCaption_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the stored caption") << "g/cm3"
                                        << "g/cm\u00B3";
    QTest::newRow("only the first 3 is replaced") << "3g/cm33"
                                                  << "\u00B3g/cm33";
    QTest::newRow("no 3: unchanged") << "g/ml"
                                     << "g/ml";
}

// Puts a caption into the label of a finished window and calls FormCreate a second time by hand,
// which lets the rows try captions other than the stored one.
void TestWindow::densityUnitCaption()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    SimulationWindow f;
    f.w.laUDensity->setText(stored);
    // Shrinks the label on purpose. Had it kept a fitting size, the size check below could pass
    // without FormCreate having adjusted anything.
    f.w.laUDensity->resize(1, 1);
    f.w.FormCreate(&f.w);
    QCOMPARE(f.w.laUDensity->text(), shown);
    QCOMPARE(f.w.laUDensity->size(), f.w.laUDensity->sizeHint());
    // The new size must be taken up to the right and downwards: the top-left corner stays at the
    // place stored in the layout.
    QCOMPARE(f.w.laUDensity->pos(), QPoint(814, 174));
}

void TestWindow::sliderFromCode_data()
{
    // With the density box empty, every run of the slider's handler ends in
    // one "Data error" box, after it has written the slider's depth.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("runs");
    QTest::newRow("a new position runs the handler once") << 0 << 137 << 137 << 1;
    QTest::newRow("back to 0 runs it once") << 250 << 0 << 0 << 1;
    QTest::newRow("0 while at 0 runs nothing") << 0 << 0 << 0 << 0;
    QTest::newRow("the same position runs nothing") << 250 << 250 << 250 << 0;
    // The slider limits 600 to its maximum of 500. From 0 that is a change and runs the handler;
    // in the next row the slider is already at 500, so the limited value is no change and nothing
    // runs.
    QTest::newRow("beyond the end stops at 500") << 0 << 600 << 500 << 1;
    QTest::newRow("beyond the end while at the end runs nothing") << 500 << 600 << 500 << 0;
}

// Counts the runs of the handler without touching the handler: its error box is the counter, and
// the depth text shows whether it wrote anything.
void TestWindow::sliderFromCode()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, position);
    QFETCH(int, runs);
    SimulationWindow f;
    // The slider is placed before the density is emptied, so bringing it to its starting position
    // cannot add a "Data error" box to the count.
    f.placeSlider(from);
    f.w.edDensity->clear();
    // A text no calculation would produce, so that "nothing ran" can be told from "ran and wrote
    // the same depth again".
    f.w.edDepth->setText(QStringLiteral("untouched"));
    f.w.setSliderPosition(to);
    QCOMPARE(f.w.tbManometer->value(), position);
    QCOMPARE(f.count(QStringLiteral("Data error")), runs);
    // The total is compared too, so that a box with another caption cannot slip in beside the
    // counted ones.
    QCOMPARE(int(f.boxes.size()), runs);
    // A position is a hundredth of a centimetre: 137 gives "1.37", and 600, stopped at 500, gives
    // "5.00".
    QCOMPARE(f.w.edDepth->text(),
             runs ? QString::fromStdString(FixedNumberText(position / 100.0, 2))
                  : QStringLiteral("untouched"));
}

void TestWindow::sliderFromCodeIsUnguarded()
{
    // Set from code, the handler runs inside the setter and its error goes to
    // the caller, which decides; the report comes from the outermost event.
    SimulationWindow f;
    f.w.edDensity->setText(QStringLiteral("abc"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, f.w.setSliderPosition(100));
    // The slider has already moved when the handler fails and is not put back, so a caller that
    // catches the error has to reckon with the new position.
    QCOMPARE(f.w.tbManometer->value(), 100);
    QVERIFY(f.boxes.empty());
}

void TestWindow::sliderDirection_data()
{
    // 0 is at the top: a click above the thumb pages towards 0, and the Up key
    // moves the thumb up, towards 0.
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("value");
    QTest::newRow("click near the top end") << "click top" << 240;
    // All rows start from 250. A click beside the thumb and the page keys move by 10, the arrow
    // keys by 1, and Home and End go to the limits whatever the start.
    QTest::newRow("click near the bottom end") << "click bottom" << 260;
    QTest::newRow("Up") << "Up" << 249;
    QTest::newRow("Down") << "Down" << 251;
    // Left and Right follow Up and Down, as on the platforms' vertical track
    // bars: Left towards 0 at the top, Right towards 500.
    QTest::newRow("Left") << "Left" << 249;
    QTest::newRow("Right") << "Right" << 251;
    QTest::newRow("Page Down") << "PageDown" << 260;
    QTest::newRow("Page Up") << "PageUp" << 240;
    QTest::newRow("Home") << "Home" << 0;
    QTest::newRow("End") << "End" << 500;
}

// Finds out where the thumb stands at both ends, puts it in the middle and sends one input. The
// click positions are measured, not fixed, because the thumb's size and the groove's margins
// depend on the style.
void TestWindow::sliderDirection()
{
    QFETCH(QString, input);
    QFETCH(int, value);
    SimulationWindow f;
    QVERIFY(f.active);
    QSlider *slider = f.w.tbManometer;
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QCOMPARE(slider->tickPosition(), QSlider::TicksRight);
    QCOMPARE(slider->tickInterval(), 1);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 500);
    f.placeSlider(0);
    const QRect top = sliderPart(slider, QStyle::SC_SliderHandle);
    f.placeSlider(500);
    const QRect bottom = sliderPart(slider, QStyle::SC_SliderHandle);
    // Widget coordinates grow downwards, so the thumb at 0 lies wholly above the thumb at 500.
    // This is checked first, since the click rows rely on it.
    QVERIFY2(top.bottom() < bottom.top(), "the thumb stands at the top end at 0");
    // From the middle there is room for a whole page in both directions, so no expected value is
    // affected by the limits.
    f.placeSlider(250);
    const QRect groove = sliderPart(slider, QStyle::SC_SliderGroove);
    slider->setFocus();
    // The click goes where the thumb stood at 0 or at 500. With the thumb now at 250 that point
    // lies on the bare groove, so the click pages once instead of gripping the thumb.
    if (input == "click top")
        QTest::mouseClick(slider, Qt::LeftButton, {},
                          QPoint(groove.center().x(), top.center().y()));
    else if (input == "click bottom")
        QTest::mouseClick(slider, Qt::LeftButton, {},
                          QPoint(groove.center().x(), bottom.center().y()));
    else if (input == "Up")
        QTest::keyClick(slider, Qt::Key_Up);
    else if (input == "Down")
        QTest::keyClick(slider, Qt::Key_Down);
    else if (input == "Left")
        QTest::keyClick(slider, Qt::Key_Left);
    else if (input == "Right")
        QTest::keyClick(slider, Qt::Key_Right);
    else if (input == "PageDown")
        QTest::keyClick(slider, Qt::Key_PageDown);
    else if (input == "PageUp")
        QTest::keyClick(slider, Qt::Key_PageUp);
    else if (input == "Home")
        QTest::keyClick(slider, Qt::Key_Home);
    else if (input == "End")
        QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(slider->value(), value);
    // A user's move runs the handler through its binding.
    QCOMPARE(f.w.edDepth->text(), QString::fromStdString(FixedNumberText(value / 100.0, 2)));
}

// The keys reach the slider as the user's do, through the window with the
// slider focused, and run the calculation at every step.
void TestWindow::sliderArrowsAsTheUserPresses()
{
    SimulationWindow f;
    QVERIFY(f.active);
    f.w.tbManometer->setFocus();
    QCOMPARE(f.w.focusWidget(), f.w.tbManometer);
    // Sent to the window's handle rather than to the slider, so the focus decides who receives
    // them. Three steps of 1 from 0 give position 3, shown as "0.03".
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f.w.windowHandle(), Qt::Key_Right);
    QCOMPARE(f.w.tbManometer->value(), 3);
    QCOMPARE(f.w.edDepth->text(), QStringLiteral("0.03"));
    QTest::keyClick(f.w.windowHandle(), Qt::Key_Left);
    QCOMPARE(f.w.tbManometer->value(), 2);
    QCOMPARE(f.w.edDepth->text(), QStringLiteral("0.02"));
    // At the top end Left goes no further; at the bottom end Right neither.
    QTest::keyClick(f.w.windowHandle(), Qt::Key_Left);
    // From 2, three presses of Left lead to 1, to 0, and then press against the end, where the
    // value has to stay 0.
    QTest::keyClick(f.w.windowHandle(), Qt::Key_Left);
    QTest::keyClick(f.w.windowHandle(), Qt::Key_Left);
    QCOMPARE(f.w.tbManometer->value(), 0);
    QTest::keyClick(f.w.windowHandle(), Qt::Key_End);
    QTest::keyClick(f.w.windowHandle(), Qt::Key_Right);
    QCOMPARE(f.w.tbManometer->value(), 500);
    // At position 500 the depth is 5.00 cm. With water at 1 g/cm³ and g = 9.81 m/s² this is 1000 ×
    // 9.81 × 0.05 = 490.5 Pa, which is 4.905 hPa.
    QCOMPARE(f.w.edPressure->text(), QStringLiteral("4.905"));
    QVERIFY(f.boxes.empty());
}

void TestWindow::enterOnTheButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressure");
    // A depth of 2.5 cm gives 1000 × 9.81 × 0.025 = 245.25 Pa, or 2.4525 hPa, expected as "2.452"
    // with three decimals. In the rows for the boxes an empty pressure means that nothing was
    // calculated.
    QTest::newRow("Return on the button") << "btCalc" << int(Qt::Key_Return) << "2.452";
    QTest::newRow("Enter on the button") << "btCalc" << int(Qt::Key_Enter) << "2.452";
    // The button is not the window's default button.
    QTest::newRow("Return in the depth box") << "edDepth" << int(Qt::Key_Return) << "";
    QTest::newRow("Enter in the depth box") << "edDepth" << int(Qt::Key_Enter) << "";
    QTest::newRow("Return in the density box") << "edDensity" << int(Qt::Key_Return) << "";
}

// Keys as the user presses them: sent to the window, they reach whatever has
// the focus.
void TestWindow::enterOnTheButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, pressure);
    SimulationWindow f;
    QVERIFY(f.active);
    f.manualMode();
    // The custom entry is what lets the density be typed at all; the typing has to follow the
    // pick.
    f.pick(sim::Custom);
    f.type(f.w.edDensity, QStringLiteral("1"));
    f.type(f.w.edDepth, QStringLiteral("2.5"));
    f.control(focus)->setFocus();
    QCOMPARE(f.w.focusWidget(), f.control(focus));
    // With neither of these set, the button's answer to Enter does not come from Qt's
    // default-button mechanism, which would also answer Enter pressed in another control.
    QVERIFY(!f.w.btCalc->isDefault());
    QVERIFY(!f.w.btCalc->autoDefault());
    QTest::keyClick(f.w.windowHandle(), Qt::Key(key));
    QCOMPARE(f.w.edPressure->text(), pressure);
    // A calculation writes the depth back with two decimals. The typed "2.5" still standing there
    // is a second sign that none ran.
    QCOMPARE(f.w.edDepth->text(), pressure.isEmpty() ? QStringLiteral("2.5") : "2.50");
    QVERIFY(f.boxes.empty());
    // Asked again after the key, because merely having had the focus must not have turned the
    // button into the window's default.
    QVERIFY(!f.w.btCalc->isDefault());

    // Held down, the key clicks once.
    if (focus == "btCalc") {
        int clicks = 0;
        // The lambda refers to the local counter and stays connected after this block, so the
        // button must not be clicked again once the block has ended.
        connect(f.w.btCalc, &QPushButton::clicked, [&] { ++clicks; });
        // The last argument marks the event as an automatic repeat, which is what a held key
        // sends. It must not count as a click, while the fresh press after it must.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(f.w.btCalc, &repeat);
        QCOMPARE(clicks, 0);
        QTest::keyClick(f.w.windowHandle(), Qt::Key(key));
        QCOMPARE(clicks, 1);
    }
}

void TestWindow::menuMarksLeftToHandlers_data()
{
    // Marks of the eleven option items, in menu order: g (3), unit (3),
    // decimals (3), water, trackbar. Qt flips a checkable item before it tells
    // of the click; were that flip left standing, the two toggles would see
    // their mark already flipped and flip it straight back.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("marks");
    // The two literals join into eleven characters: 010 for g = 9.81, 100 for hPa, 001 for three
    // decimals, then one each for the water density and the trackbar.
    QTest::newRow("start") << "" << 0
                           << "010100001"
                              "11";
    QTest::newRow("g 9.80") << "mOptionsG1" << 1
                            << "100100001"
                               "11";
    QTest::newRow("g 9.81 again keeps its mark") << "mOptionsG2" << 1
                                                 << "010100001"
                                                    "11";
    // Only the middle group differs from the start, 001 in place of 100: choosing a unit clears
    // the old mark and leaves the other groups alone.
    QTest::newRow("mm Hg") << "mOptionsPressure3" << 1
                           << "010001001"
                              "11";
    QTest::newRow("1 decimal") << "mOptionsDecimals1" << 1
                               << "010100100"
                                  "11";
    QTest::newRow("water density toggles off") << "mOptionsWater1" << 1
                                               << "010100001"
                                                  "01";
    QTest::newRow("water density toggles back on") << "mOptionsWater1" << 2
                                                   << "010100001"
                                                      "11";
    QTest::newRow("trackbar toggles off") << "mOptionsTrackbar" << 1
                                          << "010100001"
                                             "10";
    QTest::newRow("trackbar toggles back on") << "mOptionsTrackbar" << 2
                                              << "010100001"
                                                 "11";
    QTest::newRow("About has no mark and changes none") << "mHelpAbout" << 1
                                                        << "010100001"
                                                           "11";
}

// Triggers an item as often as the row says, then reads all eleven marks into one string, so a
// side effect on another group shows up as well.
void TestWindow::menuMarksLeftToHandlers()
{
    QFETCH(QString, item);
    QFETCH(int, clicks);
    QFETCH(QString, marks);
    SimulationWindow f;
    const QList<QAction *> options
            = {f.w.mOptionsG1,        f.w.mOptionsG2,        f.w.mOptionsG3,
               f.w.mOptionsPressure1, f.w.mOptionsPressure2, f.w.mOptionsPressure3,
               f.w.mOptionsDecimals1, f.w.mOptionsDecimals2, f.w.mOptionsDecimals3,
               f.w.mOptionsWater1,    f.w.mOptionsTrackbar};
    // The starting row names no item and has no clicks, so the null pointer is not used; for the
    // other rows the next line demands that the item exists.
    QAction *action = item.isEmpty() ? nullptr : f.w.findChild<QAction *>(item);
    QVERIFY(item.isEmpty() || action);
    // trigger() does what a click does, including Qt's own flip of the mark before the handler is
    // called, and that flip is the case under test.
    for (int i = 0; i < clicks; ++i)
        action->trigger();
    QString actual;
    for (const QAction *option : options)
        actual += option->isChecked() ? u'1' : u'0';
    QCOMPARE(actual, marks);
    // Characters 9 and 10 are the water and trackbar marks. They are compared with what the marks
    // stand for: a density of 1.0 or 0.998, and the button being shown only while the trackbar is
    // off.
    QCOMPARE(f.w.rWaterDensity, marks[9] == u'1' ? 1.0 : 0.998);
    QCOMPARE(f.w.btCalc->isVisible(), marks[10] == u'0');
}

// The report adds a full stop unless the message already ends in one. No other mark counts as an
// ending, so "Stop!" becomes "Stop!.".
void TestWindow::reportText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion error gets its full stop") << "invalid_argument"
                                                         << "\"abc\" is an invalid float"
                                                         << "\"abc\" is an invalid float.";
    QTest::newRow("arithmetic trap") << "overflow_error"
                                     << "Floating point overflow"
                                     << "Floating point overflow.";
    QTest::newRow("a message that has its full stop keeps one")
            << "domain_error"
            << "Invalid floating point operation."
            << "Invalid floating point operation.";
    QTest::newRow("an exclamation mark is no full stop") << "runtime_error"
                                                         << "Stop!"
                                                         << "Stop!.";
    QTest::newRow("UTF-8 message") << "runtime_error"
                                   << "m/s\u00B2"
                                   << "m/s\u00B2.";
}

// Hands the reporter an exception of the type the row names. A kind that none of the conditions
// knows reports nothing and fails at the count of boxes.
void TestWindow::reportText()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    SimulationWindow f;
    const std::string what = message.toStdString();
    if (kind == "invalid_argument")
        MessageBoxes::reportUncaughtError(&f.w, std::invalid_argument(what));
    if (kind == "overflow_error")
        MessageBoxes::reportUncaughtError(&f.w, std::overflow_error(what));
    if (kind == "domain_error")
        MessageBoxes::reportUncaughtError(&f.w, std::domain_error(what));
    if (kind == "runtime_error")
        MessageBoxes::reportUncaughtError(&f.w, std::runtime_error(what));
    // Must stay ahead of the lines that read the first box: when it fails the test returns, and an
    // empty list is not indexed.
    QCOMPARE(int(f.boxes.size()), 1);
    QCOMPARE(f.boxes[0].text, shown);
    QCOMPARE(f.boxes[0].caption, QGuiApplication::applicationDisplayName());
    // Without this an unset display name would let the comparison above pass with two empty texts.
    QVERIFY(!f.boxes[0].caption.isEmpty());
    QCOMPARE(f.boxes[0].kind, MessageBoxes::Kind::Error);
    QVERIFY(f.boxes[0].errorReport);
}

void TestWindow::guardCatchesAndLoopGoesOn_data()
{
    // Each binding with a density text that is no number: the handler's error
    // is reported once, what it changed first stays changed, and the event
    // loop runs on to its next event.
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("depthAfter");
    QTest::addColumn<int>("sliderAfter");
    QTest::addColumn<int>("decimalsAfter");
    // The handler writes the depth, 1.00 for position 100, before it reads the density, so that
    // text survives the failure.
    QTest::newRow("user moves the slider: the depth written stays") << "slider"
                                                                    << "1.00" << 100 << 3;
    QTest::newRow("Calculate") << "button"
                               << "2.00" << 200 << 3;
    QTest::newRow("liquid pick: the reset's slider move fails, the slider stays at 0")
            << "list"
            << "0.00" << 0 << 3;
    // The new number of decimals is stored before the recalculation fails, so 2 remains in force
    // although no result was rewritten.
    QTest::newRow("decimals command: its setting stays") << "menu"
                                                         << "2.00" << 200 << 2;
}

// Sends the same event twice, first with an unreadable density and then with a usable one, to show
// that the failure is reported and leaves the window able to work.
void TestWindow::guardCatchesAndLoopGoesOn()
{
    QFETCH(QString, event);
    QFETCH(QString, depthAfter);
    QFETCH(int, sliderAfter);
    QFETCH(int, decimalsAfter);
    SimulationWindow f;
    TfDepthgauge &w = f.w;
    // A consistent starting state: position 200 is 2.00 cm, and water gives 1000 × 9.81 × 0.02 =
    // 196.2 Pa = 1.962 hPa. The density is spoilt last, so that the setup itself does not fail.
    f.placeSlider(200);
    w.edDepth->setText(QStringLiteral("2.00"));
    w.edPressure->setText(QStringLiteral("1.962"));
    w.edDensity->setText(QStringLiteral("abc"));
    // Kept as a function because it runs twice. It refers to the window by reference, so both runs
    // have to happen within this test.
    std::function<void()> work;
    if (event == "slider")
        work = [&] { w.tbManometer->setValue(100); };
    if (event == "button") {
        // The button is hidden in slider mode and has to be shown before a mouse click can be
        // meant for it.
        w.btCalc->show();
        work = [&] { QTest::mouseClick(w.btCalc, Qt::LeftButton); };
    }
    if (event == "list")
        work = [&] { QTest::keyClick(w.cobLiquids, Qt::Key_Up); }; // "--Custom--"
    if (event == "menu")
        work = [&] { w.mOptionsDecimals2->trigger(); };
    QVERIFY(loopGoesOnAfter(work));
    QCOMPARE(int(f.boxes.size()), 1);
    QVERIFY(f.boxes[0].errorReport);
    QCOMPARE(f.boxes[0].text, QStringLiteral("\"abc\" is an invalid float."));
    QCOMPARE(w.edDepth->text(), depthAfter);
    QCOMPARE(w.tbManometer->value(), sliderAfter);
    QCOMPARE(w.iDecimals, decimalsAfter);
    // The wrong text stays in its box for the user to correct, and the next line shows that the
    // density variable took nothing from the failed reading.
    QCOMPARE(w.edDensity->text(), QStringLiteral("abc"));
    QCOMPARE(w.rDensity, 0.0);

    // The window goes on working: with a usable density the same event passes
    // and reads it.
    f.boxes.clear();
    // Back to 200, since the slider now stands elsewhere in some rows: setting it to 100 while it
    // is already at 100 would be no change and would run no handler.
    f.placeSlider(200);
    w.edDensity->setText(QStringLiteral("1"));
    // Back to Water, from which the Up key leads to the custom entry again. From entry 0 there
    // would be nothing above to pick, and the event would not occur.
    if (event == "list")
        w.cobLiquids->setCurrentIndex(1);
    QVERIFY(loopGoesOnAfter(work));
    QVERIFY(f.boxes.empty());
    QCOMPARE(w.rDensity, 1.0);
}

// An empty caption stands for the application's display name, which is filled in while the test
// runs. Icons and buttons are kept as int, and a pair of buttons is the combination of their bits.
void TestWindow::realBoxes_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("data error") << "error" << int(QMessageBox::Critical) << "Data error"
                                << "Density value is missing!" << int(QMessageBox::Ok) << "OK";
    QTest::newRow("range warning")
            << "warning" << int(QMessageBox::Warning) << "Manometer error"
            << "Manometer cannot measure this pressure!" << int(QMessageBox::Ok) << "Escape";
    QTest::newRow("About") << "information" << int(QMessageBox::Information)
                           << "About \"Depthgauge\""
                           << "Physics simulation:" << int(QMessageBox::Ok) << "OK";
    QTest::newRow("error report, going on by OK")
            << "report" << int(QMessageBox::Critical) << ""
            << "\"x\" is an invalid float." << int(QMessageBox::Ok | QMessageBox::Abort) << "OK";
    QTest::newRow("error report: Escape goes on, it never ends the program")
            << "report" << int(QMessageBox::Critical) << ""
            << "\"x\" is an invalid float." << int(QMessageBox::Ok | QMessageBox::Abort)
            << "Escape";
    // A keyboard pupil who reads the report and presses Enter goes on with the
    // lesson: Enter is OK, never Abort.
    QTest::newRow("error report: Enter goes on")
            << "report" << int(QMessageBox::Critical) << ""
            << "\"x\" is an invalid float." << int(QMessageBox::Ok | QMessageBox::Abort) << "Enter";
}

// A modal box blocks the call that opens it, so its contents are noted and the box is closed by a
// callback arranged beforehand; the comparisons follow when the call has returned.
void TestWindow::realBoxes()
{
    QFETCH(QString, call);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, buttons);
    QFETCH(QString, closeBy);
    if (caption.isEmpty())
        caption = QGuiApplication::applicationDisplayName();
    SimulationWindow f;
    // Taking the interceptor away lets the boxes appear on the screen instead of being recorded in
    // the fixture's list.
    MessageBoxes::setInterceptor(nullptr); // the real boxes this time

    // What the box showed, read from inside its own modal loop; the box is
    // closed before anything is compared, so a failure cannot leave it open.
    struct Seen
    {
        // The starting values are ones no box of these rows has, so a callback that never ran
        // cannot be taken for a match.
        bool box = false;
        QWidget *parent = nullptr;
        int icon = -1;
        QString caption, text;
        int buttons = 0;
        QString enterChooses; // the caption of the button Enter presses
    } seen;
    // Has to be set up before the box is shown: the calls below do not return until this callback
    // has closed it.
    sim::whenBoxOpens([&](QMessageBox *box) {
        seen.box = true;
        seen.parent = box->parentWidget();
        seen.icon = int(box->icon());
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.buttons = int(box->standardButtons());
        // The default button is the one Enter presses. Its caption may carry an ampersand for the
        // access key, which is removed so that it can be compared with a plain "OK".
        if (QPushButton *chosen = box->defaultButton())
            seen.enterChooses = chosen->text().remove(u'&');
        if (closeBy == "Escape") {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (closeBy == "Enter" && seen.enterChooses == "OK") {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            // Enter would press another button (Abort would end this test
            // program): the box is closed by OK and the check below fails.
            box->button(QMessageBox::Ok)->click();
        }
    });
    if (call == "error")
        MessageBoxes::show(&f.w, caption, text, MessageBoxes::Kind::Error);
    if (call == "warning")
        MessageBoxes::show(&f.w, caption, text, MessageBoxes::Kind::Warning);
    if (call == "information")
        MessageBoxes::show(&f.w, caption, text, MessageBoxes::Kind::Information);
    // The message is passed without a full stop, while the row expects one: the report box adds it
    // here as it does for caught errors.
    if (call == "report")
        MessageBoxes::reportError(&f.w, QStringLiteral("\"x\" is an invalid float"));
    // Reaching this line means the box returned and the program goes on.
    QVERIFY(seen.box);
    // The box must belong to the lesson's window, so that it stands in front of that window and
    // blocks it.
    QCOMPARE(seen.parent, &f.w);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, text);
    // Compares the whole set of buttons, so one too many fails as well as a missing one. A plain
    // message has OK alone, an error report OK and Abort.
    QCOMPARE(seen.buttons, buttons);
    if (closeBy == "Enter")
        QCOMPARE(seen.enterChooses, QString("OK"));
    // After the call has returned no modal window may be left, or the lesson's window would stay
    // blocked.
    QVERIFY(!QApplication::activeModalWidget());
}

// Creates the application object and runs the slots. The class with its Q_OBJECT macro is defined
// in a source file, not a header, so the code moc generates for it has to be included after it.
QTEST_MAIN(TestWindow)
#include "test_window.moc"
