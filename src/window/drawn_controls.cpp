/*
 * Paints an outlined rectangle and a compiled-in picture from stored state; the setters only store
 * and ask for a repaint, so a picture's file is read at the first paint that needs it.
 */
#include "window/drawn_controls.h"

#include <QPainter>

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
    painter.fillRect(rect(), m_fill);
    // A one-pixel outline lies on the rectangle's own edge pixels, so a bar two
    // pixels wide is all outline, as it is meant to be.
    painter.setPen(QPen(m_outline, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen reaches one pixel past the size given: 10 wide is passed as 9 and covers
    // columns 0 to 9.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

Picture::Picture(QWidget *parent) : QWidget(parent) { }

void Picture::setPicture(const QString &name)
{
    m_name = name;
    m_cached = QPixmap();
    // No screen has ratio 0, so the next paint loads the new name.
    m_cachedRatio = 0;
    update();
}

void Picture::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

QPixmap Picture::pixmapFor(qreal devicePixelRatio) const
{
    if (m_cachedRatio == devicePixelRatio)
        return m_cached;
    const QString base = QStringLiteral(":/pictures/") + m_name;
    const QString dense = base + QStringLiteral("@2x.png");
    QPixmap pixmap;
    if (devicePixelRatio > 1) {
        pixmap.load(dense);
        // Any ratio above 1, 1.5 included, takes the dense file as 2: 200 pixels span 100 layout
        // units.
        pixmap.setDevicePixelRatio(2);
    } else {
        pixmap.load(base + QStringLiteral(".png"));
    }
    // A failed load is kept too, and not retried until the name or ratio changes.
    m_cached = pixmap;
    m_cachedRatio = devicePixelRatio;
    return m_cached;
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmapFor(devicePixelRatioF()));
}
