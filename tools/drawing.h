// SPDX-License-Identifier: MIT
// The pictures of the simulation window and the application icon, drawn with
// QPainter. Every drawing is given in picture pixels of the layout's design
// density; `scale` renders the same drawing at that many device pixels per
// picture pixel, so a 2x file is the 1x file at twice the density.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The container picture: 550 x 300, opaque.
QImage drawContainerPicture(int scale);

// The manometer picture: 375 x 500, transparent outside the drawn objects.
QImage drawManometerPicture(int scale);

// The application icon at `size` x `size` pixels, with transparent corners.
QImage drawApplicationIcon(int size);

// A Windows icon file holding `images` (square, at most 256 pixels): 256 is
// stored PNG-compressed, smaller ones as 32-bit BGRA with a 1-bit AND mask.
QByteArray iconFile(const QList<QImage> &images);

// `image` as a PNG file in the form that decodes fastest: 8-bit RGB, or RGBA
// when the image has alpha, every row unfiltered, deflated at zlib's fastest
// level, with the image's pixel density. Empty when writing fails.
QByteArray pngFile(const QImage &image);

// What keeps `file` from being in that form (not 8-bit RGB or RGBA, a filtered
// row, a stronger compression level), or an empty text when it is.
QString pngFormProblem(const QByteArray &file);
