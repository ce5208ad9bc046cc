// SPDX-License-Identifier: MIT
// The two drawn controls of the window: a filled, outlined rectangle and a
// picture painted at its own size. Neither takes focus or draws a background
// beyond what it paints, so what lies beneath shows through.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <optional>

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
// pixel_file_reader.h, or its PNG) from its top-left corner, unscaled; where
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

    // Where the screen changes when the control, at its present size, is
    // moved `dy` window pixels down (up where negative) from where it was:
    // the pixels at which the picture shows something else in its new place
    // than in its old, in the control's coordinates at its new place, and
    // nothing where both show the same. Nothing is known (nullopt) where the
    // picture is not painted one device pixel to one, or the move is no
    // whole number of device pixels.
    std::optional<QRegion> changeOfMove(int dy);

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
    // The image painted at `ratio` device pixels per window pixel; null where
    // it is not copied one to one.
    QImage oneToOne(qreal ratio);
    struct Change
    {
        qint64 from = 0;
        int shift = 0;
        qreal ratio = 0;
        QRegion region;
    };

    QString m_name;
    bool m_transparent = false;
    mutable QImage m_cached;
    mutable qreal m_cachedRatio = 0;
    QList<Scaled> m_scaled;
    QList<Change> m_changes;
};
