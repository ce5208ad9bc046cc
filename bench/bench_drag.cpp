// SPDX-License-Identifier: MIT
// A real drag of the depth slider's handle under X: the pointer is pressed on
// the handle and moved one pixel at a time over the slider's whole travel by
// synthetic X input (XTest), so every move comes from the X server as a user's
// would, with the pointer over the window. For each move the time Qt spends
// handling it (the mouse move, the slider's change and whatever runs on it)
// and the time of the repaint that follows (painting and flushing the window)
// are taken from the event dispatch itself. The real window in slider mode is
// compared with a bare QSlider of the same geometry setting a QLabel's text;
// the two are dragged in alternating rounds, down and back up.
//
//   bench_drag [WIDTHxHEIGHT] [rounds]   starts its own Xvfb of that size
//                                        (default 1280x1024) through xvfb-run
//   bench_drag --here [rounds]           uses the X display in DISPLAY
// Under callgrind, BENCH_CALLGRIND=ours-handling (ours-repaint,
// baseline-handling, baseline-repaint) collects only that part of the drag:
//   xvfb-run -a -s '-screen 0 1280x1024x24' env BENCH_CALLGRIND=ours-handling
//     valgrind --tool=callgrind --collect-atstart=no bench_drag --here 1
// and the instructions over the moves printed are the figure per move.
// Where the window does not fit the screen, the part of the travel on the
// screen is dragged, and the figures say so.
#include <memory>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

#include <valgrind/callgrind.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lesson/depthgauge.h"
#include "platform/startup.h"
#include "lesson/message_boxes.h"
#include "bench_harness.h"

namespace {

using Nanos = std::chrono::duration<double, std::nano>;

// Times the outermost dispatch of each mouse event and of each update request
// (the repaint of a window and its flush to the server), whatever receives it.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    double handlingNs = 0;
    double repaintNs = 0;
    int moves = 0;
    int repaints = 0;
    QPoint lastMove;
    // Under callgrind: the window and the kind of dispatch collected.
    const QWidget *collectWindow = nullptr;
    bool collectRepaint = false;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool mouse = type == QEvent::MouseMove || type == QEvent::MouseButtonPress
                || type == QEvent::MouseButtonRelease;
        const bool repaint = type == QEvent::UpdateRequest;
        if (m_depth > 0 || !(mouse || repaint))
            return QApplication::notify(receiver, event);
        ++m_depth;
        const bool collect = collectWindow && collectRepaint == repaint
                && ownWindow(receiver) == collectWindow;
        if (collect)
            CALLGRIND_TOGGLE_COLLECT;
        const auto start = bench::Clock::now();
        const bool result = QApplication::notify(receiver, event);
        const double ns = Nanos(bench::Clock::now() - start).count();
        if (collect)
            CALLGRIND_TOGGLE_COLLECT;
        --m_depth;
        if (mouse) {
            handlingNs += ns;
            if (type == QEvent::MouseMove && receiver->isWindowType()) {
                ++moves;
                lastMove = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            }
        } else {
            repaintNs += ns;
            ++repaints;
        }
        return result;
    }

private:
    static const QWidget *ownWindow(QObject *receiver)
    {
        if (receiver->isWidgetType())
            return static_cast<QWidget *>(receiver)->window();
        if (receiver->isWindowType()) {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->windowHandle() == receiver)
                    return top;
            }
        }
        return nullptr;
    }

    int m_depth = 0;
};

TimedApplication *timedApp()
{
    return static_cast<TimedApplication *>(QCoreApplication::instance());
}

// Synthetic input on a connection of our own: the server treats it as the
// real pointer's.
class Pointer
{
public:
    Pointer()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        auto *reply = xcb_test_get_version_reply(m_connection,
                                                 xcb_test_get_version(m_connection, 2, 2), nullptr);
        m_ok = reply != nullptr;
        std::free(reply);
    }
    ~Pointer() { xcb_disconnect(m_connection); }
    bool ok() const { return m_ok; }

    void moveTo(QPoint at) { fake(XCB_MOTION_NOTIFY, 0, at); }
    void press(QPoint at) { fake(XCB_BUTTON_PRESS, 1, at); }
    void release(QPoint at) { fake(XCB_BUTTON_RELEASE, 1, at); }

private:
    void fake(uint8_t type, uint8_t detail, QPoint at)
    {
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_root,
                            static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), 0);
        // A round trip: when it returns, the server has handled the input and
        // sent its events to the program's own connection.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection),
                                            nullptr));
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_ok = false;
};

// The handle's centre, in global coordinates, with the slider at `value`.
QPoint handleCentre(const QSlider *slider, int value)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->orientation() == Qt::Vertical ? !slider->invertedAppearance()
                                                              : slider->invertedAppearance();
    option.sliderPosition = value;
    option.sliderValue = value;
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    return slider->mapToGlobal(handle.center());
}

// Runs the event loop until `done` holds or `ms` have passed; false on time-out.
template <typename F>
bool waitFor(F done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

struct Round
{
    double handlingUs = 0; // per move
    double repaintUs = 0;  // per move
    double wallUs = 0;     // per move, from the input sent to the repaint done
    int steps = 0;
    int repaints = 0;
};

// One drag of the handle from `fromValue`'s place to `toValue`'s, one pixel
// per move, clipped to the screen.
Round drag(Pointer &pointer, QSlider *slider, int fromValue, int toValue, const QRect &screen)
{
    TimedApplication *app = timedApp();
    const QPoint from = handleCentre(slider, fromValue);
    QPoint to = handleCentre(slider, toValue);
    to.setY(std::clamp(to.y(), screen.top(), screen.bottom()));
    pointer.moveTo(from);
    waitFor([&] { return app->lastMove == from; }, 200);
    pointer.press(from);
    waitFor([&] { return slider->isSliderDown(); }, 200);
    QCoreApplication::processEvents();

    Round round;
    const int direction = to.y() > from.y() ? 1 : -1;
    std::vector<double> wall;
    app->handlingNs = app->repaintNs = 0;
    app->repaints = 0;
    for (QPoint at = from; at.y() != to.y();) {
        at.ry() += direction;
        const int repaintsBefore = app->repaints;
        const auto start = bench::Clock::now();
        pointer.moveTo(at);
        // The move, then the repaint it asked for; a move that changes nothing
        // on screen asks for none.
        waitFor([&] { return app->lastMove == at; }, 500);
        waitFor([&] { return app->repaints > repaintsBefore; }, 50);
        wall.push_back(Nanos(bench::Clock::now() - start).count());
        ++round.steps;
    }
    round.handlingUs = app->handlingNs / round.steps / 1e3;
    round.repaintUs = app->repaintNs / round.steps / 1e3;
    round.repaints = app->repaints;
    double sum = 0;
    for (double w : wall)
        sum += w;
    round.wallUs = sum / round.steps / 1e3;
    pointer.release(to);
    waitFor([&] { return !slider->isSliderDown(); }, 200);
    QCoreApplication::processEvents();
    return round;
}

bool showAlone(QWidget *show, QWidget *hide)
{
    hide->hide();
    show->show();
    show->raise();
    show->activateWindow();
    const bool exposed = QTest::qWaitForWindowExposed(show);
    QCoreApplication::processEvents();
    return exposed;
}

int runHere(int argc, char *argv[], int rounds)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    TimedApplication app(argc, argv);
    // The style the program draws with, as its start-up sets it.
    installWindowStyle();
    Pointer pointer;
    if (!pointer.ok()) {
        std::fprintf(stderr, "bench_drag: no X server with the XTest extension\n");
        return 1;
    }
    int boxes = 0;
    MessageBoxes::setInterceptor([&boxes](const MessageBoxes::Shown &) { ++boxes; });

    const std::unique_ptr<TfDepthgauge> made = makeProgramWindow();

    TfDepthgauge &window = *made;
    // The baseline: the same slider in the same place of a window of the same
    // size and place, and one label. The bare window has no menu bar, so its
    // controls sit lower by the bar's height to stand where the real ones do.
    QMainWindow bare;
    auto *central = new QWidget(&bare);
    bare.setCentralWidget(central);
    auto *slider = new QSlider(Qt::Vertical, central);

    slider->setRange(0, 500);
    slider->setTickPosition(QSlider::TicksRight);
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setInvertedAppearance(true);
    slider->setInvertedControls(true);
    auto *label = new QLabel(central);
    QObject::connect(slider, &QSlider::valueChanged, label, [label](int value) {
        label->setText(QString::number(value / 100.0, 'f', 2));
    });
    bare.setFont(window.font());
    bare.setGeometry(window.geometry());

    const QByteArray collect = qgetenv("BENCH_CALLGRIND");
    if (!collect.isEmpty()) {
        app.collectWindow = collect.startsWith("ours") ? static_cast<QWidget *>(&window) : &bare;
        app.collectRepaint = collect.endsWith("repaint");
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (!showAlone(&window, &bare))
        return 1;
    bare.setGeometry(window.geometry());
    const QPoint menuBar(0, window.centralWidget()->y());
    slider->setGeometry(window.tbManometer->geometry().translated(menuBar));
    label->setGeometry(window.edDepth->geometry().translated(menuBar));
    bench::setting() = std::to_string(screen.width()) + "x" + std::to_string(screen.height())
            + " screen under Xvfb";
    const QPoint top = handleCentre(window.tbManometer, 0);
    const QPoint bottom = handleCentre(window.tbManometer, 500);
    std::printf("real drag: %dx%d screen, platform %s, %d rounds per side (down and up), "
                "medians of the rounds\n",
                screen.width(), screen.height(), qPrintable(QGuiApplication::platformName()),
                rounds);
    std::printf("window %dx%d at (%d, %d); handle travels y %d..%d", window.frameGeometry().width(),
                window.frameGeometry().height(), window.x(), window.y(), top.y(), bottom.y());
    const bool wholeTravel = screen.contains(top) && screen.contains(bottom);
    if (!wholeTravel) {
        std::printf(", of which y %d..%d is on the screen: only that part is dragged",
                    std::max(top.y(), screen.top()), std::min(bottom.y(), screen.bottom()));
    }
    std::printf("\n");
    if (!screen.contains(top)) {
        std::printf("the handle's rest place is off the screen: nothing to drag\n");
        return 1;
    }

    std::vector<double> handling[2], repaint[2], total[2], wall[2];
    int steps[2] = {0, 0}, repaints[2] = {0, 0};
    int wrongEnds = 0;
    QSlider *sliders[2] = {window.tbManometer, slider};
    QWidget *windows[2] = {&window, &bare};
    for (int r = 0; r < 2 * rounds; ++r) {
        // Down on even rounds, back up on odd ones.
        const int to = r % 2 ? 0 : 500;
        for (int side = 0; side < 2; ++side) {
            if (!showAlone(windows[side], windows[1 - side]))
                return 1;
            const Round round = drag(pointer, sliders[side], sliders[side]->value(), to, screen);
            handling[side].push_back(round.handlingUs);
            repaint[side].push_back(round.repaintUs);
            total[side].push_back(round.handlingUs + round.repaintUs);
            wall[side].push_back(round.wallUs);
            steps[side] += round.steps;
            repaints[side] += round.repaints;
            // At the bottom the window shows 5 cm and a pressure.
            if (side == 0 && to == 500 && wholeTravel
                && (window.edDepth->text() != QStringLiteral("5.00")
                    || window.edPressure->text().isEmpty())) {
                ++wrongEnds;
            }
        }
    }
    std::printf("moves per drag: ours %d, baseline %d; repaints per move: ours %.2f, "
                "baseline %.2f\n",
                steps[0] / (2 * rounds), steps[1] / (2 * rounds), double(repaints[0]) / steps[0],
                double(repaints[1]) / steps[1]);
    bench::printPart("drag, handling per move", "us", bench::median(handling[0]),
                     bench::median(handling[1]));
    bench::printPart("drag, repaint per move", "us", bench::median(repaint[0]),
                     bench::median(repaint[1]));
    bench::print("drag, handling + repaint per move", "us", bench::median(total[0]),
                 bench::median(total[1]), 1.0);
    bench::printPart("drag, input sent to repaint done", "us", bench::median(wall[0]),
                     bench::median(wall[1]));
    // The drags must have been the ones meant: water in range, so no box, and
    // every whole drag down ended at 5 cm with a pressure shown.
    if (boxes != 0 || wrongEnds != 0 || steps[0] == 0) {
        std::printf("unexpected: %d boxes, %d drags that did not end at 5 cm, %d moves\n", boxes,
                    wrongEnds, steps[0]);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = bench::rounds(5);
    if (argc > 1 && std::strcmp(argv[1], "--here") == 0) {
        if (argc > 2)
            rounds = std::max(1, std::atoi(argv[2]));
        return runHere(1, argv, rounds);
    }
    std::string size = "1280x1024";
    if (argc > 1)
        size = argv[1];
    if (argc > 2)
        rounds = std::max(1, std::atoi(argv[2]));
    // A server of our own, of the size asked for, and this program again in it.
    const std::string server = "-screen 0 " + size + "x24";
    const std::string roundsText = std::to_string(rounds);
    execlp("xvfb-run", "xvfb-run", "-a", "-s", server.c_str(), argv[0], "--here",
           roundsText.c_str(), static_cast<char *>(nullptr));
    std::perror("bench_drag: xvfb-run");
    return 1;
}
