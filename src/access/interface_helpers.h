// SPDX-License-Identifier: MIT
// What the program's accessible interfaces share: building a parent's
// children from a list of its widgets, the access key as a control's key
// binding, a value clamped as a drag would clamp it, and the depth written
// as the window writes it.
#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/number_text.h"
#include "access/access_keys.h"

namespace InterfaceHelpers {

// A parent's accessible children are built from a list of its widgets.
inline int indexIn(const QList<QWidget *> &widgets, const QAccessibleInterface *child)
{
    return child ? widgets.indexOf(qobject_cast<QWidget *>(child->object())) : -1;
}
inline QAccessibleInterface *childIn(const QList<QWidget *> &widgets, int index)
{
    if (index < 0 || index >= widgets.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(widgets.at(index));
}

// A control's access key moves the focus to it, so it is the key binding of
// its focus action, which is the first action Qt's controls offer and the
// one a screen reader reads the key from.
inline QStringList accessKeyBindings(const QWidget *control, const QString &action)
{
    const QString key = AccessKeys::keyFor(control);
    if (key.isEmpty() || action != QAccessibleActionInterface::setFocusAction())
        return {};
    return {key};
}

// The value a drag would reach for the value a client asks for: anything
// beyond an end of the range, an infinity included, stops at that end. A
// value that is no number reaches nothing.
inline std::optional<double> valueWithin(const QVariant &asked, double minimum, double maximum)
{
    bool isNumber = false;
    const double value = asked.toDouble(&isNumber);
    if (!isNumber || std::isnan(value))
        return std::nullopt;
    return std::clamp(value, minimum, maximum);
}

// A depth [cm] as the window writes it, to two decimals ("2.50").
inline QString depthText(double depth)
{
    return QString::fromStdString(FixedNumberText(depth, 2));
}

// A text a client reads but does not move in or select: the whole text as
// one attribute run, no caret, no selection. The class that has it gives
// the text, its characters' places and the offset at a point.
class ReadOnlyText : public QAccessibleTextInterface
{
public:
    virtual QString shownText() const = 0;

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = shownText();
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = endOffset < 0 ? int(all.size())
                                  : std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shownText().size()); }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void scrollToSubstring(int, int) override { }
};

} // namespace InterfaceHelpers
