// SPDX-License-Identifier: MIT
// One slider move in slider mode on the real window, against a bare QSlider
// whose change handler only sets a QLabel's text. Both are shown offscreen at
// the same size; a move is the value change the user's drag makes, its
// handler, and the repaint that brings the window on screen again.
//
// Two repaints are measured: the one the event loop does after a move (only
// what changed is painted and flushed), which the goal is about, and a
// repaint() of the whole window, which bounds it from above.
#include <memory>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSlider>
#include <QTest>

#include <cstdio>

#include "lesson/depthgauge.h"
#include "platform/startup.h"
#include "lesson/message_boxes.h"
#include "bench_harness.h"

namespace {

// Positions 1..500 and back: water stays within the manometer's range, and 0,
// which rests the display, is never reached.
int nextPosition(int &position, int &step)
{
    if (position + step > 500 || position + step < 1)
        step = -step;
    position += step;
    return position;
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen by default, on a screen that holds the window at its design
    // size (the offscreen platform's own 800 x 800 would have it drawn smaller).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LARGE_SCREEN);
    QApplication app(argc, argv);
    // The style the program draws with, as its start-up sets it.
    installWindowStyle();
    int boxes = 0;
    MessageBoxes::setInterceptor([&boxes](const MessageBoxes::Shown &) { ++boxes; });

    const std::unique_ptr<TfDepthgauge> made = makeProgramWindow();

    TfDepthgauge &window = *made;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    // The baseline: the same slider, in the same place in a window of the
    // same size, and one label.
    QMainWindow bare;
    auto *central = new QWidget(&bare);
    bare.setCentralWidget(central);
    auto *slider = new QSlider(Qt::Vertical, central);
    slider->setGeometry(window.tbManometer->geometry());
    slider->setRange(0, 500);
    slider->setTickPosition(QSlider::TicksRight);
    slider->setTickInterval(1);
    slider->setInvertedAppearance(true);
    auto *label = new QLabel(central);
    label->setGeometry(window.edDepth->geometry());
    QObject::connect(slider, &QSlider::valueChanged, label, [label](int value) {
        label->setText(QString::number(value / 100.0, 'f', 2));
    });
    bare.resize(window.size());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return 1;
    QCoreApplication::processEvents();

    int oursPosition = 0, oursStep = 7, barePosition = 0, bareStep = 7;
    auto oursMove = [&] {
        window.tbManometer->setValue(nextPosition(oursPosition, oursStep));
        QCoreApplication::processEvents();
    };
    auto bareMove = [&] {
        slider->setValue(nextPosition(barePosition, bareStep));
        QCoreApplication::processEvents();
    };
    auto oursFull = [&] {
        window.tbManometer->setValue(nextPosition(oursPosition, oursStep));
        window.repaint();
    };
    auto bareFull = [&] {
        slider->setValue(nextPosition(barePosition, bareStep));
        bare.repaint();
    };

    bench::setting() = "in-process, " + QGuiApplication::platformName().toStdString();
    const int rounds = bench::rounds(15);
    std::printf("slider move: %d rounds per side, platform %s\n", rounds,
                qPrintable(QGuiApplication::platformName()));
    const bench::Figures move = bench::compare(oursMove, bareMove, rounds);
    bench::print("slider move, repaint of what changed", "us", move.ours / 1e3, move.baseline / 1e3,
                 1.0);
    // A bound from above, not a goal: the whole window painted at every move.
    const bench::Figures full = bench::compare(oursFull, bareFull, rounds);
    bench::printPart("slider move, repaint() of the window", "us", full.ours / 1e3,
                     full.baseline / 1e3);
    // The moves must have been the ones meant: a calculation and a measuring
    // display each time, no box.
    if (boxes != 0 || window.edPressure->text().isEmpty()) {
        std::printf("unexpected: %d boxes, pressure box \"%s\"\n", boxes,
                    qPrintable(window.edPressure->text()));
        return 1;
    }
    return 0;
}
