// SPDX-License-Identifier: MIT
#include "access/enter_on_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>

namespace {

// Qt 6.4: Enter clicks only an auto-default button; this filter stands in with Enter alone.
// Qt clicks a focused button on Enter only when it is an auto-default button,
// and such a button makes itself the default one whenever it takes the focus,
// dialog or not; a filter gives the key alone.
class EnterClicks : public QObject
{
public:
    explicit EnterClicks(QPushButton *button) : QObject(button), m_button(button) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Held down, the key clicks once: a repeat would run the calculation,
        // and any box it opens, again and again.
        if (!key->isAutoRepeat())
            m_button->click();
        return true;
    }

private:
    QPushButton *m_button;
};

} // namespace

void clickOnEnter(QPushButton *button)
{
    button->installEventFilter(new EnterClicks(button));
}
