#include "window/typeface.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace Typeface {

namespace {

// Below this a caption is cut rather than made any smaller: text smaller
// than this is hard to read from the back of a classroom.
constexpr int kSmallestPixels = 12;

bool allFit(const QFont &font, const QList<Caption> &captions, int rightEdge)
{
    const QFontMetrics metrics(font);
    for (const Caption &caption : captions) {
        if (caption.left + metrics.horizontalAdvance(caption.text) > rightEdge)
            return false;
    }
    return true;
}

} // namespace

QStringList sameWidthFamilies()
{
    // Liberation Sans and Arimo are drawn to Arial's widths, letter for letter.
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")};
}

QFont windowFont(QFont desktop, const QStringList &families, int pixelSize,
                 const QList<Caption> &captions, int rightEdge)
{
    for (const QString &family : families) {
        if (QFontDatabase::hasFamily(family)) {
            desktop.setFamily(family);
            desktop.setPixelSize(pixelSize);
            return desktop;
        }
    }
    // Fixed in full, so the face found now is the face the window draws with.
    desktop.setFamily(desktop.family());
    desktop.setPixelSize(pixelSize);
    while (desktop.pixelSize() > kSmallestPixels && !allFit(desktop, captions, rightEdge))
        desktop.setPixelSize(desktop.pixelSize() - 1);
    return desktop;
}

} // namespace Typeface
