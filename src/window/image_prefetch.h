// Reading the window's pictures and icon on a second thread while the first
// one builds the window. Start-up spends most of its time before the first
// frame on one thread (loading the font configuration, building the controls,
// connecting to the display); the pictures, read when they are first painted,
// and under X the icon's sizes, all read when the window is created, can be
// decoded beside that work instead of after it. What is read is the file's
// image, as QImageReader reads it; whoever takes it makes the same pixmap a
// load of the file would.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace ImagePrefetch {

// Starts reading `files` on a thread of its own, in the order given. Called
// once, before any of them is needed; a second call does nothing.
void start(const QStringList &files);

// The image read from `file`, waiting for it while it is being read. Each file
// is handed out once; a file not asked for, already taken or unreadable gives
// a null image, and the caller reads the file itself.
QImage take(const QString &file);

// Waits for the thread to end; every image not taken is dropped.
void finish();

} // namespace ImagePrefetch
