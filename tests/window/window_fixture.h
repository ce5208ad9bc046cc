// SPDX-License-Identifier: MIT
// The one fixture of the window tests: a real window driven as the user
// drives it (clicks, keys, menu items, the liquid list's popup), with every
// message box recorded instead of shown, together with where the keyboard
// focus stood when the box came up; a snapshot of everything the handlers may
// change; and the exact comparison of doubles the checks use.
//
// A window test program that includes this header runs on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise, so it can be started on its
// own from the build folder, with no display. The offscreen platform's own
// screen (800 x 800) is too small for the window's design size, so it gets a
// large screen (tests/window/screens/large.json) that holds the window.
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lesson/depthgauge.h"
#include "lesson/drawn_controls.h"
#include "lesson/message_boxes.h"
#include "platform/startup.h"
#include "model/tables.h"

namespace {

// Made before main() runs, so before the test's QApplication picks its
// platform. Each test program is one file, so this runs once.
struct OffscreenByDefault
{
    OffscreenByDefault()
    {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.isEmpty() || platform == "offscreen") {
            qputenv("QT_QPA_PLATFORM",
                    "offscreen:configfile=" DEPTHGAUGE_SOURCE_DIR
                    "/tests/window/screens/large.json");
        }
    }
};
const OffscreenByDefault kOffscreenByDefault;

} // namespace

namespace sim {

// Runs act on the next message box once it is up, from inside the event loop
// the box itself runs. Not a timing: each round re-arms itself until the box
// is there.
inline void whenBoxOpens(std::function<void(QMessageBox *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            whenBoxOpens(act);
            return;
        }
        act(box);
    });
}

// The list entries the scenarios pick, found by name in the liquid table, so
// a liquid added to the table moves none of them.
inline constexpr int Custom = kCustomIndex;
inline constexpr int Water = kWaterIndex;
inline constexpr int SeaWater = liquidIndex("Sea water");
inline constexpr int Alcohol = liquidIndex("Alcohol");
inline constexpr int Benzene = liquidIndex("Benzene");
inline constexpr int Chloroform = liquidIndex("Chloroform");
inline constexpr int Hexane = liquidIndex("Hexane");
inline constexpr int Mercury = liquidIndex("Mercury");
static_assert(SeaWater > 0 && Alcohol > 0 && Benzene > 0 && Chloroform > 0 && Hexane > 0
              && Mercury > 0);

inline QString liquidName(int index)
{
    const std::string_view name = kLiquids.at(static_cast<std::size_t>(index)).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The list's names as the table holds them.
inline QStringList liquidNames()
{
    QStringList names;
    for (int i = 0; i < static_cast<int>(kLiquids.size()); ++i)
        names << liquidName(i);
    return names;
}

// The shortest text that reads back as that double, written by Qt rather than
// by the program: what the density box must show for a picked liquid.
inline QString shortestText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

struct RecordedBox
{
    QString caption;
    QString text;
    MessageBoxes::Kind kind;
    bool errorReport;
    QString focus; // objectName of the window's focus widget as the box came up
};

inline QString focusName(const QWidget *window)
{
    const QWidget *focus = window->focusWidget();
    return focus ? focus->objectName() : QString();
}

// The same double, bit for bit: -0 is not 0, and a NaN equals only a NaN of
// the same bits (a stored NaN is a state like any other).
inline bool sameDouble(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Everything the handlers may change, for "nothing else changed" checks.
struct WindowState
{
    QString density, depth, pressure, unitLabel;
    double rDensity = 0, rDepth = 0, rPressure = 0, rG = 0, rWaterDensity = 0;
    int iDecimals = 0;
    std::string sPUnit;
    int slider = 0;
    bool sliderMode = false;
    int pictureTop = 0;
    bool downShown = false, upShown = false;
    QRect down, up;
    QString marks; // one character per option item, '1' when checked

    bool operator==(const WindowState &o) const
    {
        return density == o.density && depth == o.depth && pressure == o.pressure
                && unitLabel == o.unitLabel && sameDouble(rDensity, o.rDensity)
                && sameDouble(rDepth, o.rDepth) && sameDouble(rPressure, o.rPressure)
                && sameDouble(rG, o.rG) && sameDouble(rWaterDensity, o.rWaterDensity)
                && iDecimals == o.iDecimals && sPUnit == o.sPUnit && slider == o.slider
                && sliderMode == o.sliderMode && pictureTop == o.pictureTop
                && downShown == o.downShown && upShown == o.upShown && down == o.down && up == o.up
                && marks == o.marks;
    }
};

inline char *toString(const WindowState &s)
{
    const QString text = QStringLiteral("density '%1' depth '%2' pressure '%3' label '%4' rDensity "
                                        "%5 rDepth %6 rPressure %7 "
                                        "rG %8 rWater %9 dec %10 unit '%11' slider %12 mode %13 "
                                        "top %14 down %15 %16,%17 "
                                        "up %18 %19,%20 marks %21")
                                 .arg(s.density, s.depth, s.pressure, s.unitLabel)
                                 .arg(s.rDensity, 0, 'g', 17)
                                 .arg(s.rDepth, 0, 'g', 17)
                                 .arg(s.rPressure, 0, 'g', 17)
                                 .arg(s.rG)
                                 .arg(s.rWaterDensity)
                                 .arg(s.iDecimals)
                                 .arg(QString::fromStdString(s.sPUnit))
                                 .arg(s.slider)
                                 .arg(s.sliderMode)
                                 .arg(s.pictureTop)
                                 .arg(s.downShown)
                                 .arg(s.down.top())
                                 .arg(s.down.height())
                                 .arg(s.upShown)
                                 .arg(s.up.top())
                                 .arg(s.up.height())
                                 .arg(s.marks);
    return qstrdup(text.toUtf8().constData());
}

// A fresh window in its start state, shown and active, with every message box
// recorded instead of shown while it lives. One at a time: the last one made
// holds the box seam, and its end takes the seam down.
class SimulationWindow
{
public:
    SimulationWindow() : m_owned(makeProgramWindow()), w(*m_owned)
    {
        MessageBoxes::setInterceptor([this](const MessageBoxes::Shown &shown) {
            boxes.push_back(
                    {shown.caption, shown.text, shown.kind, shown.errorReport, focusName(&w)});
        });
        w.show();
        w.activateWindow();
        active = QTest::qWaitForWindowActive(&w);
    }
    ~SimulationWindow() { MessageBoxes::setInterceptor(nullptr); }
    SimulationWindow(const SimulationWindow &) = delete;
    SimulationWindow &operator=(const SimulationWindow &) = delete;

private:
    std::unique_ptr<TfDepthgauge> m_owned;

public:
    TfDepthgauge &w;
    std::vector<RecordedBox> boxes;
    bool active = false;

    WindowState state() const
    {
        WindowState s;
        s.density = w.edDensity->text();
        s.depth = w.edDepth->text();
        s.pressure = w.edPressure->text();
        s.unitLabel = w.laUPressure->text();
        s.rDensity = w.rDensity;
        s.rDepth = w.rDepth;
        s.rPressure = w.rPressure;
        s.rG = w.rG;
        s.rWaterDensity = w.rWaterDensity;
        s.iDecimals = w.iDecimals;
        s.sPUnit = w.sPUnit;
        s.slider = w.tbManometer->value();
        s.sliderMode = !w.tbManometer->isHidden();
        s.pictureTop = w.imManometer->y();
        s.downShown = !w.shDown->isHidden();
        s.upShown = !w.shUp->isHidden();
        s.down = w.shDown->geometry();
        s.up = w.shUp->geometry();
        for (QAction *item : optionItems())
            s.marks += item->isChecked() ? '1' : '0';
        return s;
    }

    // The eleven option items in menu order: g (3), unit (3), decimals (3),
    // water, trackbar.
    std::vector<QAction *> optionItems() const
    {
        return {w.mOptionsG1,        w.mOptionsG2,        w.mOptionsG3,        w.mOptionsPressure1,
                w.mOptionsPressure2, w.mOptionsPressure3, w.mOptionsDecimals1, w.mOptionsDecimals2,
                w.mOptionsDecimals3, w.mOptionsWater1,    w.mOptionsTrackbar};
    }

    // A control of the window by its objectName.
    QWidget *control(const QString &name) const { return w.findChild<QWidget *>(name); }

    // How many of the recorded boxes carry this caption.
    int count(const QString &caption) const
    {
        int n = 0;
        for (const RecordedBox &box : boxes)
            n += box.caption == caption ? 1 : 0;
        return n;
    }

    // The user's pick in the open list: the popup is opened, the row made
    // current and Return pressed, so activated() comes from the combo box
    // itself; picking the row already chosen counts as a pick too.
    void pick(int index)
    {
        w.cobLiquids->showPopup();
        QAbstractItemView *view = w.cobLiquids->view();
        view->setCurrentIndex(w.cobLiquids->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }

    void trigger(QAction *item) { item->trigger(); }

    void manualMode()
    {
        if (w.mOptionsTrackbar->isChecked())
            trigger(w.mOptionsTrackbar);
    }

    // Clears the box the way a user does (select all, delete) and types text.
    void type(QLineEdit *box, const QString &text)
    {
        clear(box);
        if (!text.isEmpty())
            QTest::keyClicks(box, text);
    }

    // Clears the box the same way and pastes text: it arrives all at once,
    // with whatever characters it holds (control characters, NULs).
    void paste(QLineEdit *box, const QString &text)
    {
        clear(box);
        box->insert(text);
    }

    void clickCalc() { QTest::mouseClick(w.btCalc, Qt::LeftButton); }

    // A user's move of the thumb: the value changes with signals on.
    void slide(int position) { w.tbManometer->setValue(position); }

    // Puts the slider somewhere without running its handler, as a stored
    // position would be.
    void placeSlider(int position)
    {
        const QSignalBlocker blocker(w.tbManometer);
        w.tbManometer->setValue(position);
    }

    // Manual mode with a custom density typed, then Calculate.
    void calculate(const QString &density, const QString &depth)
    {
        manualMode();
        if (w.cobLiquids->currentIndex() != Custom)
            pick(Custom);
        type(w.edDensity, density);
        type(w.edDepth, depth);
        clickCalc();
    }

private:
    static void clear(QLineEdit *box)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
    }
};

// The range warning in place of the level bars: both bars hidden, and the one
// box that says so, a warning and no error report.
inline void verifyRangeWarning(const SimulationWindow &s)
{
    QVERIFY(s.w.shDown->isHidden());
    QVERIFY(s.w.shUp->isHidden());
    QCOMPARE(s.boxes.size(), std::size_t {1});
    QCOMPARE(s.boxes[0].caption, QString("Manometer error"));
    QCOMPARE(s.boxes[0].text, QString("Manometer cannot measure this pressure!"));
    QCOMPARE(s.boxes[0].kind, MessageBoxes::Kind::Warning);
    QVERIFY(!s.boxes[0].errorReport);
}

// Both level bars shown, bar pixels high and standing on the picture: the
// left one starts below the zero line, the right one ends on it. No box.
inline void verifyLevelBars(const SimulationWindow &s, int bar)
{
    QVERIFY(s.boxes.empty());
    QVERIFY(!s.w.shDown->isHidden());
    QVERIFY(!s.w.shUp->isHidden());
    QCOMPARE(s.w.shDown->height(), bar);
    QCOMPARE(s.w.shUp->height(), bar);
    QCOMPARE(s.w.shDown->y() - s.w.imManometer->y(), 142);
    QCOMPARE(s.w.shUp->y() + s.w.shUp->height() - s.w.imManometer->y(), 138);
}

} // namespace sim
