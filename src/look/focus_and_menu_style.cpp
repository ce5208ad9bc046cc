// SPDX-License-Identifier: MIT
#include "look/focus_and_menu_style.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QList>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegion>
#include <QSlider>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <memory>

#include "look/theme_colours.h"

namespace FocusAndMenuStyle {

namespace {

using ThemeColours::contrast;

bool hasFocus(const QWidget *widget, const QStyleOption *option)
{
    return widget && (option->state & QStyle::State_HasFocus);
}

bool isOwnLineEdit(const QWidget *widget)
{
    // A line edit inside a list or a spin box is drawn by its owner's ring.
    const QWidget *owner = widget ? widget->parentWidget() : nullptr;
    return qobject_cast<const QLineEdit *>(widget) && !qobject_cast<const QComboBox *>(owner)
            && !qobject_cast<const QAbstractSpinBox *>(owner);
}

// The band of device pixels `width` deep along the inside of an image's edge.
bool inBand(int x, int y, const QSize &size, int width)
{
    return x < width || y < width || x >= size.width() - width || y >= size.height() - width;
}

// Black or white, whichever stands out more from colour.
QRgb blackOrWhite(QRgb colour)
{
    const QColor black(Qt::black), white(Qt::white);
    return contrast(black, QColor(colour)) >= contrast(white, QColor(colour)) ? black.rgb()
                                                                              : white.rgb();
}

// What the ring of one face is drawn in: one colour, or, where no colour
// stands out from every pixel under it, black or white pixel by pixel.
struct Ring
{
    QColor colour;
    QImage pixels;
};

// The ring for a face drawn unfocused: in one colour, the first of these
// that stands out enough from every pixel it covers (the theme's own focus
// colour, the control's text colour, black, white); should none do (a face
// both dark and light under the band), each pixel in black or white,
// whichever differs more from it.
Ring ringFor(const QImage &face, int width, const QPalette &palette, QPalette::ColorRole text)
{
    // A face has a few colours along its edge, each counted once.
    QList<QRgb> covered;
    for (int y = 0; y < face.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(face.constScanLine(y));
        const bool wholeLine = y < width || y >= face.height() - width;
        for (int x = 0; x < face.width(); ++x) {
            if (!wholeLine && x == width)
                x = std::max(width, face.width() - width);
            if (!covered.contains(line[x]))
                covered << line[x];
        }
    }
    const QColor candidates[] = {palette.color(QPalette::Highlight), palette.color(text),
                                 QColor(Qt::black), QColor(Qt::white)};
    for (const QColor &candidate : candidates) {
        const auto standsOut = [&candidate](QRgb pixel) {
            return contrast(candidate, QColor(pixel)) >= kRingContrast;
        };
        if (std::all_of(covered.cbegin(), covered.cend(), standsOut))
            return {candidate, QImage()};
    }
    QImage ring(face.size(), QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    for (int y = 0; y < ring.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(face.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(ring.scanLine(y));
        for (int x = 0; x < ring.width(); ++x) {
            if (inBand(x, y, ring.size(), width))
                to[x] = blackOrWhite(from[x]);
        }
    }
    ring.setDevicePixelRatio(face.devicePixelRatio());
    return {QColor(), ring};
}

void paintRing(QPainter *painter, const QRect &rect, const Ring &ring, int width, qreal ratio)
{
    if (!ring.colour.isValid()) {
        painter->drawImage(rect.topLeft(), ring.pixels);
        return;
    }
    const qreal w = width / ratio;
    const QRectF r(rect); // right() and bottom() are the far edges here
    painter->fillRect(QRectF(r.left(), r.top(), r.width(), w), ring.colour);
    painter->fillRect(QRectF(r.left(), r.bottom() - w, r.width(), w), ring.colour);
    painter->fillRect(QRectF(r.left(), r.top() + w, w, r.height() - 2 * w), ring.colour);
    painter->fillRect(QRectF(r.right() - w, r.top() + w, w, r.height() - 2 * w), ring.colour);
}

// The faces that wear a ring.
enum class Face { LineEdit, Button, List, Slider };

// What the pixels under a ring depend on: the kind of face, its size on the
// device, its palette, its state but for the focus, and where the part of it
// that moves lies in the band at either end (a slider's handle; along the
// rest of its travel the band has the same colours whatever the value).
struct RingKey
{
    Face face;
    QSize pixels;
    qint64 palette;
    int state;
    int detail;
    QRect moving;

    friend bool operator==(const RingKey &, const RingKey &) = default;
    friend size_t qHash(const RingKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, int(key.face), key.pixels.width(), key.pixels.height(), key.palette,
                          key.state, key.detail, key.moving.x(), key.moving.y(), key.moving.width(),
                          key.moving.height());
    }
};

// The parts of an option beside its state that change a face's edge.
int detailOf(const QStyleOption *option)
{
    if (const auto *o = qstyleoption_cast<const QStyleOptionComplex *>(option))
        return int(o->activeSubControls);
    if (const auto *o = qstyleoption_cast<const QStyleOptionButton *>(option))
        return int(o->features);
    if (const auto *o = qstyleoption_cast<const QStyleOptionFrame *>(option))
        return int(o->features) << 8 | o->lineWidth;
    return 0;
}

// A QStyleOption has no virtual destructor: the copy is held by a pointer
// that deletes it as what it was made as.
std::shared_ptr<QStyleOption> copyOf(const QStyleOption *option)
{
    if (const auto *o = qstyleoption_cast<const QStyleOptionSlider *>(option))
        return std::make_shared<QStyleOptionSlider>(*o);
    if (const auto *o = qstyleoption_cast<const QStyleOptionComboBox *>(option))
        return std::make_shared<QStyleOptionComboBox>(*o);
    if (const auto *o = qstyleoption_cast<const QStyleOptionButton *>(option))
        return std::make_shared<QStyleOptionButton>(*o);
    if (const auto *o = qstyleoption_cast<const QStyleOptionFrame *>(option))
        return std::make_shared<QStyleOptionFrame>(*o);
    return std::make_shared<QStyleOption>(*option);
}

class FocusAndMenu : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Qt 6.4: the Adwaita styles answer no here, and Qt's menu bar then
    // ignores a lone Alt and the arrow keys that follow it.
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override
    {
        if (element == PE_PanelLineEdit && isOwnLineEdit(widget) && hasFocus(widget, option)) {
            withRing(Face::LineEdit, option, painter, QPalette::Text, Moving(),
                     [&](const QStyleOption *o, QPainter *p) {
                         QProxyStyle::drawPrimitive(element, o, p, widget);
                     });
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override
    {
        if (element == CE_MenuBarItem && drawKeyboardTitle(option, painter, widget))
            return;
        if (element == CE_PushButton && qobject_cast<const QPushButton *>(widget)
            && hasFocus(widget, option)) {
            withRing(Face::Button, option, painter, QPalette::ButtonText, Moving(),
                     [&](const QStyleOption *o, QPainter *p) {
                         QProxyStyle::drawControl(element, o, p, widget);
                     });
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override
    {
        const auto draw = [&](const QStyleOption *o, QPainter *p) {
            QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex *>(o), p,
                                            widget);
        };
        if (control == CC_ComboBox && qobject_cast<const QComboBox *>(widget)
            && hasFocus(widget, option)) {
            withRing(Face::List, option, painter, QPalette::ButtonText, Moving(), draw);
            return;
        }
        if (control == CC_Slider && qobject_cast<const QSlider *>(widget)
            && hasFocus(widget, option)) {
            withRing(Face::Slider, option, painter, QPalette::WindowText,
                     handleAtTheEdge(option, widget), draw);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // Where a slider's handle lies in the band: at either end of its travel,
    // where it changes the pixels under the ring, and, should it be as wide
    // as the slider, along the sides, which it passes on every move without
    // changing their colours, only where they lie.
    struct Moving
    {
        QRect atAnEnd;
        bool alongTheSides = false;
    };

    Moving handleAtTheEdge(const QStyleOptionComplex *option, const QWidget *widget) const
    {
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (!slider)
            return {};
        const QRect handle = proxy()->subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
        // The band, a pixel wider where the device's pixels are finer.
        const int band = kRingWidth + 1;
        const QRect r = option->rect;
        Moving moving;
        if (slider->orientation == Qt::Vertical) {
            const QRegion ends = QRegion(r.x(), r.y(), r.width(), band)
                    + QRegion(r.x(), r.bottom() + 1 - band, r.width(), band);
            moving.atAnEnd = ends.intersected(handle).boundingRect();
            moving.alongTheSides
                    = handle.left() < r.left() + band || handle.right() > r.right() - band;
        } else {
            const QRegion ends = QRegion(r.x(), r.y(), band, r.height())
                    + QRegion(r.right() + 1 - band, r.y(), band, r.height());
            moving.atAnEnd = ends.intersected(handle).boundingRect();
            moving.alongTheSides
                    = handle.top() < r.top() + band || handle.bottom() > r.bottom() - band;
        }
        moving.atAnEnd.translate(-r.topLeft());
        return moving;
    }

    // The face as the style draws it focused, with the ring over its edge.
    // Each control that wears one (a line edit, a button, a list, a slider)
    // is caught by the one element that paints its whole face first, so the
    // ring lies under nothing but the text the control then writes within.
    // The ring's colour is chosen against the face as it looks unfocused,
    // drawn aside on the window's ground, where every control stands, once
    // for each look of the face's edge: a slider moved by its keys or
    // dragged is repainted many times a second, and drawing it twice each
    // time would double the cost of every move. `moving` is where the part of
    // the face that moves with its value lies in the band, if anywhere.
    template <typename Draw>
    void withRing(Face kind, const QStyleOption *option, QPainter *painter,
                  QPalette::ColorRole text, const Moving &moving, Draw draw) const
    {
        draw(option, painter);

        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QRect rect = option->rect;
        const QSize pixels(qRound(rect.width() * ratio), qRound(rect.height() * ratio));
        if (pixels.isEmpty())
            return;
        const int width = int(std::ceil(kRingWidth * ratio));
        // The band in layout pixels, a little wide where the device's are
        // finer, and what of the moving part lies in it.
        const int inset = int(std::ceil(width / ratio));
        const QRegion band = QRegion(rect) - QRegion(rect.adjusted(inset, inset, -inset, -inset));
        const RingKey key {kind,
                           pixels,
                           option->palette.cacheKey(),
                           int(option->state & ~(State_HasFocus | State_KeyboardFocusChange)),
                           detailOf(option),
                           moving.atAnEnd};
        auto found = m_rings.constFind(key);
        // A ring drawn pixel by pixel holds only where its pixels were
        // chosen: with a handle passing along the sides, it is chosen anew.
        const bool anew
                = found != m_rings.constEnd() && !found->colour.isValid() && moving.alongTheSides;
        if (found == m_rings.constEnd() || anew) {
            QImage face(pixels, QImage::Format_ARGB32_Premultiplied);
            face.setDevicePixelRatio(ratio);
            face.fill(option->palette.color(QPalette::Window));
            {
                QPainter on(&face);
                on.setFont(painter->font());
                on.translate(-rect.topLeft());
                // Only the band is read, so only the band is drawn.
                on.setClipRegion(band);
                const std::shared_ptr<QStyleOption> unfocused = copyOf(option);
                unfocused->state &= ~(State_HasFocus | State_KeyboardFocusChange);
                draw(unfocused.get(), &on);
            }
            // A few looks per control at most (pressed, under the mouse, the
            // handle at either end); all go should the theme change often.
            const Ring ring = ringFor(face, width, option->palette, text);
            if (anew) {
                paintRing(painter, rect, ring, width, ratio);
                return;
            }
            constexpr qsizetype kKept = 64;
            if (m_rings.size() >= kKept)
                m_rings.clear();
            found = m_rings.insert(key, ring);
        }
        paintRing(painter, rect, found.value(), width, ratio);
    }

    // Qt 6.4: the menu bar marks the title it has the keyboard on as
    // selected, but as sunken only once its menu is open, and Fusion, like
    // others, highlights a title only when it is both. While the bar has the
    // keyboard and no menu is open, the title is drawn here, in the theme's
    // highlight, which start-up makes legible.
    bool drawKeyboardTitle(const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!item || !qobject_cast<const QMenuBar *>(widget) || !widget->hasFocus()
            || !(item->state & State_Selected) || (item->state & State_Sunken))
            return false;
        painter->fillRect(item->rect, item->palette.brush(QPalette::Highlight));
        int alignment
                = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
        if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget))
            alignment |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, item->rect, alignment, item->palette,
                              item->state & State_Enabled, item->text, QPalette::HighlightedText);
        return true;
    }

    mutable QHash<RingKey, Ring> m_rings;
};

} // namespace

QStyle *around(QStyle *base)
{
    return new FocusAndMenu(base);
}

} // namespace FocusAndMenuStyle
