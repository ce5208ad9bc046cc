#include "lesson/depth_slider.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// Room around the handle's stretch for what a style draws just beside the
// handle (a focus ring, a shadow, a glow).
constexpr int kMargin = 4;

} // namespace

DepthSlider::DepthSlider(QWidget *parent) : QSlider(parent) { }

bool DepthSlider::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove: // the slider repaints its hovered part itself
    case QEvent::Paint:
        break;
    default:
        m_shownHandle = QRect();
        break;
    }
    return QSlider::event(event);
}

// The controls are inverted so that Up moves the thumb up, towards 0 at the
// top end; Qt inverts Left and Right with them, which would make Left the
// larger depth. Up and Left step towards the minimum, Down and Right towards
// the maximum, as on the platforms' vertical track bars.
void DepthSlider::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        triggerAction(event->key() == Qt::Key_Left ? SliderSingleStepSub : SliderSingleStepAdd);
        event->accept();
        return;
    }
    QSlider::keyPressEvent(event);
}

void DepthSlider::sliderChange(SliderChange change)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    if (change != SliderValueChange || m_shownHandle.isNull()) {
        QSlider::sliderChange(change);
        // Known again from here on: everything is repainted in the present state.
        if (change == SliderValueChange)
            m_shownHandle = style()->subControlRect(QStyle::CC_Slider, &option,
                                                    QStyle::SC_SliderHandle, this);
        return;
    }
    // What a value change alters lies between the handle's old and new places:
    // the handle itself and the groove's filled part up to it. The span runs
    // across the whole control, and the tick marks outside it stay as they are.
    const QRect handle
            = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QRect span = m_shownHandle.united(handle);
    const QRect changed = orientation() == Qt::Vertical
            ? QRect(0, span.top() - kMargin, width(), span.height() + 2 * kMargin)
            : QRect(span.left() - kMargin, 0, span.width() + 2 * kMargin, height());
    m_shownHandle = handle;
    update(changed);
}
