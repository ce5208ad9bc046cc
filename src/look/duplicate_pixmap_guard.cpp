#include "look/duplicate_pixmap_guard.h"

#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>

#include <cstddef>
#include <vector>

namespace DuplicatePixmapGuard {

namespace {

bool isArrow(QStyle::PrimitiveElement element)
{
    switch (element) {
    case QStyle::PE_IndicatorArrowUp:
    case QStyle::PE_IndicatorArrowDown:
    case QStyle::PE_IndicatorArrowRight:
    case QStyle::PE_IndicatorArrowLeft:
        return true;
    default:
        return false;
    }
}

// The icons of a box's buttons: the button box asks for them anew for every
// box, and the style reads each from its files again.
bool isButtonIcon(QStyle::StandardPixmap pixmap)
{
    switch (pixmap) {
    case QStyle::SP_DialogOkButton:
    case QStyle::SP_DialogCancelButton:
    case QStyle::SP_DialogHelpButton:
    case QStyle::SP_DialogOpenButton:
    case QStyle::SP_DialogSaveButton:
    case QStyle::SP_DialogCloseButton:
    case QStyle::SP_DialogApplyButton:
    case QStyle::SP_DialogResetButton:
    case QStyle::SP_DialogDiscardButton:
    case QStyle::SP_DialogYesButton:
    case QStyle::SP_DialogNoButton:
    case QStyle::SP_DialogYesToAllButton:
    case QStyle::SP_DialogNoToAllButton:
    case QStyle::SP_DialogSaveAllButton:
    case QStyle::SP_DialogAbortButton:
    case QStyle::SP_DialogRetryButton:
    case QStyle::SP_DialogIgnoreButton:
    case QStyle::SP_RestoreDefaultsButton:
        return true;
    default:
        return false;
    }
}

// What the style's icon depends on when it is asked with no option: the
// layout's direction and the desktop's icon theme.
struct IconKey
{
    int pixmap;
    int direction;
    QString theme;

    friend bool operator==(const IconKey &, const IconKey &) = default;
    friend size_t qHash(const IconKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.pixmap, key.direction, key.theme);
    }
};

class SteadyCacheStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // A menu item's submenu arrow is drawn with a copy of the menu's palette
    // whose text colour is set for it, when the item is highlighted: a new
    // palette on every repaint. An equal palette drawn with before stands in.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override
    {
        if (isArrow(element)) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                QStyleOptionMenuItem steady = *item;
                steady.palette = drawnBefore(item->palette);
                QProxyStyle::drawPrimitive(element, &steady, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override
    {
        if (option || !isButtonIcon(pixmap))
            return QProxyStyle::standardIcon(pixmap, option, widget);
        const IconKey key {int(pixmap), int(QGuiApplication::layoutDirection()),
                           QIcon::themeName()};
        auto found = m_icons.constFind(key);
        if (found == m_icons.constEnd())
            found = m_icons.insert(key, QProxyStyle::standardIcon(pixmap, option, widget));
        return found.value();
    }

private:
    const QPalette &drawnBefore(const QPalette &palette) const
    {
        for (const QPalette &before : m_palettes) {
            if (before == palette)
                return before;
        }
        // A few colours at most are drawn with (the text, highlighted or not,
        // per theme); the oldest goes should the theme change often.
        constexpr std::size_t kKept = 8;
        if (m_palettes.size() == kKept)
            m_palettes.erase(m_palettes.begin());
        m_palettes.push_back(palette);
        return m_palettes.back();
    }

    mutable std::vector<QPalette> m_palettes;
    mutable QHash<IconKey, QIcon> m_icons;
};

} // namespace

QStyle *around(QStyle *base)
{
    return new SteadyCacheStyle(base);
}

} // namespace DuplicatePixmapGuard
