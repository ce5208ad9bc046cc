// SPDX-License-Identifier: MIT
// Shared by the resource checks: where the committed files are, and how a
// pixel is compared with the colour it should have.
#pragma once

#include <QColor>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <cstdlib>

// A file of the source tree, whose root the build compiles in.
inline QString sourceFile(const QString &relative)
{
    return QDir(QStringLiteral(DEPTHGAUGE_SOURCE_DIR)).filePath(relative);
}

// The bytes of a file of the source tree; empty when it cannot be read.
inline QByteArray readSourceFile(const QString &relative)
{
    QFile file(sourceFile(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the source tree compiled in is still where the build found it.
inline bool haveSourceTree()
{
    return QFileInfo::exists(sourceFile(QStringLiteral("resources/depthgauge.ui")));
}

// Whether `pixel` shows `expected` within `tolerance` levels per channel. A
// fully clear pixel has no colour worth comparing, so an expected alpha of 0
// asks for alpha 0 only.
inline bool looksLike(QRgb pixel, const QColor &expected, int tolerance)
{
    if (expected.alpha() == 0)
        return qAlpha(pixel) == 0;
    return std::abs(qAlpha(pixel) - expected.alpha()) <= tolerance
            && std::abs(qRed(pixel) - expected.red()) <= tolerance
            && std::abs(qGreen(pixel) - expected.green()) <= tolerance
            && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

inline QString describe(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3, alpha %4)")
            .arg(qRed(pixel))
            .arg(qGreen(pixel))
            .arg(qBlue(pixel))
            .arg(qAlpha(pixel));
}
