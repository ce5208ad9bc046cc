// SPDX-License-Identifier: MIT
#include "look/pixel_file_reader.h"

#include <QResource>
#include <cstring>

namespace {

// `index` counts 32-bit words, not bytes, and nothing here checks the length, so callers must
// first know the word is there. Copying the bytes lets `data` start at any address.
quint32 word(const uchar *data, qsizetype index)
{
    quint32 value = 0;
    std::memcpy(&value, data + index * 4, sizeof value);
    return value;
}

void appendWord(QByteArray &out, quint32 value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// QImage's own limit on a side, and the two forms a file may hold.
constexpr quint32 kLargestSide = 32767;

bool isPaintedForm(quint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QByteArray pixelFile(const QImage &source)
{
    if (source.isNull())
        return {};
    // Both target formats take four bytes a pixel, so a row is exactly width * 4 bytes, with no
    // padding to strip.
    const QImage image = source.convertToFormat(
            source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    QByteArray out;
    out.reserve(kPixelFileHeader + rowBytes * image.height());
    appendWord(out, kPixelFileTag);
    appendWord(out, quint32(image.width()));
    appendWord(out, quint32(image.height()));
    appendWord(out, quint32(image.format()));
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes);
    return out;
}

QImage pixelImage(const uchar *data, qsizetype size)
{
    // The size is tested before the tag is read; swapping them would read past the end of a short
    // file.
    if (!data || size < kPixelFileHeader || word(data, 0) != kPixelFileTag)
        return {};
    const quint32 width = word(data, 1);
    const quint32 height = word(data, 2);
    const quint32 format = word(data, 3);
    // Checked before any arithmetic or cast, so both sides fit an int and the format is one of the
    // two known values.
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide
        || !isPaintedForm(format)) {
        return {};
    }
    const qsizetype rowBytes = qsizetype(width) * 4;
    // The length must match exactly: a 2 by 3 picture needs 16 + 8 * 3 = 40 bytes.
    if (size != kPixelFileHeader + rowBytes * qsizetype(height))
        return {};
    const uchar *rows = data + kPixelFileHeader;
    const auto form = QImage::Format(format);
    if (reinterpret_cast<quintptr>(rows) % alignof(quint32) == 0)
        return QImage(rows, int(width), int(height), rowBytes, form);
    QImage copy(int(width), int(height), form);
    // Allocation of a large picture can fail.
    if (copy.isNull())
        return {};
    for (int y = 0; y < copy.height(); ++y)
        std::memcpy(copy.scanLine(y), rows + y * rowBytes, size_t(rowBytes));
    return copy;
}

QImage storedPicture(const QString &path)
{
    // Painted in place only from an uncompressed file; a build that compressed
    // the files after all falls back to the PNGs, slower but right.
    const QResource pixels(path + QStringLiteral(".pixels"));
    if (pixels.isValid() && pixels.compressionAlgorithm() == QResource::NoCompression) {
        // The bytes belong to the compiled-in resource, not to `pixels`, so the image may outlive
        // this scope.
        if (QImage image = pixelImage(pixels.data(), pixels.size()); !image.isNull())
            return image;
    }
    QImage decoded(path + QStringLiteral(".png"));
    // Qt takes a ratio of 2 from "@2x" in a file name.
    decoded.setDevicePixelRatio(1);
    return decoded;
}
