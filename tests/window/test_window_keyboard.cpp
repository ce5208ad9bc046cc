// SPDX-License-Identifier: MIT
// The lesson by keyboard alone: the access keys reach every control without a
// tab stop of their own, the liquid list picks by its arrow keys through the
// same handler as a pick by mouse, Calculate is pressed by its key only while
// it is shown, and no hidden control keeps the focus when the mode changes.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>

#include <optional>
#include <utility>

#include "access/access_keys.h"
#include "lesson/message_boxes.h"
#include "model/number_text.h"
#include "window_fixture.h"

using namespace sim;

namespace {

// The window's focus widget by name; "" when nothing has the focus.
QString focused()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

bool anyMenuOpen(const TfDepthgauge &w)
{
    if (w.mMenu->activeAction())
        return true;
    for (const QMenu *menu : w.findChildren<QMenu *>()) {
        if (menu->isVisible())
            return true;
    }
    return false;
}

// Stands in for Qt's bridge to a screen reader: every key from the keyboard
// is held, as the bridge holds it while the screen reader is asked, and sent
// on, in order, when the answers come.
class HeldForTheScreenReader : public QObject
{
public:
    HeldForTheScreenReader() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldForTheScreenReader() override { QCoreApplication::instance()->removeEventFilter(this); }

    void sendOn()
    {
        for (auto &[target, event] : std::exchange(m_held, {})) {
            if (target)
                QCoreApplication::postEvent(target, event.release());
        }
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (!event->spontaneous()
            || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        m_held.emplace_back(target, std::unique_ptr<QEvent>(event->clone()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

// Sends a key to whatever has the focus now, or to the window.
void press(TfDepthgauge &w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &w, key, modifiers);
}

} // namespace

class TestWindowKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init() { SetNumberSeparators('.', ','); }

    void accessKeysMoveTheFocus_data();
    void accessKeysMoveTheFocus();
    void calculateKey_data();
    void calculateKey();
    void liquidByArrows_data();
    void liquidByArrows();
    void altDownOpensTheList();
    void altLetterInTheListPicksNothing_data();
    void altLetterInTheListPicksNothing();
    void focusAfterModeSwitch_data();
    void focusAfterModeSwitch();
    void manualModeJourney();
    void keyBindingsForAssistiveTechnology_data();
    void keyBindingsForAssistiveTechnology();
    void windowDescriptionNamesEveryKey_data();
    void windowDescriptionNamesEveryKey();
    void keyListToldOnce();
    void f1ListsTheKeys_data();
    void f1ListsTheKeys();
    void accessKeyUnderAScreenReader_data();
    void accessKeyUnderAScreenReader();
};

void TestWindowKeyboard::accessKeysMoveTheFocus_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("start"); // "" for nothing focused
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("afterTab"); // where Tab then goes: the layout's order
    // The first view has no tab stop: Tab leaves the focus where the key put it.
    QTest::newRow("Alt+L, first view") << false << "" << int(Qt::Key_L) << "cobLiquids"
                                       << "cobLiquids";
    QTest::newRow("Alt+D, first view") << false << "" << int(Qt::Key_D) << "edDensity"
                                       << "edDensity";
    QTest::newRow("Alt+E, first view: the slider") << false << "" << int(Qt::Key_E) << "tbManometer"
                                                   << "tbManometer";
    QTest::newRow("Alt+P, first view") << false << "" << int(Qt::Key_P) << "edPressure"
                                       << "edPressure";
    QTest::newRow("Alt+L from the slider")
            << false << "tbManometer" << int(Qt::Key_L) << "cobLiquids"
            << "cobLiquids";
    QTest::newRow("Alt+E from the pressure box")
            << false << "edPressure" << int(Qt::Key_E) << "tbManometer"
            << "tbManometer";
    // Manual mode: the depth box and Calculate are the tab stops.
    // (Manual mode from a fresh start puts the focus in the depth box itself.)
    QTest::newRow("Alt+E, manual mode: the depth box")
            << true << "edPressure" << int(Qt::Key_E) << "edDepth"
            << "btCalc";
    QTest::newRow("Alt+L, manual mode") << true << "edDepth" << int(Qt::Key_L) << "cobLiquids"
                                        << "edDepth";
    QTest::newRow("Alt+P, manual mode") << true << "edDepth" << int(Qt::Key_P) << "edPressure"
                                        << "edDepth";
    QTest::newRow("Alt+D, manual mode") << true << "btCalc" << int(Qt::Key_D) << "edDensity"
                                        << "edDepth";
}

void TestWindowKeyboard::accessKeysMoveTheFocus()
{
    QFETCH(bool, manual);
    QFETCH(QString, start);
    QFETCH(int, letter);
    QFETCH(QString, target);
    QFETCH(QString, afterTab);
    SimulationWindow f;
    QVERIFY(f.active);
    if (manual)
        f.manualMode();
    if (!start.isEmpty()) {
        f.control(start)->setFocus();
        QTRY_COMPARE(focused(), start);
    }
    QCOMPARE(focused(), start);
    const WindowState before = f.state();

    press(f.w, Qt::Key(letter), Qt::AltModifier);
    QCOMPARE(focused(), target);
    // Only the focus moved: no handler ran, no menu opened, no box came up.
    QCOMPARE(f.state(), before);
    QVERIFY(!anyMenuOpen(f.w));
    QVERIFY(f.boxes.empty());
    // A box is entered as by a label's key: its text selected, ready to be
    // typed over; a locked box stays locked, and so in the tab order it had.
    if (auto *box = qobject_cast<QLineEdit *>(f.control(target))) {
        QCOMPARE(box->selectedText(), box->text());
        QCOMPARE(box->isReadOnly(), box != f.w.edPressure && box->focusPolicy() == Qt::ClickFocus);
    }

    press(f.w, Qt::Key_Tab);
    QCOMPARE(focused(), afterTab);
}

void TestWindowKeyboard::calculateKey_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("pressure"); // "" where the key does nothing
    QTest::newRow("manual mode, from the depth box") << true << "edDepth"
                                                     << "2.452";
    QTest::newRow("manual mode, from the liquid list") << true << "cobLiquids"
                                                       << "2.452";
    // Hidden, the button's key does nothing, and no control takes it as a
    // letter either: the list would pick Chloroform, an open box type a "c".
    QTest::newRow("slider mode, the list focused: nothing") << false << "cobLiquids"
                                                            << "";
    QTest::newRow("slider mode, an open box focused: nothing") << false << "edDensity"
                                                               << "";
}

void TestWindowKeyboard::calculateKey()
{
    QFETCH(bool, manual);
    QFETCH(QString, start);
    QFETCH(QString, pressure);
    SimulationWindow f;
    QVERIFY(f.active);
    if (manual) {
        f.manualMode();
        f.type(f.w.edDepth, "2.5");
    } else {
        // The density box opened by keys alone: Water, Up, --Custom--.
        press(f.w, Qt::Key_L, Qt::AltModifier);
        press(f.w, Qt::Key_Up);
        QCOMPARE(f.w.cobLiquids->currentIndex(), int(Custom));
    }
    f.control(start)->setFocus();
    QTRY_COMPARE(focused(), start);
    QSignalSpy clicks(f.w.btCalc, &QPushButton::clicked);
    const WindowState before = f.state();

    press(f.w, Qt::Key_C, Qt::AltModifier);
    if (pressure.isEmpty()) {
        // Give a delayed click the time it would take, then find none.
        QTest::qWait(300);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(f.state(), before);
    } else {
        QTRY_COMPARE(clicks.count(), 1);
        QCOMPARE(f.w.edPressure->text(), pressure);
        QCOMPARE(f.w.edDepth->text(), QStringLiteral("2.50"));
    }
    // The key presses the button and leaves the focus where the pupil was.
    QCOMPARE(focused(), start);
    QVERIFY(f.boxes.empty());
}

void TestWindowKeyboard::liquidByArrows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("density");
    QTest::addColumn<bool>("densityLocked");
    // Neighbours as the liquid table has them, each density as a pick writes it.
    const auto density = [](int liquid) {
        return sim::shortestText(kLiquids.at(std::size_t(liquid)).density);
    };
    QTest::newRow("Water, Down: Sea water")
            << int(Water) << int(Qt::Key_Down) << int(SeaWater) << density(SeaWater) << true;
    QTest::newRow("the entry before Mercury, Down: Mercury")
            << int(Mercury) - 1 << int(Qt::Key_Down) << int(Mercury) << density(Mercury) << true;
    QTest::newRow("the entry after Sea water, Up: Sea water")
            << int(SeaWater) + 1 << int(Qt::Key_Up) << int(SeaWater) << density(SeaWater) << true;
    // The custom entry opens the box and leaves the last density in it.
    QTest::newRow("Water, Up: --Custom--")
            << int(Water) << int(Qt::Key_Up) << int(Custom) << "1" << false;
}

void TestWindowKeyboard::liquidByArrows()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(QString, density);
    QFETCH(bool, densityLocked);
    SimulationWindow f;
    QVERIFY(f.active);
    if (from != Water)
        f.pick(from);
    // A result on screen, which the pick must take away.
    f.slide(250);
    QVERIFY(!f.w.edPressure->text().isEmpty());
    QSignalSpy picks(f.w.cobLiquids, &QComboBox::activated);

    press(f.w, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(focused(), QStringLiteral("cobLiquids"));
    press(f.w, Qt::Key(key));

    QCOMPARE(picks.count(), 1);
    QCOMPARE(f.w.cobLiquids->currentIndex(), to);
    QCOMPARE(f.w.edDensity->text(), density);
    QCOMPARE(f.w.edDensity->isReadOnly(), densityLocked);
    // The handler's reset: the slider back at 0, the depth at rest, no pressure.
    QCOMPARE(f.w.tbManometer->value(), 0);
    QCOMPARE(f.w.edDepth->text(), QStringLiteral("0.00"));
    QCOMPARE(f.w.edPressure->text(), QString());
    QVERIFY(f.w.shDown->isHidden());
    QCOMPARE(focused(), QStringLiteral("cobLiquids"));
    QVERIFY(f.boxes.empty());
}

void TestWindowKeyboard::altDownOpensTheList()
{
    SimulationWindow f;
    QVERIFY(f.active);
    press(f.w, Qt::Key_L, Qt::AltModifier);
    QSignalSpy picks(f.w.cobLiquids, &QComboBox::activated);
    press(f.w, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *view = f.w.cobLiquids->view();
    QTRY_VERIFY(view->isVisible());
    // Opening is no pick; Down and Return in the open list are.
    QCOMPARE(picks.count(), 0);
    QCOMPARE(f.w.cobLiquids->currentIndex(), int(Water));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(picks.count(), 1);
    QCOMPARE(f.w.cobLiquids->currentIndex(), int(SeaWater));
    QCOMPARE(f.w.edDensity->text(), QStringLiteral("1.026"));
}

void TestWindowKeyboard::altLetterInTheListPicksNothing_data()
{
    QTest::addColumn<int>("key");
    // Initials of liquids, which the list alone would pick by.
    QTest::newRow("Alt+M") << int(Qt::Key_M);
    QTest::newRow("Alt+H") << int(Qt::Key_H);
    QTest::newRow("Alt+S") << int(Qt::Key_S);
}

void TestWindowKeyboard::altLetterInTheListPicksNothing()
{
    QFETCH(int, key);
    SimulationWindow f;
    QVERIFY(f.active);
    f.slide(250);
    press(f.w, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(focused(), QStringLiteral("cobLiquids"));
    QSignalSpy picks(f.w.cobLiquids, &QComboBox::activated);
    press(f.w, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(picks.count(), 0);
    QCOMPARE(f.w.cobLiquids->currentIndex(), int(Water));
    QCOMPARE(f.w.edPressure->text(), QStringLiteral("2.452"));
    // The same letter without Alt is still the list's own search.
    press(f.w, Qt::Key_M);
    QCOMPARE(f.w.cobLiquids->currentIndex(), int(Mercury));
}

void TestWindowKeyboard::focusAfterModeSwitch_data()
{
    QTest::addColumn<bool>("fromManual");
    QTest::addColumn<QString>("start"); // "" for nothing focused
    QTest::addColumn<QString>("after");
    QTest::newRow("the slider hidden: to the depth box") << false << "tbManometer"
                                                         << "edDepth";
    QTest::newRow("Calculate hidden: to the slider") << true << "btCalc"
                                                     << "tbManometer";
    // Focus on a control that stays shown stays where the pupil put it.
    QTest::newRow("to manual mode from the list") << false << "cobLiquids"
                                                  << "cobLiquids";
    QTest::newRow("to slider mode from the depth box") << true << "edDepth"
                                                       << "edDepth";
    // From a fresh start: the depth box, where the typing goes, so the
    // screen reader says where the keys now go.
    QTest::newRow("to manual mode with nothing focused") << false << ""
                                                         << "edDepth";
}

void TestWindowKeyboard::focusAfterModeSwitch()
{
    QFETCH(bool, fromManual);
    QFETCH(QString, start);
    QFETCH(QString, after);
    SimulationWindow f;
    QVERIFY(f.active);
    if (fromManual)
        f.manualMode();
    if (!start.isEmpty()) {
        f.control(start)->setFocus();
        QTRY_COMPARE(focused(), start);
    }
    f.trigger(f.w.mOptionsTrackbar);
    QCOMPARE(f.w.mOptionsTrackbar->isChecked(), fromManual);
    QCOMPARE(focused(), after);
    if (QWidget *focus = QApplication::focusWidget())
        QVERIFY(focus->isVisible());
    // Handed on to the depth box, the focus selects its text, as Tab does.
    if (start == "tbManometer")
        QCOMPARE(f.w.edDepth->selectedText(), f.w.edDepth->text());
    // The keys reach what is shown: Page Down moves no hidden slider.
    const int slider = f.w.tbManometer->value();
    if (!after.isEmpty() && after != "tbManometer") {
        press(f.w, Qt::Key_PageDown);
        QCOMPARE(f.w.tbManometer->value(), slider);
    }
    QVERIFY(f.boxes.empty());
}

void TestWindowKeyboard::manualModeJourney()
{
    // The slider by its key, manual mode, a depth typed where the focus
    // lands, Calculate by its key: the pupil's way through manual mode.
    SimulationWindow f;
    QVERIFY(f.active);
    press(f.w, Qt::Key_E, Qt::AltModifier);
    press(f.w, Qt::Key_PageDown);
    QCOMPARE(f.w.edDepth->text(), QStringLiteral("0.10"));
    f.trigger(f.w.mOptionsTrackbar);
    QCOMPARE(focused(), QStringLiteral("edDepth"));
    QTest::keyClicks(QApplication::focusWidget(), "2.5");
    press(f.w, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(f.w.edPressure->text(), QStringLiteral("2.452"));
    QCOMPARE(f.w.edDepth->text(), QStringLiteral("2.50"));
    QCOMPARE(focused(), QStringLiteral("edDepth"));
    QVERIFY(f.boxes.empty());
}

void TestWindowKeyboard::keyBindingsForAssistiveTechnology_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key"); // "" for none
    QTest::newRow("liquid list") << false << "cobLiquids"
                                 << "Alt+L";
    QTest::newRow("density box") << false << "edDensity"
                                 << "Alt+D";
    QTest::newRow("slider") << false << "tbManometer"
                            << "Alt+E";
    // In slider mode Alt+E goes to the slider, not to the locked depth box.
    QTest::newRow("depth box, slider mode") << false << "edDepth"
                                            << "";
    QTest::newRow("depth box, manual mode") << true << "edDepth"
                                            << "Alt+E";
    QTest::newRow("pressure box") << false << "edPressure"
                                  << "Alt+P";
    QTest::newRow("Calculate") << true << "btCalc"
                               << "Alt+C";
}

void TestWindowKeyboard::keyBindingsForAssistiveTechnology()
{
    QFETCH(bool, manual);
    QFETCH(QString, control);
    QFETCH(QString, key);
    SimulationWindow f;
    QVERIFY(f.active);
    if (manual)
        f.manualMode();
    QWidget *widget = f.control(control);
    QCOMPARE(AccessKeys::keyFor(widget), key);
    // What the AT-SPI bridge gives as the key binding: that of the first
    // action the control offers.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(!actions->actionNames().isEmpty());
    QCOMPARE(actions->keyBindingsForAction(actions->actionNames().first()).value(0), key);
}

void TestWindowKeyboard::windowDescriptionNamesEveryKey_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("words");  // what the description says the key does
    QTest::addColumn<QString>("target"); // where the key takes the focus
    QTest::newRow("Alt+L") << false << int(Qt::Key_L) << "goes to the liquid list"
                           << "cobLiquids";
    QTest::newRow("Alt+D") << false << int(Qt::Key_D) << "to the density"
                           << "edDensity";
    QTest::newRow("Alt+E") << false << int(Qt::Key_E) << "to the depth"
                           << "tbManometer";
    QTest::newRow("Alt+E, manual mode") << true << int(Qt::Key_E) << "to the depth"
                                        << "edDepth";
    QTest::newRow("Alt+P") << false << int(Qt::Key_P) << "to the pressure"
                           << "edPressure";
    QTest::newRow("Alt+C, manual mode") << true << int(Qt::Key_C) << "presses Calculate"
                                        << "";
}

// The window's description names each key with what it does, and the key
// does that.
void TestWindowKeyboard::windowDescriptionNamesEveryKey()
{
    QFETCH(bool, manual);
    QFETCH(int, letter);
    QFETCH(QString, words);
    QFETCH(QString, target);
    SimulationWindow f;
    QVERIFY(f.active);
    const QString description = f.w.accessibleDescription();
    QCOMPARE(QAccessible::queryAccessibleInterface(&f.w)->text(QAccessible::Description),
             description);
    for (const char *key : {"Alt+L", "Alt+D", "Alt+E", "Alt+P", "Alt+C", "Alt+M", "F1"})
        QVERIFY2(description.contains(QLatin1String(key)), key);
    const QString key = QKeySequence(Qt::ALT | Qt::Key(letter)).toString(QKeySequence::NativeText);
    QVERIFY2(description.contains(key + ' ' + words), qPrintable(description));
    if (manual)
        f.manualMode();
    QSignalSpy presses(f.w.btCalc, &QPushButton::clicked);
    press(f.w, Qt::Key(letter), Qt::AltModifier);
    if (target.isEmpty())
        QTRY_COMPARE(presses.size(), 1);
    else
        QTRY_COMPARE(focused(), target);
}

void TestWindowKeyboard::keyListToldOnce()
{
    // A screen reader reads the window's description each time the window is
    // activated, a box closing included: the list is there as the window is
    // first met, and gone once the window has been left.
    SimulationWindow f;
    QVERIFY(f.active);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f.w);
    QCOMPARE(window->text(QAccessible::Description), AccessKeys::windowDescription());
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QTRY_VERIFY(!f.w.isActiveWindow());
    QCOMPARE(window->text(QAccessible::Description), QString());
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Hydrostatics"));
    f.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    QCOMPARE(window->text(QAccessible::Description), QString());
}

void TestWindowKeyboard::f1ListsTheKeys_data()
{
    QTest::addColumn<QString>("start"); // "" for nothing focused
    QTest::newRow("nothing focused") << "";
    QTest::newRow("from the list") << "cobLiquids";
    QTest::newRow("from the slider") << "tbManometer";
    QTest::newRow("from the pressure box") << "edPressure";
}

void TestWindowKeyboard::f1ListsTheKeys()
{
    QFETCH(QString, start);
    SimulationWindow f;
    QVERIFY(f.active);
    if (!start.isEmpty()) {
        f.control(start)->setFocus();
        QTRY_COMPARE(focused(), start);
    }
    const WindowState before = f.state();
    press(f.w, Qt::Key_F1);
    QCOMPARE(f.boxes.size(), std::size_t(1));
    const sim::RecordedBox &box = f.boxes.front();
    QCOMPARE(box.caption, QStringLiteral("Keys"));
    QCOMPARE(box.kind, MessageBoxes::Kind::Information);
    QCOMPARE(box.text, AccessKeys::keysText());
    // One key a line, each of the window's keys once, F1 and Alt+M with them.
    const QStringList lines = box.text.split('\n');
    const QStringList keys = {"Alt+L", "Alt+D", "Alt+E", "Alt+P", "Alt+C", "Alt+M", "F1"};
    QCOMPARE(lines.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(keys.at(i) + ": "), qPrintable(lines.at(i)));
    // A key that shows a list changes nothing and moves no focus.
    QCOMPARE(f.state(), before);
    QCOMPARE(focused(), start);
}

void TestWindowKeyboard::accessKeyUnderAScreenReader_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("the keys held for the screen reader") << true;
    QTest::newRow("nothing listening to the keyboard") << false;
}

// Under a screen reader, Alt+E moves the focus only once the screen reader
// has had its Alt press: moved before, the screen reader takes the slider as
// known and says nothing of it. A key pressed behind it reaches the slider.
// Where nothing holds the keys, the access key moves the focus at once.
void TestWindowKeyboard::accessKeyUnderAScreenReader()
{
    QFETCH(bool, held);
    SimulationWindow f;
    QVERIFY(f.active);
    std::optional<HeldForTheScreenReader> bridge;
    if (held)
        bridge.emplace();
    QWindow *window = f.w.windowHandle();
    QTest::keyPress(window, Qt::Key_Alt);
    QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt);
    QTest::keyClick(window, Qt::Key_PageDown);
    QCoreApplication::processEvents();
    if (held) {
        QCOMPARE(focused(), QString());
        QCOMPARE(f.w.tbManometer->value(), 0);
        bridge->sendOn();
    }
    QCOMPARE(focused(), QStringLiteral("tbManometer"));
    QCOMPARE(f.w.tbManometer->value(), 10);
    QCOMPARE(f.w.edDepth->text(), QStringLiteral("0.10"));
    QVERIFY(!anyMenuOpen(f.w));
}

QTEST_MAIN(TestWindowKeyboard)
#include "test_window_keyboard.moc"
