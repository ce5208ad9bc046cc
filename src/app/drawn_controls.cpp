/*
 * Paints two simple widgets, a filled and outlined rectangle and a picture from the Qt resources;
 * the setters store state and request a repaint, and the picture is loaded only when a paint needs
 * it.
 */
#include "app/drawn_controls.h"

#include <QFile>
#include <QPainter>

Shape::Shape(QWidget* parent) : QWidget(parent) {}

void Shape::setFillColor(const QColor& color) {
  fill_ = color;
  update();
}

void Shape::setOutlineColor(const QColor& color) {
  outline_ = color;
  update();
}

void Shape::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0) return;
  QPainter painter(this);
  painter.fillRect(rect(), fill_);
  // A one-pixel outline lies on the rectangle's own edge pixels, so a bar two
  // pixels wide is all outline, as it is meant to be.
  painter.setPen(QPen(outline_, 1));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen reaches one pixel past the given size, so a 10-wide widget passes 9 to cover
  // columns 0 to 9.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::setPicture(const QString& name) {
  name_ = name;
  cached_ = QPixmap();
  // No real ratio is 0, so the next paint reloads.
  cachedRatio_ = 0;
  update();
}

void Picture::setTransparent(bool transparent) {
  transparent_ = transparent;
  update();
}

const QColor& Picture::placeholderColor() {
  static const QColor color(0xE8, 0xF0, 0xF8);
  return color;
}

QPixmap Picture::pixmapFor(qreal devicePixelRatio) const {
  // A failed load is cached too, as a null pixmap.
  if (cachedRatio_ == devicePixelRatio) return cached_;
  const QString base = QStringLiteral(":/pictures/") + name_;
  const QString dense = base + QStringLiteral("@2x.png");
  QPixmap pixmap;
  if (devicePixelRatio > 1 && QFile::exists(dense) && pixmap.load(dense)) {
    // A 200-pixel image then covers 100 logical units, whatever ratio above 1 the screen has.
    pixmap.setDevicePixelRatio(2);
  } else if (!pixmap.load(base + QStringLiteral(".png"))) {
    pixmap = QPixmap();
  }
  cached_ = pixmap;
  cachedRatio_ = devicePixelRatio;
  return cached_;
}

void Picture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap pixmap = pixmapFor(devicePixelRatioF());
  if (!pixmap.isNull()) {
    painter.drawPixmap(0, 0, pixmap);
  } else if (!transparent_) {
    painter.fillRect(rect(), placeholderColor());
  }
}
