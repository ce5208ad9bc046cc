// SPDX-License-Identifier: MIT
// The pictures and the icon in the form they are painted in. The build turns
// every committed PNG into a pixel file, compiled in without compression, and
// the window paints straight from the program's own read-only pages: nothing
// is inflated, checksummed or unfiltered at start-up, and no image-format
// plugin is looked for. The PNGs stay what is drawn, committed and installed.
//
// A pixel file is four 32-bit words in the machine's byte order (the tag, the
// width, the height and the QImage format), then the rows, top first, of
// 32-bit pixels with no padding: RGB32 for an opaque picture, premultiplied
// ARGB32 for one with transparency, the forms Qt paints from without
// converting.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The tag, written in the machine's byte order like the rest ("DGPX" in the
// file on a little-endian machine): a file from a machine of the other byte
// order does not match and is not read.
inline constexpr quint32 kPixelFileTag = 0x58504744;
inline constexpr qsizetype kPixelFileHeader = 16;

// `image` as a pixel file; empty for a null image.
QByteArray pixelFile(const QImage &image);

// The image a pixel file holds, or a null image when `data` is not one (a
// wrong tag, format or length). Where the rows are aligned for 32-bit pixels
// the image is painted from `data` itself, which must outlive it; otherwise
// they are copied.
QImage pixelImage(const uchar *data, qsizetype size);

// A compiled-in picture, named by its path without extension
// (":/pictures/manometer@2x"): its pixel file where the build put one in,
// otherwise its PNG, decoded. A null image when there is neither. Its device
// pixel ratio is 1 whatever the name: the painter sets the ratio it paints at.
QImage storedPicture(const QString &path);
