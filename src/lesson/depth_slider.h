// SPDX-License-Identifier: MIT
// The depth slider: a QSlider that, when only its value changes, repaints the
// stretch its handle moved over rather than the whole control. A drag moves
// the handle a pixel or two at a time, while the whole control holds the
// groove and a tick mark for every one of its 500 steps, which cost more to
// draw than everything else a move changes. Its Left and Right keys step as
// Up and Down do. A repaint that does not reach the tick marks leaves them
// out, as the painter would clip them away anyway.
#pragma once

#include <QRect>
#include <QSize>
#include <QSlider>

class QStyle;

class DepthSlider : public QSlider
{
    Q_OBJECT

public:
    explicit DepthSlider(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    // Where the style's tick marks put ink, read once from a drawing of the
    // marks alone for each size, style and device pixel ratio.
    QRect tickInk();
    struct TickInk
    {
        QSize size;
        const QStyle *style = nullptr;
        qreal ratio = 0;
        QRect ink;
    };
    TickInk m_tickInk;

    // The handle as last asked to be painted; null until the first change of
    // value, and again after any event but a move of the pointer. Qt leaves
    // part of what a press, a release or a change of focus or of the window
    // shows to the slider's next whole repaint, which QSlider does at every
    // change of value (the tick marks keep the pressed look until then), so
    // the first change of value after such an event repaints everything.
    QRect m_shownHandle;
};
