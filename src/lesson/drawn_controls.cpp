// SPDX-License-Identifier: MIT
#include "lesson/drawn_controls.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "look/layout_scale.h"
#include "look/pixel_file_reader.h"

Shape::Shape(QWidget *parent) : QWidget(parent) { }

void Shape::setFillColor(const QColor &color)
{
    m_fill = color;
    update();
}

void Shape::setOutlineColor(const QColor &color)
{
    m_outline = color;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    // Painted in whole device pixels: at a fractional ratio (125 %) the
    // control's edges fall between device pixels, and a one-pixel pen there
    // may land on a row the control does not own and be clipped away.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF area = toDevice.mapRect(QRectF(rect()));
    const QRect pixels(QPoint(qRound(area.left()), qRound(area.top())),
                       QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1));
    if (pixels.isEmpty())
        return;
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.fillRect(pixels, m_fill);
    // The outline is one layout pixel, at least one device pixel, and lies on
    // the rectangle's own edge pixels, so a bar two pixels wide is all
    // outline, as it is meant to be.
    const qreal ratio = toDevice.m22() * LayoutScale::of(this).factor();
    const int line = std::max(1, qRound(ratio));
    const int across = std::min(line, pixels.width());
    const int down = std::min(line, pixels.height());
    painter.fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), down), m_outline);
    painter.fillRect(QRect(pixels.left(), pixels.bottom() - down + 1, pixels.width(), down),
                     m_outline);
    painter.fillRect(QRect(pixels.left(), pixels.top(), across, pixels.height()), m_outline);
    painter.fillRect(QRect(pixels.right() - across + 1, pixels.top(), across, pixels.height()),
                     m_outline);
}

Picture::Picture(QWidget *parent) : QWidget(parent) { }

void Picture::setPicture(const QString &name)
{
    m_name = name;
    m_cached = QImage();
    m_cachedRatio = 0;
    m_scaled.clear();
    m_changes.clear();
    update();
}

void Picture::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

QImage Picture::imageFor(qreal devicePixelRatio) const
{
    if (m_cachedRatio == devicePixelRatio)
        return m_cached;
    const QString base = QStringLiteral(":/pictures/") + m_name;
    QImage image;
    if (devicePixelRatio > 1) {
        // Decoded from its PNG when first painted, into the form the pixel
        // files hold, which Qt paints and scales without converting.
        image = storedPicture(base + QStringLiteral("@2x"));
        if (!image.isNull() && image.format() != QImage::Format_RGB32
            && image.format() != QImage::Format_ARGB32_Premultiplied) {
            image = image.convertToFormat(image.hasAlphaChannel()
                                                  ? QImage::Format_ARGB32_Premultiplied
                                                  : QImage::Format_RGB32);
        }
        image.setDevicePixelRatio(2);
    } else {
        image = storedPicture(base);
    }
    m_cached = image;
    m_cachedRatio = devicePixelRatio;
    return m_cached;
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Device pixels per window pixel of what is painted on: the screen's, or
    // an image's when the window is grabbed.
    const qreal ratio = painter.deviceTransform().m22();
    const QImage source = imageFor(ratio * LayoutScale::of(this).factor());
    if (source.deviceIndependentSize() == QSizeF(size()) && source.devicePixelRatio() == ratio) {
        painter.drawImage(0, 0, source);
        return;
    }
    // Any other size is scaled once, smoothly, to the device pixels the control
    // covers, and painted one to one from then on.
    const QSize device = (QSizeF(size()) * ratio).toSize();
    const QImage &scaled = scaledFor(source, device, ratio);
    if (painter.deviceTransform().type() <= QTransform::TxTranslate) {
        // One window pixel per device pixel: the scaled picture covers the
        // control exactly, and is copied as it is. Asked for smoothly, the same
        // copy would take the general path of transformed pictures, which hands
        // each paint to worker threads.
        painter.drawImage(0, 0, scaled);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), scaled, QRectF(scaled.rect()));
}

const QImage &Picture::scaledFor(const QImage &source, const QSize &device, qreal ratio)
{
    for (const Scaled &entry : std::as_const(m_scaled)) {
        if (entry.device == device && entry.ratio == ratio && entry.from == source.cacheKey())
            return entry.image;
    }
    constexpr qsizetype kKept = 4;
    if (m_scaled.size() >= kKept)
        m_scaled.removeFirst();
    Scaled entry;
    entry.device = device;
    entry.ratio = ratio;
    entry.from = source.cacheKey();
    entry.image = source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    entry.image.setDevicePixelRatio(ratio);
    m_scaled.append(entry);
    return m_scaled.last().image;
}

QImage Picture::oneToOne(qreal ratio)
{
    const QImage source = imageFor(ratio * LayoutScale::of(this).factor());
    if (source.deviceIndependentSize() == QSizeF(size()) && source.devicePixelRatio() == ratio)
        return source;
    // The scaled copy is painted one to one only at one device pixel per
    // window pixel (see paintEvent).
    if (ratio != 1)
        return {};
    return scaledFor(source, size(), ratio);
}

std::optional<QRegion> Picture::changeOfMove(int dy)
{
    const qreal ratio = devicePixelRatioF();
    const qreal deviceShift = dy * ratio;
    if (deviceShift != std::round(deviceShift) || std::abs(dy) > height())
        return std::nullopt;
    const QImage image = oneToOne(ratio);
    if (image.isNull() || image.depth() != 32)
        return std::nullopt;
    const int shift = int(deviceShift);
    for (const Change &change : std::as_const(m_changes)) {
        if (change.from == image.cacheKey() && change.shift == shift && change.ratio == ratio)
            return change.region;
    }
    // At the new place, device row v shows the picture's row v, and showed its
    // row v + shift before; outside the picture both are transparent. Each
    // row's changed pixels are taken from its first to its last, consecutive
    // changed rows as one band, and the bands joined, the nearest first, to
    // a few: every rectangle repainted is one more clip and one more image
    // sent to the screen.
    const int width = image.width();
    const int rows = image.height();
    const auto row = [&](int v) {
        return v < 0 || v >= rows ? nullptr
                                  : reinterpret_cast<const QRgb *>(image.constScanLine(v));
    };
    std::vector<QRect> done;
    for (int v = std::min(0, -shift); v < std::max(rows, rows - shift); ++v) {
        const QRgb *now = row(v);
        const QRgb *before = row(v + shift);
        // Most rows show what the row so far above showed.
        if (now && before && std::memcmp(now, before, sizeof(QRgb) * std::size_t(width)) == 0)
            continue;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            if ((now ? now[x] : 0) != (before ? before[x] : 0)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        const QRect changed(first, v, last - first + 1, 1);
        if (!done.empty() && done.back().bottom() == v - 1)
            done.back() = done.back().united(changed);
        else
            done.push_back(changed);
    }
    constexpr std::size_t kMostRects = 4;
    const auto area = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    while (done.size() > kMostRects) {
        std::size_t best = 0;
        qint64 bestCost = -1;
        for (std::size_t i = 0; i + 1 < done.size(); ++i) {
            const qint64 cost
                    = area(done[i].united(done[i + 1])) - area(done[i]) - area(done[i + 1]);
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = i;
            }
        }
        done[best] = done[best].united(done[best + 1]);
        done.erase(done.begin() + std::ptrdiff_t(best) + 1);
    }
    QRegion region;
    for (const QRect &device : done) {
        // Device pixels to the window pixels that cover them.
        region += QRect(QPoint(int(std::floor(device.left() / ratio)),
                               int(std::floor(device.top() / ratio))),
                        QPoint(int(std::ceil((device.right() + 1) / ratio)) - 1,
                               int(std::ceil((device.bottom() + 1) / ratio)) - 1));
    }
    constexpr qsizetype kKept = 8; // moves of a few pixels either way
    if (m_changes.size() >= kKept)
        m_changes.removeFirst();
    m_changes.append({image.cacheKey(), shift, ratio, region});
    return region;
}
