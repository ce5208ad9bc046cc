// SPDX-License-Identifier: MIT
// What the focus ring costs a slider move: the real window under the style
// start-up gives it, a move of the slider (its handler and the repaint of
// what changed) with the keyboard focus on the slider, which wears the ring
// (its colour chosen from the slider drawn unfocused, again whenever the
// handle comes to an end of its travel); against the same move with the
// focus on the liquid list, which a move leaves alone.
#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <vector>

#include "lesson/depthgauge.h"
#include "lesson/message_boxes.h"
#include "platform/startup.h"
#include "bench_harness.h"

namespace {

// Positions 1..500 and back, as the slider benchmark moves it.
int nextPosition(int &position, int &step)
{
    if (position + step > 500 || position + step < 1)
        step = -step;
    position += step;
    return position;
}

// The processor time of this thread, in nanoseconds: on a busy machine the
// wall clock also counts the time others had the processor.
double threadNanos()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Ours and the baseline in alternating rounds of `calls` calls each, by
// processor time per call; the medians.
template <typename Ours, typename Baseline>
bench::Figures compareProcessorTime(Ours ours, Baseline baseline, int rounds, long calls)
{
    std::vector<double> a, b;
    for (int r = 0; r < rounds; ++r) {
        double start = threadNanos();
        for (long i = 0; i < calls; ++i)
            ours();
        a.push_back((threadNanos() - start) / double(calls));
        start = threadNanos();
        for (long i = 0; i < calls; ++i)
            baseline();
        b.push_back((threadNanos() - start) / double(calls));
    }
    return {bench::median(a), bench::median(b)};
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LARGE_SCREEN);
    QApplication app(argc, argv);
    int boxes = 0;
    MessageBoxes::setInterceptor([&boxes](const MessageBoxes::Shown &) { ++boxes; });

    const int rounds = bench::rounds(15);
    const QStringList styles = argc > 1
            ? QStringList {QString::fromLocal8Bit(argv[1])}
            : QStringList {QStringLiteral("Fusion"), QStringLiteral("Adwaita")};
    for (const QString &style : styles) {
        if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
            continue;
        QApplication::setStyle(QStyleFactory::create(style));
        installWindowStyle();
        const std::unique_ptr<TfDepthgauge> made = makeProgramWindow();
        TfDepthgauge &window = *made;
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return 1;

        int position = 0, step = 7;
        auto move = [&](QWidget *focus) {
            if (!focus->hasFocus())
                focus->setFocus();
            window.tbManometer->setValue(nextPosition(position, step));
            QCoreApplication::processEvents();
        };
        auto ringed = [&] { move(window.tbManometer); };
        auto plain = [&] { move(window.cobLiquids); };
        std::printf("focus ring, %s: %d rounds per side, platform %s\n", qPrintable(style), rounds,
                    qPrintable(QGuiApplication::platformName()));
        const bench::Figures figures = bench::compare(ringed, plain, rounds);
        bench::printPart("slider move, focused, wall clock", "us", figures.ours / 1e3,
                         figures.baseline / 1e3);
        // The goal is on the processor time: the ring is the program's own
        // work, and the wall clock of a shared machine holds others' too.
        const bench::Figures processor = compareProcessorTime(ringed, plain, rounds, 100);
        bench::print("slider move, focused, processor time", "us", processor.ours / 1e3,
                     processor.baseline / 1e3, 1.2);
    }
    if (boxes != 0) {
        std::printf("unexpected: %d boxes\n", boxes);
        return 1;
    }
    return 0;
}
