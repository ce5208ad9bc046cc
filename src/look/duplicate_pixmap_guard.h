// SPDX-License-Identifier: MIT
// The window's style, drawing as the one it is made from, save that what it
// has drawn once is found again in Qt's pixmap cache instead of being added to
// it anew. Qt keys the pictures a style caches by the palette's and the
// picture's identity, not by their colours: a palette copied and changed for
// one drawing, or a standard icon read from its files again for each message
// box, gives a new key each time for the same pixels. The cache then fills
// with copies of one picture, some 80 a minute in real use, and lets go of
// them only at its limit (10 MiB) or once the program is left idle.
#pragma once

class QStyle;

namespace DuplicatePixmapGuard {

// A style that draws exactly as `base`, which it takes over, and that hands
// it, for the pictures that would be keyed anew, the palette or icon it drew
// the same picture with before.
QStyle *around(QStyle *base);

} // namespace DuplicatePixmapGuard
