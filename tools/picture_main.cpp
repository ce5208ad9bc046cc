// SPDX-License-Identifier: MIT
// depthgauge-pictures RESOURCES          writes pictures/ and icons/ under RESOURCES
// depthgauge-pictures --check RESOURCES  exits 1 when the files there are not
//                                        what this program draws now
// depthgauge-pictures --pixels PNG OUT   writes the PNG as the pixel file the
//                                        program paints from (the build does)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "drawing.h"
#include "look/pixel_file_reader.h"

namespace {

constexpr int kIconSizes[] = {256, 48, 40, 32, 24, 20, 16};

struct Drawn
{
    QString path; // relative to the resources folder
    QImage image;
};

// The pictures are drawn for the layout's 120 pixels per inch, the 2x files
// for twice that; the files say so, and the same on every machine.
QImage atDensity(QImage image, int pixelsPerInch)
{
    const int perMetre = qRound(pixelsPerInch / 0.0254);
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    return image;
}

QList<Drawn> drawEverything()
{
    QList<Drawn> out;
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        out.append({QStringLiteral("pictures/container%1.png").arg(suffix),
                    atDensity(drawContainerPicture(scale), 120 * scale)});
        out.append({QStringLiteral("pictures/manometer%1.png").arg(suffix),
                    atDensity(drawManometerPicture(scale), 120 * scale)});
    }
    for (int size : kIconSizes) {
        out.append({QStringLiteral("icons/depthgauge-%1.png").arg(size),
                    atDensity(drawApplicationIcon(size), 96)});
    }
    return out;
}

QList<QImage> iconImages(const QList<Drawn> &drawn)
{
    QList<QImage> images;
    for (int size : kIconSizes) {
        const QString name = QStringLiteral("icons/depthgauge-%1.png").arg(size);
        for (const Drawn &d : drawn) {
            if (d.path == name)
                images.append(d.image);
        }
    }
    return images;
}

bool writeAll(const QDir &root)
{
    const QList<Drawn> drawn = drawEverything();
    for (const QString &folder : {QStringLiteral("pictures"), QStringLiteral("icons")}) {
        if (!root.mkpath(folder)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(root.filePath(folder)));
            return false;
        }
    }
    for (const Drawn &d : drawn) {
        QFile file(root.filePath(d.path));
        const QByteArray data = pngFile(d.image);
        if (data.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return false;
        }
    }
    QFile ico(root.filePath(QStringLiteral("icons/depthgauge.ico")));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(iconFile(iconImages(drawn))) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ico.fileName()));
        return false;
    }
    return true;
}

// Raster output can shift by a level or two between Qt releases; a drawing
// that has really changed differs by far more somewhere.
constexpr int kTolerance = 4;

int largestDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            // Colour under a clear pixel is invisible; compare what is shown.
            const QRgb u = qPremultiply(p[col]);
            const QRgb v = qPremultiply(q[col]);
            worst = std::max({worst, std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                              std::abs(qBlue(u) - qBlue(v)), std::abs(qAlpha(u) - qAlpha(v))});
        }
    }
    return worst;
}

bool checkAll(const QDir &root)
{
    bool same = true;
    for (const Drawn &d : drawEverything()) {
        QFile file(root.filePath(d.path));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QImage stored = QImage::fromData(bytes, "PNG");
        if (stored.isNull()) {
            std::fprintf(stderr, "%s: missing or unreadable\n", qPrintable(d.path));
            same = false;
        } else if (stored.size() != d.image.size()
                   || stored.hasAlphaChannel() != d.image.hasAlphaChannel()) {
            std::fprintf(stderr, "%s: size or alpha channel differs\n", qPrintable(d.path));
            same = false;
        } else if (const int diff = largestDifference(stored, d.image); diff > kTolerance) {
            std::fprintf(stderr, "%s: differs by up to %d levels\n", qPrintable(d.path), diff);
            same = false;
        } else if (const QString problem = pngFormProblem(bytes); !problem.isEmpty()) {
            // The program decodes these at every start; a file written by
            // another encoder may show the same pixels and still decode slower.
            std::fprintf(stderr, "%s: %s\n", qPrintable(d.path), qPrintable(problem));
            same = false;
        }
    }
    if (!same)
        std::fprintf(stderr, "run the regenerate-pictures target and commit the result\n");
    return same;
}

bool writePixels(const QString &png, const QString &out)
{
    const QByteArray data = pixelFile(QImage(png));
    QFile file(out);
    if (data.isEmpty()) {
        std::fprintf(stderr, "%s: missing or unreadable\n", qPrintable(png));
        return false;
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The drawings hold no text, so QPainter needs no fonts and no window
    // system: a core application is enough and the tool runs headless anywhere.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-'))) {
        return writeAll(QDir(args[0])) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (args.size() == 2 && args[0] == QLatin1String("--check")) {
        return checkAll(QDir(args[1])) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (args.size() == 3 && args[0] == QLatin1String("--pixels")) {
        return writePixels(args[1], args[2]) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    std::fprintf(stderr,
                 "usage: depthgauge-pictures [--check] RESOURCES-FOLDER\n"
                 "       depthgauge-pictures --pixels PNG-FILE PIXEL-FILE\n");
    return 2;
}
