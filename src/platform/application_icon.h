// SPDX-License-Identifier: MIT
// The application icon, painted from the pixel files the build makes of
// resources/icons (look/pixel_file_reader.h): no image is decoded for it, so
// Qt's own icon engine, which takes every size at once, costs next to nothing.
#pragma once

#include <QIcon>
#include <QString>

// The sizes of the program's icon, 16 to 256 pixels.
inline constexpr int kApplicationIconSizes[] = {16, 20, 24, 32, 40, 48, 256};

// The compiled-in picture of a size, by its base name (":/icons/depthgauge-16"),
// as storedPicture() takes it; the icon is made from its pixel file.
QString applicationIconPicture(int size);

// The committed PNG of a size, as compiled in.
QString applicationIconFile(int size);

// The largest size the window's icon has under X.
inline constexpr int kLargestXWindowIconSize = 48;

// The program's icon: every size above; under X, the sizes up to
// kLargestXWindowIconSize.
QIcon applicationIcon();
