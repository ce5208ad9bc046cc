// Shared by the resource checks: where the committed files are, and how a
// pixel is compared with the colour it should have.
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <cstdlib>

// A file of the source tree; the tests run with DEPTHGAUGE_SOURCE_DIR set to
// the repository's root.
inline QString sourceFile(const QString& relative) {
  return QDir(qEnvironmentVariable("DEPTHGAUGE_SOURCE_DIR")).filePath(relative);
}

inline bool haveSourceDir() { return !qEnvironmentVariableIsEmpty("DEPTHGAUGE_SOURCE_DIR"); }

// Whether `pixel` shows `expected` within `tolerance` levels per channel. A
// fully clear pixel has no colour worth comparing, so an expected alpha of 0
// asks for alpha 0 only.
inline bool looksLike(QRgb pixel, const QColor& expected, int tolerance) {
  if (expected.alpha() == 0) return qAlpha(pixel) == 0;
  return std::abs(qAlpha(pixel) - expected.alpha()) <= tolerance &&
         std::abs(qRed(pixel) - expected.red()) <= tolerance &&
         std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
         std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

inline QString describe(QRgb pixel) {
  return QStringLiteral("(%1, %2, %3, alpha %4)")
      .arg(qRed(pixel))
      .arg(qGreen(pixel))
      .arg(qBlue(pixel))
      .arg(qAlpha(pixel));
}
