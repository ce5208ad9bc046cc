// SPDX-License-Identifier: MIT
#include "lesson/manometer.h"

#include <QLineEdit>
#include <QRect>
#include <QSlider>
#include <QString>

#include <cstdint>
#include <optional>

#include "lesson/depthgauge.h"
#include "lesson/drawn_controls.h"
#include "lesson/message_boxes.h"
#include "look/layout_scale.h"
#include "model/float_checks.h"
#include "model/number_text.h"

namespace {

// Layout pixels. The picture's probe edge is its bottom row, 500 below its
// Top; the liquid surface is at y 598, so Top 98 puts the probe on the
// surface and each centimetre of depth lowers it by 40 (5 cm ends at 798).
constexpr int kRestTop = 72; // probe 26 above the surface
constexpr double kSurfaceTop = 98;
constexpr double kPixelsPerCm = 40;
constexpr double kBarPixelsPerHPa = 6.3;
constexpr double kRangeLimit = 13;  // [hPa]; 13 × 6.3 rounds to a bar of 82
constexpr int kDownBarOffset = 142; // left arm: just below the zero line, grows down
constexpr int kUpBarOffset = 138;   // right arm: ends at the zero line, grows up

// Pixel positions round ties to even (98.5 gives 98, 99.5 gives 100).
int pixels(double x)
{
    return static_cast<int>(checkedRoundToInt64(x));
}

// Top and Height are layout pixels; the window's factor maps them, once, in
// LayoutScale::place.
void setTop(QWidget *control, int top)
{
    QRect layout = LayoutScale::layoutGeometry(control);
    layout.moveTop(top);
    LayoutScale::of(control).place(control, layout);
}
// The manometer picture lowered or raised to `top`. Qt repaints the whole of
// both places of a control that moves; most of the picture shows the same
// pixels in both (the tubes run up and down, the panels are flat colour), so
// only where its old and new pixels differ is repainted.
void moveManometer(Picture *picture, int top)
{
    QRect layout = LayoutScale::layoutGeometry(picture);
    layout.moveTop(top);
    const LayoutScale scale = LayoutScale::of(picture);
    const QRect before = picture->geometry();
    const QRect after = scale.map(layout);
    QWidget *parent = picture->parentWidget();
    std::optional<QRegion> change;
    if (parent && picture->isVisible() && after.size() == before.size()
        && after.left() == before.left() && after.top() != before.top()
        && !parent->testAttribute(Qt::WA_UpdatesDisabled)
        && !picture->testAttribute(Qt::WA_UpdatesDisabled)) {
        change = picture->changeOfMove(after.top() - before.top());
    }
    if (!change) {
        scale.place(picture, layout);
        return;
    }
    // Moved with updates held back from both, then the change alone repainted.
    parent->setAttribute(Qt::WA_UpdatesDisabled, true);
    picture->setAttribute(Qt::WA_UpdatesDisabled, true);
    scale.place(picture, layout);
    picture->setAttribute(Qt::WA_UpdatesDisabled, false);
    parent->setAttribute(Qt::WA_UpdatesDisabled, false);
    parent->update(change->translated(after.topLeft()));
}

// A level bar given its Top and Height in one step, so it is placed, and
// repainted, once.
void placeBar(const LayoutScale &scale, QWidget *bar, int top, int height)
{
    const QRect layout = LayoutScale::layoutGeometry(bar);
    scale.place(bar, QRect(layout.left(), top, layout.width(), height));
}

} // namespace

void ResetManometer()
{
    TfDepthgauge *window = fDepthgauge;
    setTop(window->imManometer, kRestTop);
    // A slider away from 0 runs its handler inside this call; that handler ends
    // in a second reset, which finds the slider at 0 and goes no deeper. An
    // error in it ends this reset too, leaving the steps below undone.
    window->setSliderPosition(0);
    TfDepthgauge::setBoxText(window->edDepth, QString::fromStdString(FixedNumberText(0, 2)));
    window->clearPressure();
    window->shDown->setVisible(false);
    window->shUp->setVisible(false);
    window->tell({LessonChange::Kind::DisplayAtRest});
}

void ShowManometer(double Depth, double Pressure)
{
    TfDepthgauge *window = fDepthgauge;
    // Only an exact 0 is at rest: 0.001 cm shows as "0.00" yet dips the probe.
    if (checkedEqual(Depth, 0)) {
        ResetManometer();
        return;
    }
    const int top = pixels(kPixelsPerCm * Depth + kSurfaceTop);
    moveManometer(window->imManometer, top);
    // The bars are hidden only where they end hidden: over the range, or when
    // working out their length fails. Bars that end shown are not hidden first,
    // since nothing is painted between the two steps, and under X every show
    // of a hidden bar asks the server where the pointer is, at every slider move.
    bool overRange = false;
    int bar = 0;
    try {
        overRange = checkedGreater(Pressure, kRangeLimit);
        if (!overRange)
            bar = pixels(kBarPixelsPerHPa * Pressure);
    } catch (...) {
        window->shDown->setVisible(false);
        window->shUp->setVisible(false);
        throw;
    }
    if (overRange) {
        window->shDown->setVisible(false);
        window->shUp->setVisible(false);
        // The picture stays lowered and the bars hidden; the pressure box keeps
        // the value just written, so the user sees it beside the warning.
        window->tell({LessonChange::Kind::DisplayOverRange, Depth});
        MessageBoxes::show(window, QStringLiteral("Manometer error"),
                           QStringLiteral("Manometer cannot measure this pressure!"),
                           MessageBoxes::Kind::Warning);
        return;
    }
    window->shDown->setVisible(true);
    window->shUp->setVisible(true);
    const LayoutScale scale = LayoutScale::of(window);
    placeBar(scale, window->shDown, top + kDownBarOffset, bar);
    placeBar(scale, window->shUp, top + kUpBarOffset - bar, bar);
    window->tell({LessonChange::Kind::DisplayMeasuring, Depth, Pressure, bar});
}
