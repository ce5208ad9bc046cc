// SPDX-License-Identifier: MIT
// The application icon: the seven PNG sizes with the design's parts where
// they belong, the Windows .ico holding exactly those images in the layout
// Windows reads, and the sizes compiled into the program.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QSet>
#include <QTest>
#include <QtEndian>
#include <algorithm>

#include "resource_files.h"

namespace {

// The size and corner rows, and what the .ico must hold, come from this list, so a new size needs
// its PNG, a compiled-in copy and an .ico entry together; one missing piece fails a test.
const QList<int> kSizes = {16, 20, 24, 32, 40, 48, 256};

QString iconPath(int size)
{
    return sourceFile(QStringLiteral("resources/icons/depthgauge-%1.png").arg(size));
}

// Gives a null image when the PNG cannot be loaded. The fixed format matters because QImage's
// comparison also looks at the format, and ARGB32 keeps a translucent pixel's colour unmultiplied,
// as PNG stores it.
QImage icon(int size)
{
    return QImage(iconPath(size)).convertToFormat(QImage::Format_ARGB32);
}

// One entry of the .ico's directory, and the bytes it points at.
struct IcoEntry
{
    int width;
    int height;
    int colours;
    int planes;
    int bitsPerPixel;
    quint32 bytes;
    quint32 offset;
};

// Does no bounds check: the caller must know that two bytes are there. The conversion gives the
// same value on a big-endian machine and needs no alignment.
quint16 read16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 read32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// The directory, or an empty list when the header is not an icon's.
QList<IcoEntry> icoDirectory(const QByteArray &data)
{
    // The length test stands first, since the two reads need the bytes to be there. The header is
    // a reserved 0, then type 1 for an icon (2 would be a cursor), then the entry count.
    if (data.size() < 6 || read16(data, 0) != 0 || read16(data, 2) != 1)
        return {};
    const int count = read16(data, 4);
    // Each entry takes 16 bytes after the 6-byte header, so seven entries need 6 + 16 * 7 = 118
    // bytes. A shorter file gives the empty list, and the loop below cannot read past the end.
    if (data.size() < 6 + 16 * count)
        return {};
    QList<IcoEntry> entries;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        // Plain char may be signed; going through quint8 keeps a byte such as 0xC0 at 192 instead
        // of -64.
        const auto byte = [&](qsizetype k) { return int(quint8(data[at + k])); };
        // Sizes are one byte wide, so 256 is stored as 0. The values must follow the order of
        // IcoEntry's fields; byte 3 is reserved and passed over.
        entries.append({byte(0) == 0 ? 256 : byte(0), byte(1) == 0 ? 256 : byte(1), byte(2),
                        read16(data, at + 4), read16(data, at + 6), read32(data, at + 8),
                        read32(data, at + 12)});
    }
    return entries;
}

QByteArray icoFile()
{
    return readSourceFile(QStringLiteral("resources/icons/depthgauge.ico"));
}

// What a region of the design should show.
enum class Looks { Clear, Black, Navy, Pale, Steel, Sky, Body, Shadow };

// Full opacity is tested apart from the colour, because looksLike() applies its tolerance to alpha
// as well: with 30, an alpha of 225 would pass for opaque.
bool shows(QRgb p, Looks looks)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p), a = qAlpha(p);
    switch (looks) {
    case Looks::Clear:
        return a == 0;
    case Looks::Black:
        return a == 255 && std::max({r, g, b}) <= 60;
    case Looks::Navy:
        return a == 255 && looksLike(p, QColor(34, 54, 95), 30);
    case Looks::Pale:
        return a == 255 && std::min({r, g, b}) >= 170 && b >= r;
    case Looks::Steel:
        return a == 255 && looksLike(p, QColor(84, 122, 179), 30);
    case Looks::Sky:
        return a == 255 && b >= 200 && g >= r + 60;
    case Looks::Body: // any of the button's blues, not the paw's black
        return a == 255 && b >= r + 40 && b >= 120;
    case Looks::Shadow:
        return a > 10 && a < 200 && std::max({r, g, b}) <= 60;
    }
    return false;
}

} // namespace

// Lets QTest carry a Looks through addColumn() and QFETCH, which pass values as meta types. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Looks)

class TestApplicationIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(haveSourceTree(), qPrintable(sourceFile(QString()) + " holds no source tree"));
    }

    void sizes_data()
    {
        QTest::addColumn<int>("size");
        for (int size : kSizes)
            QTest::addRow("%d", size) << size;
    }

    void sizes()
    {
        QFETCH(int, size);
        const QImage image(iconPath(size));
        QVERIFY2(!image.isNull(),
                 qPrintable(iconPath(size) + QStringLiteral(" is missing or unreadable")));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        // The program's window and taskbar icon comes from the compiled-in copy.
        const QImage compiled(QStringLiteral(":/icons/depthgauge-%1.png").arg(size));
        QCOMPARE(compiled.convertToFormat(QImage::Format_ARGB32), icon(size));
    }

    void design_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QPointF>("at"); // on the 256-pixel design
        QTest::addColumn<Looks>("looks");
        // Positions are on the 256-pixel design, and design() scales them. The corners use 255,
        // not 256, so that they land on the last pixel: at size 16, 255 * 16 / 256 = 15.9 gives
        // 15.
        for (int size : kSizes) {
            QTest::addRow("%d, top left corner clear", size)
                    << size << QPointF(0, 0) << Looks::Clear;
            QTest::addRow("%d, top right corner clear", size)
                    << size << QPointF(255, 0) << Looks::Clear;
            QTest::addRow("%d, bottom left corner clear", size)
                    << size << QPointF(0, 255) << Looks::Clear;
            QTest::addRow("%d, bottom right corner clear", size)
                    << size << QPointF(255, 255) << Looks::Clear;
            QTest::addRow("%d, main pad black", size) << size << QPointF(128, 172) << Looks::Black;
        }
        // From 32 pixels up the rim, the gloss and the body's blues are whole
        // pixels of their own.
        for (int size : {32, 40, 48, 256}) {
            QTest::addRow("%d, navy rim at the top", size)
                    << size << QPointF(128, 9) << Looks::Navy;
            QTest::addRow("%d, pale highlight above the paw", size)
                    << size << QPointF(128, 40) << Looks::Pale;
            QTest::addRow("%d, steel blue in the middle", size)
                    << size << QPointF(40, 140) << Looks::Steel;
            QTest::addRow("%d, sky blue at the bottom", size)
                    << size << QPointF(128, 222) << Looks::Sky;
        }
        for (int size : {48, 256}) {
            QTest::addRow("%d, navy rim at the left", size)
                    << size << QPointF(13, 123) << Looks::Navy;
            QTest::addRow("%d, toe left of centre black", size)
                    << size << QPointF(104, 96) << Looks::Black;
            QTest::addRow("%d, outer toe black", size) << size << QPointF(70, 128) << Looks::Black;
            QTest::addRow("%d, button between the middle toes", size)
                    << size << QPointF(128, 100) << Looks::Body;
            QTest::addRow("%d, button between toes and pad", size)
                    << size << QPointF(128, 122) << Looks::Body;
            QTest::addRow("%d, soft shadow under the disc", size)
                    << size << QPointF(128, 249) << Looks::Shadow;
        }
        QTest::addRow("256, claw tip of an inner toe black")
                << 256 << QPointF(99.4, 68.4) << Looks::Black;
    }

    void design()
    {
        QFETCH(int, size);
        QFETCH(QPointF, at);
        QFETCH(Looks, looks);
        const QImage image = icon(size);
        QVERIFY(!image.isNull());
        // int() cuts the fraction off, so the point picks the pixel that contains it: the pad at
        // (128, 172) is pixel (8, 10) at size 16, from 8 and 10.75.
        const QPoint pixel(int(at.x() * size / 256), int(at.y() * size / 256));
        const QRgb p = image.pixel(pixel);
        QVERIFY2(shows(p, looks),
                 qPrintable(QStringLiteral("pixel (%1, %2) is %3")
                                    .arg(pixel.x())
                                    .arg(pixel.y())
                                    .arg(describe(p))));
    }

    // The directory: one entry for each size, 32 bits a pixel, each pointing at
    // its own bytes inside the file.
    void icoDirectoryIsWellFormed()
    {
        const QByteArray data = icoFile();
        QVERIFY2(!data.isEmpty(), "depthgauge.ico is missing or empty");
        const QList<IcoEntry> entries = icoDirectory(data);
        QCOMPARE(entries.size(), kSizes.size());
        QSet<int> sizes;
        QList<QPair<quint32, quint32>> spans;
        for (const IcoEntry &e : entries) {
            QCOMPARE(e.height, e.width);
            QCOMPARE(e.colours, 0);
            QCOMPARE(e.planes, 1);
            QCOMPARE(e.bitsPerPixel, 32);
            QVERIFY(e.offset >= quint32(6 + 16 * entries.size()));
            // Added in 64 bits, as a huge offset plus length could wrap round in 32 bits and look
            // as if it fitted.
            QVERIFY(quint64(e.offset) + e.bytes <= quint64(data.size()));
            sizes.insert(e.width);
            spans.append({e.offset, e.offset + e.bytes});
        }
        // With the count already checked, equal sets mean each size occurs exactly once; a
        // duplicate would leave the set one short.
        QCOMPARE(sizes, QSet<int>(kSizes.begin(), kSizes.end()));
        // Pairs sort by offset first, so comparing neighbours is enough to show that no two images
        // overlap. Touching is allowed: the 1128 bytes of a 16-pixel image at offset 118 end at
        // 1246, where the next may begin.
        std::sort(spans.begin(), spans.end());
        for (qsizetype i = 1; i < spans.size(); ++i)
            QVERIFY(spans[i].first >= spans[i - 1].second);
    }

    void icoImage_data() { sizes_data(); }

    // 256 is a PNG; the others are bottom-up BGRA with a 1-bit AND mask, and
    // every one of them shows exactly the PNG of its size.
    void icoImage()
    {
        QFETCH(int, size);
        const QByteArray data = icoFile();
        const QList<IcoEntry> entries = icoDirectory(data);
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const IcoEntry &e) { return e.width == size; });
        QVERIFY(entry != entries.end());
        const QByteArray body = data.mid(entry->offset, entry->bytes);
        const QImage expected = icon(size);

        if (size == 256) {
            QVERIFY(body.startsWith("\x89PNG\r\n\x1a\n"));
            QCOMPARE(QImage::fromData(body, "PNG").convertToFormat(QImage::Format_ARGB32),
                     expected);
            return;
        }
        // Mask rows hold one bit a pixel, padded to whole 32-bit words: 4 bytes for 16 pixels, (40
        // + 31) / 32 * 4 = 8 bytes for 40.
        const int maskStride = (size + 31) / 32 * 4;
        QCOMPARE(read32(body, 0), 40u);              // BITMAPINFOHEADER
        QCOMPARE(qint32(read32(body, 4)), size);     // width
        QCOMPARE(qint32(read32(body, 8)), 2 * size); // colour rows and mask rows
        QCOMPARE(read16(body, 12), quint16(1));      // planes
        QCOMPARE(read16(body, 14), quint16(32));     // bits per pixel
        QCOMPARE(read32(body, 16), 0u);              // uncompressed
        // Header, colours and mask with nothing over: for size 16, 40 + 1024 + 64 = 1128. This has
        // to hold before the loops below, which read right up to that end through raw pointers.
        QCOMPARE(qsizetype(entry->bytes), qsizetype(40 + 4 * size * size + maskStride * size));
        const char *colours = body.constData() + 40;
        const char *mask = colours + 4 * size * size;
        for (int y = 0; y < size; ++y) {
            const int stored = size - 1 - y; // bottom-up
            for (int x = 0; x < size; ++x) {
                const auto *bgra
                        = reinterpret_cast<const quint8 *>(colours + 4 * (stored * size + x));
                const QRgb want = expected.pixel(x, y);
                QCOMPARE(qRgba(bgra[2], bgra[1], bgra[0], bgra[3]), want);
                // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1. Mask rows are
                // stored bottom-up like the colours, so the same row number serves both.
                const bool cut = (quint8(mask[stored * maskStride + x / 8]) >> (7 - x % 8)) & 1;
                // Programs that ignore alpha draw what the mask leaves: never a clear
                // pixel, always an opaque one.
                if (qAlpha(want) == 0)
                    QVERIFY2(cut, qPrintable(QStringLiteral("(%1, %2) not masked").arg(x).arg(y)));
                // A translucent pixel, alpha 1 to 254, may have its mask bit either way.
                if (qAlpha(want) == 255)
                    QVERIFY2(!cut, qPrintable(QStringLiteral("(%1, %2) masked").arg(x).arg(y)));
            }
        }
    }

    // Qt's own icon reader, a parser written apart from this project, finds
    // the same seven images.
    void icoReadsElsewhere()
    {
        // Qt reads .ico through an image format plugin; without the plugin canRead() fails here,
        // whatever the file holds.
        QImageReader reader(sourceFile(QStringLiteral("resources/icons/depthgauge.ico")), "ico");
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QCOMPARE(reader.imageCount(), int(kSizes.size()));
        QSet<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            sizes.insert(image.width());
        }
        QCOMPARE(sizes, QSet<int>(kSizes.begin(), kSizes.end()));
    }
};

QTEST_GUILESS_MAIN(TestApplicationIcon)
#include "test_application_icon.moc"
