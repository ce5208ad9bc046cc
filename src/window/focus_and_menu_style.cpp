// SPDX-License-Identifier: MIT
#include "window/focus_and_menu_style.h"

#include <QAbstractSpinBox>
#include <QComboBox>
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

#include "window/theme_colours.h"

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

// Paints the ring over the band of the face drawn in plain: in one colour,
// the first of these that stands out enough from every pixel it covers (the
// theme's own focus colour, the control's text colour, black, white); should
// none do (a face both dark and light under the band), each pixel in black
// or white, whichever differs more from it.
void paintRing(QPainter *painter, const QRect &rect, const QImage &plain, int width,
               const QPalette &palette, QPalette::ColorRole text)
{
    // A face has a few colours along its edge, each counted once.
    QList<QRgb> covered;
    for (int y = 0; y < plain.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
        const bool wholeLine = y < width || y >= plain.height() - width;
        for (int x = 0; x < plain.width(); ++x) {
            if (!wholeLine && x == width)
                x = std::max(width, plain.width() - width);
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
        if (std::all_of(covered.cbegin(), covered.cend(), standsOut)) {
            const qreal w = width / plain.devicePixelRatio();
            const QRectF r(rect); // right() and bottom() are the far edges here
            painter->fillRect(QRectF(r.left(), r.top(), r.width(), w), candidate);
            painter->fillRect(QRectF(r.left(), r.bottom() - w, r.width(), w), candidate);
            painter->fillRect(QRectF(r.left(), r.top() + w, w, r.height() - 2 * w), candidate);
            painter->fillRect(QRectF(r.right() - w, r.top() + w, w, r.height() - 2 * w), candidate);
            return;
        }
    }
    QImage ring(plain.size(), QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    for (int y = 0; y < ring.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(ring.scanLine(y));
        for (int x = 0; x < ring.width(); ++x) {
            if (inBand(x, y, ring.size(), width))
                to[x] = blackOrWhite(from[x]);
        }
    }
    ring.setDevicePixelRatio(plain.devicePixelRatio());
    painter->drawImage(rect.topLeft(), ring);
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
            withRing(option, painter, QPalette::Text, [&](const QStyleOption *o, QPainter *p) {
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
            withRing(option, painter, QPalette::ButtonText,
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
        const bool ringed = (control == CC_ComboBox && qobject_cast<const QComboBox *>(widget))
                || (control == CC_Slider && qobject_cast<const QSlider *>(widget));
        if (ringed && hasFocus(widget, option)) {
            withRing(option, painter,
                     control == CC_Slider ? QPalette::WindowText : QPalette::ButtonText,
                     [&](const QStyleOption *o, QPainter *p) {
                         QProxyStyle::drawComplexControl(
                                 control, static_cast<const QStyleOptionComplex *>(o), p, widget);
                     });
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // The face as the style draws it focused, with the ring over its edge.
    // Each control that wears one (a line edit, a button, a list, a slider)
    // is caught by the one element that paints its whole face first, so the
    // ring lies under nothing but the text the control then writes within.
    // The ring's colour is chosen against the face as it looks unfocused,
    // drawn aside on the window's ground, where every control stands.
    template <typename Draw>
    static void withRing(const QStyleOption *option, QPainter *painter, QPalette::ColorRole text,
                         Draw draw)
    {
        draw(option, painter);

        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QRect rect = option->rect;
        const QSize pixels(qRound(rect.width() * ratio), qRound(rect.height() * ratio));
        if (pixels.isEmpty())
            return;
        const int width = int(std::ceil(kRingWidth * ratio));
        QImage plain(pixels, QImage::Format_ARGB32_Premultiplied);
        plain.setDevicePixelRatio(ratio);
        plain.fill(option->palette.color(QPalette::Window));
        {
            QPainter unfocused(&plain);
            unfocused.setFont(painter->font());
            // Only the band is read, so only the band is drawn.
            const int inset = int(std::ceil(width / ratio));
            const QRect face(QPoint(0, 0), rect.size());
            unfocused.setClipRegion(QRegion(face)
                                    - QRegion(face.adjusted(inset, inset, -inset, -inset)));
            unfocused.translate(-rect.topLeft());
            // A copy of the option keeps its own type (a combo box's, a
            // slider's), which the base reads back through a cast.
            std::unique_ptr<QStyleOption> copy(copyOf(option));
            copy->state &= ~(State_HasFocus | State_KeyboardFocusChange);
            draw(copy.get(), &unfocused);
        }
        paintRing(painter, rect, plain, width, option->palette, text);
    }

    static QStyleOption *copyOf(const QStyleOption *option)
    {
        if (const auto *o = qstyleoption_cast<const QStyleOptionSlider *>(option))
            return new QStyleOptionSlider(*o);
        if (const auto *o = qstyleoption_cast<const QStyleOptionComboBox *>(option))
            return new QStyleOptionComboBox(*o);
        if (const auto *o = qstyleoption_cast<const QStyleOptionButton *>(option))
            return new QStyleOptionButton(*o);
        if (const auto *o = qstyleoption_cast<const QStyleOptionFrame *>(option))
            return new QStyleOptionFrame(*o);
        return new QStyleOption(*option);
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
};

} // namespace

QStyle *around(QStyle *base)
{
    return new FocusAndMenu(base);
}

} // namespace FocusAndMenuStyle
