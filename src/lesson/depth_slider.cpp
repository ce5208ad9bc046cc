// SPDX-License-Identifier: MIT
#include "lesson/depth_slider.h"

#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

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

QRect DepthSlider::tickInk()
{
    const qreal ratio = devicePixelRatioF();
    if (m_tickInk.size == size() && m_tickInk.style == style() && m_tickInk.ratio == ratio)
        return m_tickInk.ink;
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderTickmarks;
    QImage marks((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    marks.setDevicePixelRatio(ratio);
    marks.fill(Qt::transparent);
    {
        QPainter painter(&marks);
        style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    }
    int left = marks.width(), right = -1, top = marks.height(), bottom = -1;
    for (int y = 0; y < marks.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(marks.constScanLine(y));
        for (int x = 0; x < marks.width(); ++x) {
            if (qAlpha(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    QRect ink;
    if (right >= 0) {
        // Device pixels to the window pixels that cover them.
        ink = QRect(QPoint(int(std::floor(left / ratio)), int(std::floor(top / ratio))),
                    QPoint(int(std::ceil((right + 1) / ratio)) - 1,
                           int(std::ceil((bottom + 1) / ratio)) - 1));
    }
    m_tickInk = {size(), style(), ratio, ink};
    return ink;
}

void DepthSlider::paintEvent(QPaintEvent *event)
{
    // A whole repaint (the first frame among them) draws everything, with no
    // need to know where the marks are.
    if (tickPosition() == NoTicks || event->rect().contains(rect())
        || event->region().intersects(tickInk())) {
        QSlider::paintEvent(event);
        return;
    }
    // What QSlider paints, less the tick marks, which lie outside what is
    // repainted: drawn, all 500 of them would be clipped away one by one.
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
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
    // across the handle and the groove, and the tick marks beside them stay as
    // they are; where a style draws its marks inside that stretch, the span
    // runs across the whole control.
    const QRect handle
            = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QRect groove
            = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect span = m_shownHandle.united(handle);
    const QRect across = handle.united(groove);
    QRect changed = orientation() == Qt::Vertical
            ? QRect(across.left() - kMargin, span.top() - kMargin, across.width() + 2 * kMargin,
                    span.height() + 2 * kMargin)
            : QRect(span.left() - kMargin, across.top() - kMargin, span.width() + 2 * kMargin,
                    across.height() + 2 * kMargin);
    changed &= rect();
    if (changed.intersects(tickInk())) {
        changed = orientation() == Qt::Vertical
                ? QRect(0, span.top() - kMargin, width(), span.height() + 2 * kMargin)
                : QRect(span.left() - kMargin, 0, span.width() + 2 * kMargin, height());
    }
    m_shownHandle = handle;
    update(changed);
}
