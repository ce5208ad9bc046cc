// The two drawn controls of the window: a filled, outlined rectangle and a
// picture painted at its own size. Neither takes focus or draws a background
// beyond what it paints, so what lies beneath shows through.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class Shape : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
  Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)

 public:
  explicit Shape(QWidget* parent = nullptr);

  QColor fillColor() const { return fill_; }
  void setFillColor(const QColor& color);
  QColor outlineColor() const { return outline_; }
  void setOutlineColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_ = Qt::white;
  QColor outline_ = Qt::black;
};

// Paints ":/pictures/<picture>.png" from its top-left corner, unscaled; on a
// dense screen (device pixel ratio above 1) the "@2x" file instead, at ratio
// 2, so it stays sharp. Until the picture is compiled in, an opaque picture
// shows a light placeholder of the control's size and a transparent one shows
// nothing.
class Picture : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString picture READ picture WRITE setPicture)
  Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)

 public:
  explicit Picture(QWidget* parent = nullptr);

  QString picture() const { return name_; }
  void setPicture(const QString& name);
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);

  // The pixmap painted at the given device pixel ratio; null when neither
  // file of the picture is compiled in.
  QPixmap pixmapFor(qreal devicePixelRatio) const;

  static const QColor& placeholderColor();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString name_;
  bool transparent_ = false;
  mutable QPixmap cached_;
  mutable qreal cachedRatio_ = 0;
};
