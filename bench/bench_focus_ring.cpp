// SPDX-License-Identifier: MIT
// What the focus ring costs a slider move: the real window under the style
// start-up gives it, a move of the slider (its handler and the repaint of
// what changed) with the keyboard focus on the slider, which is then drawn a
// second time, unfocused and aside, to choose the ring's colour; against the
// same move with the focus on the liquid list, which a move leaves alone.
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>

#include "window/depthgauge.h"
#include "window/message_boxes.h"
#include "window/startup.h"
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
        TfDepthgauge window;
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
        bench::print("slider move, focused, against unfocused", "us", figures.ours / 1e3,
                     figures.baseline / 1e3, 1.5);
    }
    if (boxes != 0) {
        std::printf("unexpected: %d boxes\n", boxes);
        return 1;
    }
    return 0;
}
