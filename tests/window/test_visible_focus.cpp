// SPDX-License-Identifier: MIT
// The focus a pupil can see, under every style the lesson serves: each control
// that takes the focus (the list, the slider, the three boxes, Calculate, the
// buttons of every message box) shows, once focused, a ring at least 2 pixels
// thick around it whose pixels stand out at least 3 : 1 from the same pixels
// unfocused; read from the window's picture, focused and not. The first view,
// where nothing has the focus, is pixel for pixel what the style alone draws.
#include <QImage>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "look/focus_and_menu_style.h"
#include "look/layout_scale.h"
#include "lesson/message_boxes.h"
#include "look/duplicate_pixmap_guard.h"
#include "look/theme_colours.h"
#include "model/number_text.h"
#include "window_fixture.h"
#include "window_styles.h"

using namespace sim;
using FocusAndMenuStyle::kRingContrast;
using FocusAndMenuStyle::kRingWidth;
using ThemeColours::contrast;

namespace {

// The thinnest the indicator is anywhere around the control, in device
// pixels, and the faintest its pixels stand out there from the unfocused
// ones, with the place where it is thinnest.
struct Ring
{
    int thinnest = INT_MAX;
    double faintest = 21;
    QString where;
};

// Walks across each side of the control at every place along it (the
// corners, which styles round, left out), from 4 pixels outside to 8 inside,
// and takes at each place the longest run of pixels that stand out at least
// kRingContrast from the same pixels unfocused.
Ring measureRing(const QImage &unfocused, const QImage &focused, const QRect &control, qreal ratio)
{
    Ring ring;
    const int corner = int(std::ceil(6 * ratio));
    const int outside = int(std::ceil(4 * ratio));
    const int inside = int(std::ceil(8 * ratio));
    const auto across = [&](QPoint edge, QPoint inwards, const QString &side) {
        int run = 0, longest = 0;
        double runLeast = 21, longestLeast = 21;
        for (int i = -outside; i < inside; ++i) {
            const QPoint p = edge + inwards * i;
            const double c = unfocused.rect().contains(p)
                    ? contrast(unfocused.pixelColor(p), focused.pixelColor(p))
                    : 1;
            if (c >= kRingContrast) {
                runLeast = run == 0 ? c : std::min(runLeast, c);
                ++run;
                if (run > longest) {
                    longest = run;
                    longestLeast = runLeast;
                }
            } else {
                run = 0;
            }
        }
        if (longest < ring.thinnest) {
            ring.thinnest = longest;
            ring.where
                    = QStringLiteral("%1 side at (%2, %3)").arg(side).arg(edge.x()).arg(edge.y());
        }
        if (longest > 0)
            ring.faintest = std::min(ring.faintest, longestLeast);
    };
    const QRect r(control.topLeft() * ratio, control.size() * ratio);
    for (int x = r.left() + corner; x <= r.right() - corner; ++x) {
        across({x, r.top()}, {0, 1}, QStringLiteral("top"));
        across({x, r.bottom()}, {0, -1}, QStringLiteral("bottom"));
    }
    for (int y = r.top() + corner; y <= r.bottom() - corner; ++y) {
        across({r.left(), y}, {1, 0}, QStringLiteral("left"));
        across({r.right(), y}, {-1, 0}, QStringLiteral("right"));
    }
    return ring;
}

// A control's pictures, focused and not, in the window (or box) it is in.
struct Pictures
{
    QImage focused;
    QImage unfocused;
    QRect control; // in the pictures, in layout pixels
    bool tookFocus = false;
};

Pictures picturesOf(QWidget *control)
{
    Pictures shot;
    QWidget *window = control->window();
    // Not by Tab or by an access key, which select a box's text: only the
    // ring may differ at the box's edge.
    control->setFocus(Qt::OtherFocusReason);
    shot.tookFocus = control->hasFocus();
    shot.focused = window->grab().toImage();
    control->clearFocus();
    shot.unfocused = window->grab().toImage();
    shot.control = QRect(control->mapTo(window, QPoint(0, 0)), control->size());
    return shot;
}

// The boxes the program shows, as the pupil meets them; each row closes its
// box with OK, which goes on.
enum class Box { None, DataError, Report, LongReport };

void openBox(Box box, QWidget *parent)
{
    switch (box) {
    case Box::DataError:
        MessageBoxes::show(parent, QStringLiteral("Error"),
                           QStringLiteral("Density value is missing!"), MessageBoxes::Kind::Error);
        break;
    case Box::Report:
        MessageBoxes::reportError(parent, QStringLiteral("Floating point overflow"));
        break;
    case Box::LongReport:
        MessageBoxes::reportError(
                parent,
                QStringLiteral("\"%1\" is an invalid float").arg(QString(20000, QLatin1Char('9'))));
        break;
    case Box::None:
        break;
    }
}

QPushButton *buttonNamed(QMessageBox *box, const QString &text)
{
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        if (button->text().remove(QLatin1Char('&')).startsWith(text))
            return button;
    }
    return nullptr;
}

Pictures picturesInBox(Box kind, const QString &button, QWidget *parent)
{
    Pictures shot;
    whenBoxOpens([&](QMessageBox *box) {
        // The offscreen platform leaves a modal box inactive until asked.
        box->activateWindow();
        if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }))
            qWarning("the box never became active");
        if (QPushButton *control = buttonNamed(box, button))
            shot = picturesOf(control);
        box->button(QMessageBox::Ok)->click();
    });
    openBox(kind, parent);
    return shot;
}

void addControlRows()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("control"); // a window control's name, or a box's button
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("movedTo"); // the slider, focused first at 0; -1 for none
    struct Control
    {
        const char *name;
        bool manual;
        Box box;
        int movedTo = -1;
    };
    const Control controls[] = {
            {"cobLiquids", false, Box::None},
            {"tbManometer", false, Box::None},
            // Focused at 0, then moved: the ring must hold along the travel
            // and at the far end, where the handle and the groove's fill
            // reach the edge.
            {"tbManometer", false, Box::None, 250},
            {"tbManometer", false, Box::None, 500},
            {"edDensity", false, Box::None},
            {"edPressure", false, Box::None},
            {"edDepth", true, Box::None},
            {"btCalc", true, Box::None},
            {"OK", false, Box::DataError},
            {"OK", false, Box::Report},
            {"Abort", false, Box::Report},
            {"Show Details", false, Box::LongReport},
    };
    const char *boxNames[] = {"", "data error box", "error report", "long error report"};
    for (const QString &style : window_styles::stylesToServe()) {
        for (const Control &c : controls) {
            QString where = c.box == Box::None
                    ? QString::fromLatin1(c.name)
                    : QStringLiteral("%1's %2").arg(boxNames[int(c.box)], c.name);
            if (c.movedTo >= 0)
                where += QStringLiteral(", moved to %1").arg(c.movedTo);
            QTest::newRow(qPrintable(style + ", " + where))
                    << style << c.manual << QString::fromLatin1(c.name) << int(c.box) << c.movedTo;
        }
    }
}

} // namespace

class TestVisibleFocus : public QObject
{
    Q_OBJECT

private slots:
    void init() { SetNumberSeparators('.', ','); }
    void focusRing_data() { addControlRows(); }
    void focusRing();
    void firstViewUnchanged_data();
    void firstViewUnchanged();
};

void TestVisibleFocus::focusRing()
{
    QFETCH(QString, style);
    QFETCH(bool, manual);
    QFETCH(QString, control);
    QFETCH(int, box);
    QFETCH(int, movedTo);
    REQUIRE_STYLE(style);
    const window_styles::WindowStyle windowStyle(style);
    SimulationWindow f;
    QVERIFY(f.active);
    if (manual)
        f.manualMode();

    Pictures shot;
    if (movedTo >= 0) {
        f.control(control)->setFocus(Qt::OtherFocusReason);
        f.w.grab();
        f.slide(movedTo);
        QCOMPARE(f.w.tbManometer->value(), movedTo);
    }
    if (Box(box) == Box::None) {
        shot = picturesOf(f.control(control));
    } else {
        // Shown for real, as the pupil meets it.
        MessageBoxes::setInterceptor(nullptr);
        shot = picturesInBox(Box(box), control, &f.w);
    }
    QVERIFY2(shot.tookFocus, "the control did not take the focus");
    QCOMPARE(shot.focused.size(), shot.unfocused.size());

    const qreal ratio = shot.focused.devicePixelRatio();
    const Ring ring = measureRing(shot.unfocused, shot.focused, shot.control, ratio);
    qInfo().noquote() << QStringLiteral("%1: ring %2 px at its thinnest, %3 : 1 at its faintest")
                                 .arg(QString::fromUtf8(QTest::currentDataTag()))
                                 .arg(ring.thinnest)
                                 .arg(ring.faintest, 0, 'f', 2);
    QVERIFY2(ring.thinnest >= int(std::ceil(kRingWidth * ratio)),
             qPrintable(QStringLiteral("only %1 px at the %2").arg(ring.thinnest).arg(ring.where)));
    QVERIFY(ring.faintest >= kRingContrast);
}

void TestVisibleFocus::firstViewUnchanged_data()
{
    QTest::addColumn<QString>("style");
    for (const QString &style : window_styles::stylesToServe())
        QTest::newRow(qPrintable(style)) << style;
}

// At the design size nothing has the focus in the first view and no title is
// highlighted, so the window is every pixel what the style draws without the
// ring and the title: the style as start-up made it before them.
void TestVisibleFocus::firstViewUnchanged()
{
    QFETCH(QString, style);
    REQUIRE_STYLE(style);
    QImage before;
    {
        QApplication::setStyle(
                DuplicatePixmapGuard::around(ThemeColours::withLegibleHighlightStyle(style)));
        SimulationWindow f;
        QVERIFY(f.active);
        before = f.w.grab().toImage();
    }
    const window_styles::WindowStyle windowStyle(style);
    SimulationWindow f;
    QVERIFY(f.active);
    QCOMPARE(LayoutScale::of(&f.w).factor(), 1.0);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    const QImage after = f.w.grab().toImage();
    QCOMPARE(after.size(), before.size());
    QVERIFY2(after == before, "the first view differs from the style's own");
}

QTEST_MAIN(TestVisibleFocus)
#include "test_visible_focus.moc"
