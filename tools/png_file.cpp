// SPDX-License-Identifier: MIT
// PNG files written for the reader's sake: every row unfiltered and the
// deflate stream made at zlib's fastest level. Both are chosen for decoding,
// which the program does at every start: undoing the adaptive row filters
// (Paeth above all) and inflating a densely packed stream is most of what a
// reader spends on a strongly compressed file. The drawings are flat colours,
// so the files stay small all the same.
#include <png.h>
#include <zlib.h>

#include <QtEndian>
#include <cmath>
#include <cstring>

#include "drawing.h"

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *out = static_cast<QByteArray *>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void noFlush(png_structp) { }

[[noreturn]] void failed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void noWarning(png_structp, png_const_charp) { }

// The rows in the file's byte order: R, G, B and, with alpha, A
// (straight, not premultiplied).
QList<QByteArray> fileRows(const QImage &source, bool alpha)
{
    const QImage image
            = source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(image.width()) * (alpha ? 4 : 3);
    QList<QByteArray> rows;
    rows.reserve(image.height());
    for (int y = 0; y < image.height(); ++y)
        rows.append(QByteArray(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes));
    return rows;
}

quint32 bigEndian32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

} // namespace

QByteArray pngFile(const QImage &image)
{
    const bool alpha = image.hasAlphaChannel();
    QList<QByteArray> rows = fileRows(image, alpha);
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, noWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()),
                     png_uint_32(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    // One IDAT chunk for the whole stream: the reader then asks for its data
    // in one piece rather than chunk by chunk.
    png_set_compression_buffer_size(png, 1 << 20);
    png_write_info(png, info);
    for (QByteArray &row : rows)
        png_write_row(png, reinterpret_cast<png_const_bytep>(row.constData()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

QString pngFormProblem(const QByteArray &file)
{
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (file.size() < 33 || std::memcmp(file.constData(), kSignature, 8) != 0)
        return QStringLiteral("not a PNG file");
    const quint32 width = bigEndian32(file, 16);
    const quint32 height = bigEndian32(file, 20);
    const int depth = quint8(file[24]);
    const int colourType = quint8(file[25]);
    const int interlace = quint8(file[28]);
    if (depth != 8 || (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGB_ALPHA))
        return QStringLiteral("not 8-bit RGB or RGBA");
    if (interlace != PNG_INTERLACE_NONE)
        return QStringLiteral("interlaced");

    QByteArray stream;
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const quint32 length = bigEndian32(file, at);
        const QByteArray type = file.mid(at + 4, 4);
        if (quint64(at) + 12 + length > quint64(file.size()))
            return QStringLiteral("a chunk runs past the end of the file");
        if (type == "IDAT")
            stream.append(file.mid(at + 8, length));
        at += 12 + qsizetype(length);
    }
    // The zlib header's level field: 0 is the fastest compressor's mark.
    if (stream.size() < 2 || (quint8(stream[1]) >> 6) != 0)
        return QStringLiteral("not compressed at zlib's fastest level");

    const qsizetype rowBytes = qsizetype(width) * (colourType == PNG_COLOR_TYPE_RGB ? 3 : 4) + 1;
    QByteArray raw(rowBytes * qsizetype(height), Qt::Uninitialized);
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(reinterpret_cast<Bytef *>(raw.data()), &rawSize,
                   reinterpret_cast<const Bytef *>(stream.constData()), uLong(stream.size()))
                != Z_OK
        || qsizetype(rawSize) != raw.size()) {
        return QStringLiteral("image data does not inflate to its rows");
    }
    for (quint32 y = 0; y < height; ++y) {
        if (raw[qsizetype(y) * rowBytes] != 0)
            return QStringLiteral("row %1 is filtered").arg(y);
    }
    return {};
}
