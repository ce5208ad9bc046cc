#include "window/platform_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QSlider>

namespace PlatformKeys {

namespace {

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

// The slider's controls are inverted so that Up moves the thumb up, towards 0
// at the top end; Qt inverts Left and Right with them, which would make Left
// the larger depth. Up and Left step towards the minimum, Down and Right
// towards the maximum, as on the platforms' vertical track bars.
class ArrowsFollowUpDown : public QObject
{
public:
    explicit ArrowsFollowUpDown(QSlider *slider) : QObject(slider), m_slider(slider) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_slider || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        m_slider->triggerAction(key == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                    : QAbstractSlider::SliderSingleStepAdd);
        return true;
    }

private:
    QSlider *m_slider;
};

} // namespace

void enterClicks(QPushButton *button)
{
    button->installEventFilter(new EnterClicks(button));
}

void arrowsFollowUpDown(QSlider *slider)
{
    slider->installEventFilter(new ArrowsFollowUpDown(slider));
}

} // namespace PlatformKeys
