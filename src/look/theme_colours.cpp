// SPDX-License-Identifier: MIT
#include "look/theme_colours.h"

#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>

namespace ThemeColours {

namespace {

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
            + 0.0722 * channel(rgb.blueF());
}

// The highlight of one colour group, made legible for the text on it.
void makeLegible(QPalette &palette, QPalette::ColorGroup group)
{
    const QColor text = palette.color(group, QPalette::HighlightedText);
    const QColor ground = palette.color(group, QPalette::Highlight);
    if (contrast(text, ground) >= kLeastContrast)
        return;
    // A light text wants a darker ground, a dark text a lighter one; the
    // lightness moves one step of 255 at a time, so the first that reads is
    // the nearest to the theme's own.
    const bool darker = luminance(text) > luminance(ground);
    const QColor hsl = ground.toHsl();
    for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255;
         lightness += darker ? -1 : 1) {
        const QColor moved
                = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, ground.alpha());
        if (contrast(text, moved) >= kLeastContrast) {
            palette.setColor(group, QPalette::Highlight, moved.toRgb());
            return;
        }
    }
    const QColor black(Qt::black), white(Qt::white);
    palette.setColor(group, QPalette::HighlightedText,
                     contrast(black, ground) >= contrast(white, ground) ? black : white);
}

// The palette is the theme's, polished: Qt asks the style for it whenever it
// takes the theme's colours, at start and when the desktop's theme changes.
class LegibleHighlightStyle : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;

    void polish(QPalette &palette) override
    {
        QProxyStyle::polish(palette);
        palette = withLegibleHighlight(palette);
    }
};

} // namespace

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette withLegibleHighlight(QPalette palette)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        makeLegible(palette, group);
    return palette;
}

QStyle *withLegibleHighlightStyle(const QString &name)
{
    QStyle *base = QStyleFactory::create(name);
    return base ? new LegibleHighlightStyle(base) : nullptr;
}

} // namespace ThemeColours
