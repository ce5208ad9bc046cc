// SPDX-License-Identifier: MIT
// The pixel files the window paints its pictures and icon from: each holds
// exactly its committed PNG's pixels, in the form Qt paints without
// converting, compiled in uncompressed and painted in place; a file that is
// not of the form is never read as one, and a picture with no pixel file is
// still found as its PNG.
#include <QImage>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "resource_files.h"
#include "look/pixel_file_reader.h"

namespace {

QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A small picture with every kind of pixel: opaque, clear and half seen.
QImage smallPicture()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 128));
    image.setPixel(2, 0, qRgba(0, 0, 255, 0));
    image.setPixel(0, 1, qRgba(10, 20, 30, 1));
    image.setPixel(1, 1, qRgba(200, 100, 50, 254));
    image.setPixel(2, 1, qRgba(255, 255, 255, 255));
    return image;
}

void setWord(QByteArray &file, int index, quint32 value)
{
    std::memcpy(file.data() + index * 4, &value, sizeof value);
}

} // namespace

class TestPixelFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(haveSourceTree(), qPrintable(sourceFile(QString()) + " holds no source tree"));
    }

    void committedPixels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pixelFile"); // else it is decoded from its PNG
        for (const char *name :
             {"pictures/container", "pictures/manometer", "icons/depthgauge-16",
              "icons/depthgauge-20", "icons/depthgauge-24", "icons/depthgauge-32",
              "icons/depthgauge-40", "icons/depthgauge-48", "icons/depthgauge-256"}) {
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        }
        // Painted only on dense screens: no pixel file, four times the bytes.
        for (const char *name : {"pictures/container@2x", "pictures/manometer@2x"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }

    // What is painted is the committed file's pixels, from the program's own
    // pages: the compiled-in file is not compressed, and the image is not a
    // copy of it.
    void committedPixels()
    {
        QFETCH(QString, name);
        QFETCH(bool, pixelFile);
        QImage committed(sourceFile(QStringLiteral("resources/%1.png").arg(name)));
        QVERIFY(!committed.isNull());
        // Qt reads an "@2x" file name as ratio 2; the painter sets its own.
        committed.setDevicePixelRatio(1);
        const QString path = QStringLiteral(":/") + name;
        const QResource file(path + QStringLiteral(".pixels"));
        if (!pixelFile) {
            QVERIFY2(!file.isValid(), qPrintable(name + QStringLiteral(".pixels is compiled in")));
            const QImage decoded = storedPicture(path);
            QCOMPARE(decoded.devicePixelRatio(), 1.0);
            QCOMPARE(premultiplied(decoded), premultiplied(committed));
            return;
        }
        QVERIFY2(file.isValid(), qPrintable(name + QStringLiteral(".pixels is not compiled in")));
        QCOMPARE(file.compressionAlgorithm(), QResource::NoCompression);

        const QImage stored = storedPicture(path);
        QCOMPARE(stored.format(),
                 committed.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                             : QImage::Format_RGB32);
        QCOMPARE(stored.size(), committed.size());
        QCOMPARE(premultiplied(stored), premultiplied(committed));
        const uchar *rows = file.data() + kPixelFileHeader;
        if (reinterpret_cast<quintptr>(rows) % alignof(quint32) == 0)
            QCOMPARE(stored.constBits(), rows);
    }

    // A file written and read again gives the same pixels, half-seen ones
    // included, premultiplied once.
    void writtenAndRead_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::newRow("with transparency") << smallPicture();
        QTest::newRow("opaque") << smallPicture()
                                           .convertToFormat(QImage::Format_RGB888)
                                           .convertToFormat(QImage::Format_RGB32);
        QTest::newRow("premultiplied already")
                << smallPicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("one pixel") << smallPicture().copy(1, 0, 1, 1);
    }

    void writtenAndRead()
    {
        QFETCH(QImage, image);
        const QByteArray file = pixelFile(image);
        QCOMPARE(file.size(), kPixelFileHeader + 4 * image.width() * image.height());
        const QImage read
                = pixelImage(reinterpret_cast<const uchar *>(file.constData()), file.size());
        QCOMPARE(read.size(), image.size());
        QCOMPARE(read.hasAlphaChannel(), image.hasAlphaChannel());
        QCOMPARE(premultiplied(read), premultiplied(image));
    }

    void malformedIsNotRead_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("lengthChange");
        // A word of the header set to a value, or the file cut or lengthened.
        QTest::newRow("another tag") << 0 << quint32(0x44475058) << 0;
        QTest::newRow("no width") << 1 << 0u << 0;
        QTest::newRow("no height") << 2 << 0u << 0;
        QTest::newRow("wider than an image can be") << 1 << 32768u << 0;
        QTest::newRow("rows of another length") << 1 << 4u << 0;
        QTest::newRow("one row more than there is") << 2 << 3u << 0;
        QTest::newRow("straight alpha") << 3 << quint32(QImage::Format_ARGB32) << 0;
        QTest::newRow("an indexed form") << 3 << quint32(QImage::Format_Indexed8) << 0;
        QTest::newRow("no such form") << 3 << 999u << 0;
        QTest::newRow("a byte short") << -1 << 0u << -1;
        QTest::newRow("a byte over") << -1 << 0u << 1;
        QTest::newRow("the header alone") << -1 << 0u << -24;
        QTest::newRow("less than a header") << -1 << 0u << -30;
    }

    void malformedIsNotRead()
    {
        QFETCH(int, word);
        QFETCH(quint32, value);
        QFETCH(int, lengthChange);
        QByteArray file = pixelFile(smallPicture());
        QCOMPARE(file.size(), 40);
        if (word >= 0)
            setWord(file, word, value);
        file.resize(file.size() + lengthChange);
        QVERIFY(pixelImage(reinterpret_cast<const uchar *>(file.constData()), file.size())
                        .isNull());
    }

    void sidesAnImageCanHave_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("read");
        QTest::newRow("40,000 px tall") << 1 << 40000 << false;
        QTest::newRow("40,000 px wide") << 40000 << 1 << false;
        QTest::newRow("32,768 px tall") << 1 << 32768 << false;
        QTest::newRow("32,768 px wide") << 32768 << 1 << false;
        QTest::newRow("32,767 px tall") << 1 << 32767 << true;
        QTest::newRow("32,767 px wide") << 32767 << 1 << true;
    }

    // A file whose length matches its header, with a side longer than an
    // image can have, is not read; up to that side it is.
    void sidesAnImageCanHave()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, read);
        QByteArray file = pixelFile(smallPicture().copy(0, 0, 1, 1));
        setWord(file, 1, quint32(width));
        setWord(file, 2, quint32(height));
        file.resize(kPixelFileHeader + 4 * qsizetype(width) * height);
        const QImage image
                = pixelImage(reinterpret_cast<const uchar *>(file.constData()), file.size());
        QCOMPARE(image.isNull(), !read);
        if (read)
            QCOMPARE(image.size(), QSize(width, height));
    }

    // Rows that do not start on a 32-bit boundary are copied, not painted
    // from where they lie.
    void unalignedIsCopied()
    {
        const QByteArray file = pixelFile(smallPicture());
        QByteArray buffer(file.size() + 1, '\0');
        const qsizetype offset
                = reinterpret_cast<quintptr>(buffer.constData()) % alignof(quint32) == 0 ? 1 : 0;
        std::memcpy(buffer.data() + offset, file.constData(), size_t(file.size()));
        const auto *data = reinterpret_cast<const uchar *>(buffer.constData()) + offset;
        const QImage read = pixelImage(data, file.size());
        QCOMPARE(premultiplied(read), premultiplied(smallPicture()));
        QVERIFY(read.constBits() != data + kPixelFileHeader);
        buffer.fill('\0');
        QCOMPARE(premultiplied(read), premultiplied(smallPicture()));
    }

    // Without a pixel file the PNG serves, and without either nothing does.
    void pngWithoutPixelFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(smallPicture().save(dir.filePath(QStringLiteral("plain.png"))));
        QCOMPARE(premultiplied(storedPicture(dir.filePath(QStringLiteral("plain")))),
                 premultiplied(smallPicture()));
        QVERIFY(storedPicture(dir.filePath(QStringLiteral("missing"))).isNull());
        QVERIFY(storedPicture(QStringLiteral(":/pictures/missing")).isNull());
    }
};

QTEST_GUILESS_MAIN(TestPixelFiles)
#include "test_pixel_files.moc"
