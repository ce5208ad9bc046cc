// The two drawn controls of the window: a filled, outlined rectangle and a
// picture painted at its own size. Neither takes focus or draws a background
// beyond what it paints, so what lies beneath shows through.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class Shape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)

public:
    explicit Shape(QWidget *parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    QColor outlineColor() const { return m_outline; }
    void setOutlineColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_outline = Qt::black;
};

// Paints the compiled-in picture ":/pictures/<picture>" (its pixel file, see
// picture_pixels.h, or its PNG) from its top-left corner, unscaled; where
// the device pixels per layout pixel exceed 1 (a dense screen, or a window
// scaled less than the screen's density) the "@2x" file instead, at ratio 2,
// so it stays sharp. A control whose size differs from its picture's (the
// window drawn smaller to fit its screen) gets the picture scaled smoothly to
// it. Every picture is compiled in: the build fails when a file is missing.
class Picture : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)

public:
    explicit Picture(QWidget *parent = nullptr);

    QString picture() const { return m_name; }
    void setPicture(const QString &name);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // The image painted at the given device pixels per layout pixel.
    QImage imageFor(qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The picture scaled to the device pixels it covers. A control placed by
    // mapped edges may take one of two heights as it moves (the manometer,
    // lowered a layout pixel at a time), so the last few sizes are kept rather
    // than one, and a move never scales the picture again.
    struct Scaled
    {
        QSize device;
        qreal ratio = 0;
        qint64 from = 0;
        QImage image;
    };
    const QImage &scaledFor(const QImage &source, const QSize &device, qreal ratio);

    QString m_name;
    bool m_transparent = false;
    mutable QImage m_cached;
    mutable qreal m_cachedRatio = 0;
    QList<Scaled> m_scaled;
};
