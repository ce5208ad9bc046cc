// SPDX-License-Identifier: MIT
#include "access/assistive_technology.h"

#include "access/access_keys.h"
#include "access/accessibility.h"
#include "access/drawing_words.h"
#include "access/enter_on_button.h"
#include "access/late_alt_filter.h"
#include "access/list_wheel.h"
#include "access/menu_bar_key.h"
#include "access/menu_item_interface.h"
#include "access/spoken_results.h"
#include "lesson/depthgauge.h"

namespace AssistiveTechnology {

namespace {

void follow(DrawingWords &words, const LessonChange &change)
{
    switch (change.kind) {
    case LessonChange::Kind::DataError:
        SpokenResults::sayWithoutPressure();
        break;
    case LessonChange::Kind::Result:
        SpokenResults::sayResult();
        break;
    case LessonChange::Kind::DisplayAtRest:
        words.atRest();
        break;
    case LessonChange::Kind::DisplayMeasuring:
        words.measuring(change.depth, change.pressure, change.levelShift);
        break;
    case LessonChange::Kind::DisplayOverRange:
        words.overRange(change.depth);
        break;
    case LessonChange::Kind::PressureForm:
        words.again();
        break;
    case LessonChange::Kind::BoxWritten:
        SpokenResults::boxWritten(change.control);
        break;
    case LessonChange::Kind::BoxOpening:
        // A result the handler has just shown is said before the box is.
        SpokenResults::sayNow();
        break;
    }
}

} // namespace

void prepare()
{
    installAccessibility();
}

void attach(TfDepthgauge *window)
{
    prepare();
    // Qt's menu bar must see a key before the late-Alt filter does: F10 sends
    // the Alt events whose release that filter then drops.
    MenuBarKey::install(window);
    clickOnEnter(window->btCalc);
    AccessKeys::install(window);
    ListWheel::onlyWhenFocused(window->cobLiquids);
    SpokenResults::install(window);
    tellMenuMarks(window);
    LateAltFilter::install(window);
    auto *words = new DrawingWords(window);
    QObject::connect(window, &TfDepthgauge::changed, words,
                     [words](const LessonChange &change) { follow(*words, change); });
    // The layout shows the display at rest; its words say so from the start.
    words->atRest();
}

} // namespace AssistiveTechnology
