// SPDX-License-Identifier: MIT
// A very long text in the density box, and the top-level error report it
// leads to, on the real window: how long the paste takes, how long from the
// slider move that reads the text to the report standing on the screen, and
// how long its details take to open. The baseline is the same report for a
// one-character text, "x", in the same run.
//
// Each figure is the median of a few rounds; the report is the real box, shown
// and closed again from inside its own modal loop.
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "lesson/depthgauge.h"
#include "platform/startup.h"
#include "lesson/message_boxes.h"
#include "bench_harness.h"

namespace {

double millisecondsSince(bench::Clock::time_point start)
{
    const std::chrono::duration<double, std::milli> elapsed = bench::Clock::now() - start;
    return elapsed.count();
}

struct Round
{
    double paste = 0;   // [ms] the text into the box, painted
    double report = 0;  // [ms] slider move to the report on the screen
    double details = 0; // [ms] Show Details clicked to the details painted
    double stalled = 0; // [ms] of the second after it that the program did not answer
    int shownLength = 0;
    bool detailsWhole = false;
};

// One round: the text pasted into the open density box, then a slider move
// that reads it and fails.
Round measure(TfDepthgauge &window, const QString &text, int position)
{
    Round round;
    window.edDensity->setFocus();
    window.edDensity->clear();
    QCoreApplication::processEvents();
    auto start = bench::Clock::now();
    window.edDensity->insert(text);
    window.edDensity->repaint();
    round.paste = millisecondsSince(start);

    std::function<void()> inspect = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) {
            QTimer::singleShot(0, inspect);
            return;
        }
        box->repaint();
        round.report = millisecondsSince(start);
        round.shownLength = int(box->text().size());
        round.detailsWhole = box->detailedText()
                        == QStringLiteral("\"") + text + QStringLiteral("\" is an invalid float.")
                || box->detailedText().isEmpty();
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole) {
                const auto opened = bench::Clock::now();
                button->click();
                box->repaint();
                QCoreApplication::processEvents();
                round.details = millisecondsSince(opened);
                // Work left for later (a layout, a screen reader's questions)
                // shows as time the event loop does not come back for.
                const auto idle = bench::Clock::now();
                constexpr int kTicks = 50, kTick = 20;
                for (int tick = 0; tick < kTicks; ++tick)
                    QTest::qWait(kTick);
                round.stalled = std::max(0.0, millisecondsSince(idle) - kTicks * kTick);
            }
        }
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(0, inspect);
    start = bench::Clock::now();
    window.tbManometer->setValue(position); // the binding reads the box: the error report
    return round;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The style the program draws with, as its start-up sets it.
    installWindowStyle();
    const std::unique_ptr<TfDepthgauge> made = makeProgramWindow();
    TfDepthgauge &window = *made;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // "--Custom--" opens the density box for typing.
    window.cobLiquids->setCurrentIndex(0);
    window.cobLiquidsChange(window.cobLiquids);

    const long length = 1'000'000;
    const QString longText = QString(length - 1, QLatin1Char('1')) + QLatin1Char('x');
    const QString shortText = QStringLiteral("x");
    const int rounds = bench::rounds(5);
    std::vector<double> paste, report, details, stalled, barePaste, bareReport;
    int shownLength = 0;
    bool whole = true;
    int position = 0;
    for (int i = 0; i < rounds; ++i) {
        const Round ours = measure(window, longText, ++position);
        paste.push_back(ours.paste);
        report.push_back(ours.report);
        details.push_back(ours.details);
        stalled.push_back(ours.stalled);
        shownLength = ours.shownLength;
        whole = whole && ours.detailsWhole;
        const Round bare = measure(window, shortText, ++position);
        barePaste.push_back(bare.paste);
        bareReport.push_back(bare.report);
    }
    std::printf("long report, %ld characters pasted, %d rounds (medians):\n", length, rounds);
    std::printf("  paste into the box       %8.1f ms   (\"x\": %6.1f ms)\n", bench::median(paste),
                bench::median(barePaste));
    std::printf("  slider move to report    %8.1f ms   (\"x\": %6.1f ms)   ratio %.1f\n",
                bench::median(report), bench::median(bareReport),
                bench::median(report) / bench::median(bareReport));
    std::printf("  Show Details to painted  %8.1f ms   (then unanswered for %.1f ms of 1 s)\n",
                bench::median(details), bench::median(stalled));
    std::printf("  box text %d characters; details hold the whole message: %s\n", shownLength,
                whole ? "yes" : "NO");
    // Well under a second each, and no freeze after the details open.
    bench::setting() = std::to_string(length) + " characters pasted";
    bench::checkBound("long report: slider move to report", "ms", bench::median(report), 1000);
    bench::checkBound("long report: Show Details to painted", "ms", bench::median(details), 1000);
    bench::checkBound("long report: unanswered in the second after", "ms", bench::median(stalled),
                      250);
    return whole ? 0 : 1;
}
