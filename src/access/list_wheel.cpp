// SPDX-License-Identifier: MIT
#include "access/list_wheel.h"

#include <QComboBox>
#include <QEvent>
#include <QObject>

namespace ListWheel {

namespace {

class WheelFilter : public QObject
{
public:
    explicit WheelFilter(QComboBox *list) : QObject(list), m_list(list) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_list || event->type() != QEvent::Wheel || m_list->hasFocus())
            return false;
        // Nothing beneath the list scrolls either: the notch does nothing.
        return true;
    }

private:
    QComboBox *m_list;
};

} // namespace

void onlyWhenFocused(QComboBox *list)
{
    list->installEventFilter(new WheelFilter(list));
}

} // namespace ListWheel
