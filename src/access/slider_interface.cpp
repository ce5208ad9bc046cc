// SPDX-License-Identifier: MIT
#include "access/slider_interface.h"

#include <QAccessibleWidget>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <optional>

#include "access/bus_reach.h"
#include "access/interface_helpers.h"

using BusReach::runAnswered;
using BusReach::userCanReach;
using InterfaceHelpers::accessKeyBindings;
using InterfaceHelpers::depthText;
using InterfaceHelpers::valueWithin;

namespace {

// Qt 6.4: QAccessibleSlider moves inside the bus call; the queued move here stands in.
// Qt's slider moves inside the assistive technology's call. Here the move
// is queued, so the caller has its answer at once: the move may end in a
// modal message box (the range warning), whose loop would otherwise hold
// the answer back until the box is closed.
//
// Qt 6.4: a slider's value has no text; the text interface here stands in, for Orca 43.
// Qt 6.4 gives a screen reader the value as a number only, which Orca reads
// as "0.00" on focus and as a share of the range ("2 percent") in flat
// review. The slider's text is its value with the unit ("0.10 cm"): flat
// review reads a control's text where it has one. On focus and in "where am
// I" Orca reads the description after the value, and the layout's
// description begins with the unit.
class SliderInterface : public QAccessibleWidget,
                        public QAccessibleValueInterface,
                        public InterfaceHelpers::ReadOnlyText
{
public:
    explicit SliderInterface(QSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider) { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return valueText();
        return QAccessibleWidget::text(t);
    }

    // The text: the value with its unit, read only, one run, no caret.
    QString shownText() const override { return valueText(); }
    // Flat review places the text by its characters: here they share the
    // slider's width, on the screen.
    QRect characterRect(int offset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset >= count)
            return QRect();
        const QRect whole = rect();
        const int left = whole.left() + whole.width() * offset / count;
        const int right = whole.left() + whole.width() * (offset + 1) / count;
        return QRect(left, whole.top(), std::max(1, right - left), whole.height());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QRect whole = rect();
        if (!whole.contains(point) || whole.width() <= 0)
            return -1;
        return (point.x() - whole.left()) * characterCount() / whole.width();
    }
    void doAction(const QString &name) override
    {
        if (userCanReach(slider()))
            QAccessibleWidget::doAction(name);
    }

    // In centimetres, the lesson's unit, with the slider's step of 0.01 cm:
    // a screen reader reads the value with as many decimals as the step has
    // ("2.50"), where positions would be read as a count ("250").
    QVariant currentValue() const override { return centimetres(slider()->value()); }
    void setCurrentValue(const QVariant &value) override
    {
        // Clamped to the range this interface gives, in its own units, as a
        // drag stops at the ends; and never cast through an integer before,
        // where 1e300 or 2^31 would wrap round to the other end.
        const std::optional<double> wanted
                = valueWithin(value, minimumValue().toDouble(), maximumValue().toDouble());
        if (!wanted)
            return;
        QSlider *target = slider();
        const int position = positionFor(*wanted);
        runAnswered(
                target, [target] { return userCanReach(target); },
                [target, position] { target->setValue(position); });
    }
    QVariant maximumValue() const override { return centimetres(slider()->maximum()); }
    QVariant minimumValue() const override { return centimetres(slider()->minimum()); }
    QVariant minimumStepSize() const override { return centimetres(slider()->singleStep()); }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        return accessKeyBindings(widget(), action);
    }

private:
    QString valueText() const
    {
        return depthText(centimetres(slider()->value())) + QStringLiteral(" cm");
    }
    static constexpr double kPositionsPerCm = 100; // one position is 0.01 cm
    static double centimetres(int position) { return position / kPositionsPerCm; }
    QSlider *slider() const { return static_cast<QSlider *>(widget()); }
    // The slider's position for a depth within the range: the nearest step
    // (ties to even, as everywhere in the program).
    static int positionFor(double depth)
    {
        return static_cast<int>(std::nearbyint(depth * kPositionsPerCm));
    }
};

} // namespace

QAccessibleInterface *sliderInterface(QObject *object)
{
    auto *slider = qobject_cast<QSlider *>(object);
    return slider ? new SliderInterface(slider) : nullptr;
}
