// SPDX-License-Identifier: MIT
#include "look/duplicate_pixmap_guard.h"

#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTransform>

#include <cmath>
#include <cstddef>
#include <cstring>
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

class PixmapGuardStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // A menu item's submenu arrow is drawn with a copy of the menu's palette
    // whose text colour is set for it, when the item is highlighted: a new
    // palette on every repaint. An equal palette drawn with before stands in.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override
    {
        if (element == PE_PanelLineEdit && drawPanelAgain(option, painter, widget))
            return;
        if (isArrow(element)) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                QStyleOptionMenuItem seenBefore = *item;
                seenBefore.palette = drawnBefore(item->palette);
                QProxyStyle::drawPrimitive(element, &seenBefore, painter, widget);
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
    // A line edit's panel (its ground and frame, antialiased) is drawn again
    // at every change of its text, the same panel on the same ground. Where
    // the pixels under it are those it was last drawn on, the pixels it made
    // then are copied back: exactly what drawing it again gives, for a copy
    // of a fraction of the cost. Only where the painter draws into an image,
    // one device pixel to one, over the whole panel, and only for Qt's own
    // styles, which draw a panel the same whatever came before (a desktop's
    // style may fade its frame in and out).
    struct Panel
    {
        const QWidget *widget = nullptr;
        QRect device;
        QStyleOptionFrame option;
        QImage ground; // the pixels under the panel before it was drawn
        QImage drawn;  // and after
    };

    static bool panelOptionsEqual(const QStyleOptionFrame &a, const QStyleOptionFrame &b)
    {
        return a.rect.size() == b.rect.size() && a.state == b.state && a.direction == b.direction
                && a.lineWidth == b.lineWidth && a.midLineWidth == b.midLineWidth
                && a.features == b.features && a.frameShape == b.frameShape
                && a.palette == b.palette
                && a.palette.currentColorGroup() == b.palette.currentColorGroup();
    }

    bool drawPanelAgain(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        // What the painter draws into in the end: for a widget, its window's
        // backing store.
        QPaintDevice *target
                = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
        if (!frame || !widget || !target || target->devType() != QInternal::Image)
            return false;
        const QStyle *inner = baseStyle();
        while (const auto *proxy = qobject_cast<const QProxyStyle *>(inner))
            inner = proxy->baseStyle();
        const QString base = inner->name();
        if (base.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0
            && base.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0)
            return false;
        auto *image = static_cast<QImage *>(target);
        if (image->depth() != 32)
            return false;
        const QTransform toDevice = painter->deviceTransform();
        if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22()
            || toDevice.m11() != std::round(toDevice.m11()))
            return false;
        const QRectF mapped = toDevice.mapRect(QRectF(frame->rect));
        const QRect device = mapped.toRect();
        if (QRectF(device) != mapped || !image->rect().contains(device))
            return false;
        // The painter must be about to draw the whole panel: what it is
        // clipped to covers it.
        const QRegion clip
                = painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
        if (!clip.isEmpty() && !clip.contains(device))
            return false;
        if (painter->hasClipping())
            return false;
        QImage ground = image->copy(device);
        ground.setDevicePixelRatio(1);
        for (const Panel &panel : std::as_const(m_panels)) {
            if (panel.widget == widget && panel.device.size() == device.size()
                && panelOptionsEqual(panel.option, *frame) && panel.ground == ground) {
                painter->save();
                painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
                painter->setCompositionMode(QPainter::CompositionMode_Source);
                painter->drawImage(device.topLeft(), panel.drawn);
                painter->restore();
                return true;
            }
        }
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, option, painter, widget);
        QImage drawn = image->copy(device);
        drawn.setDevicePixelRatio(1);
        Panel panel {widget, device, *frame, ground, drawn};
        constexpr qsizetype kKept = 8; // the boxes of the window, in their states
        if (m_panels.size() >= kKept)
            m_panels.removeFirst();
        m_panels.append(panel);
        return true;
    }

    mutable QList<Panel> m_panels;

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
    return new PixmapGuardStyle(base);
}

} // namespace DuplicatePixmapGuard
