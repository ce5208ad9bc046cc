// The application icon, decoded one size at a time. Qt's own icon engine reads
// every file it is given at once, although a platform asks only for the sizes
// it shows (a taskbar one or two, the window frame one); here a file is read
// the first time its size is asked for, and kept from then on.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QSize>
#include <QString>

class LazyIconEngine : public QIconEngine
{
public:
    LazyIconEngine() = default;

    // Files for the normal, unchecked look are only noted here, at the size
    // they are said to have; those for other looks, or with no size, are read
    // at once. A file in no known image format is left out, as in Qt's engine.
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;

    // Each of these first reads the file that best fits the size asked for
    // (the smallest at least as large, else the largest), then answers as
    // Qt's own engine does from the sizes read so far.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;

    // Answered from the noted sizes; nothing is read.
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode = QIcon::Normal,
                                QIcon::State state = QIcon::Off) override;
    bool isNull() override;

    QString key() const override;
    QIconEngine *clone() const override;

    // The sizes whose files have been read so far, in the order they were.
    QList<QSize> decodedSizes() const;

private:
    struct File
    {
        QString name;
        QSize size;
        bool decoded = false;
    };

    // The index of the noted file that fits `size` best; -1 when none is.
    qsizetype bestFile(const QSize &size) const;
    void decode(qsizetype index);

    QList<File> m_files;
    QList<QSize> m_decodedOrder;
    // What has been read, held by Qt's own engine, which picks among the sizes,
    // scales, and draws the disabled and active looks. It is always asked at a
    // device pixel ratio of 1: sizes reach this engine in device pixels.
    QIcon m_decoded;
};

// The sizes of the program's icon, 16 to 256 pixels, and the compiled-in
// file of each (resources/icons).
inline constexpr int kApplicationIconSizes[] = {16, 20, 24, 32, 40, 48, 256};
QString applicationIconFile(int size);

// The largest size the window's icon has under X.
inline constexpr int kLargestXWindowIconSize = 48;

// The program's icon: every size above, each read when a platform first asks
// for it; under X, where the platform asks for every size at once, the sizes
// up to kLargestXWindowIconSize, read by Qt's own engine.
QIcon applicationIcon();
