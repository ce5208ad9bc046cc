// SPDX-License-Identifier: MIT
#include "look/small_boxes.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMargins>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace SmallBoxes {

namespace {

const char *const kFactorProperty = "depthgaugeBoxFactor";

// The room the box's style leaves for its text, as the line edit asks for it
// when it paints.
QRect styleRoom(const QLineEdit *box, int frameWidth)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = frameWidth;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
}

void fitRoom(QLineEdit *box, double factor)
{
    box->setTextMargins(QMargins());
    QStyleOptionFrame probe;
    probe.initFrom(box);
    const int frame = box->hasFrame()
            ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &probe, box)
            : 0;
    const QRect outer = box->contentsRect();
    const QRect room = styleRoom(box, frame);
    const QMargins inset(room.left() - outer.left(), room.top() - outer.top(),
                         outer.right() - room.right(), outer.bottom() - room.bottom());
    const auto scaled = [&](int side) {
        const int share = static_cast<int>(std::lround(side * factor));
        return std::clamp(share, std::min(side, frame), side);
    };
    // Above and below alike, so the line edit, which centres its line in its
    // room, centres it in the box; and no less than a line of text high
    // while the box holds one.
    const int lineHeight = QFontMetrics(box->font()).height();
    const int vertical = std::max(0,
                                  std::min({scaled(inset.top()), scaled(inset.bottom()),
                                            (outer.height() - lineHeight) / 2}));
    box->setTextMargins(scaled(inset.left()) - inset.left(), vertical - inset.top(),
                        scaled(inset.right()) - inset.right(), vertical - inset.bottom());
}

// Takes the room again when the style changes under the box.
class Refit : public QObject
{
public:
    explicit Refit(QLineEdit *box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange) {
            auto *box = static_cast<QLineEdit *>(watched);
            fitRoom(box, box->property(kFactorProperty).toDouble());
        }
        return false;
    }
};

} // namespace

void keepRoomInProportion(QLineEdit *box, double factor)
{
    // At the design size the box is the style's own, untouched: even margins
    // of nothing, once set, move a right-aligned text in Qt 6.4.
    if (factor >= 1)
        return;
    if (!box->property(kFactorProperty).isValid())
        new Refit(box);
    box->setProperty(kFactorProperty, factor);
    fitRoom(box, factor);
}

} // namespace SmallBoxes
