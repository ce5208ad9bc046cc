// SPDX-License-Identifier: MIT
// The two pictures of the window, as committed and as compiled in: their
// sizes and formats, the pixels the depth formula and the level bars rely on,
// the transparency around the manometer, and the 2x files being the same
// drawing at twice the density.
#include <QFile>
#include <QImage>
#include <QList>
#include <QRect>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "resource_files.h"

namespace {

// The drawing's flat colours, matched within a few levels. kSurface and kBoard are both yellow and
// differ in blue alone, 125 against 0, far more than kExact allows, so one cannot pass for the
// other.
const QColor kAir(255, 255, 255);
const QColor kSurface(255, 255, 125);
const QColor kLiquid(0, 0, 254);
const QColor kWall(0, 0, 0);
const QColor kBoard(255, 255, 0);
const QColor kGas(255, 0, 255);
const QColor kProbe(254, 0, 0);
const QColor kProbeOutline(131, 35, 0);
// An expected alpha of 0 makes looksLike() test alpha alone, so the black given here is not
// compared.
const QColor kClear(0, 0, 0, 0);
// "Dark": every channel at most 100, fully opaque.
const QColor kDark(50, 50, 50);
// With kDark this accepts channels from 0 to 100. looksLike() applies it to alpha too, so alpha
// may go down to 205. Rows that give 60 instead accept channels up to 110.
constexpr int kDarkTolerance = 50;
constexpr int kExact = 3;

// One sample point of a picture. keyPixel_data() turns each into two test rows, one for each
// density, so a new entry in the table below needs no other change.
struct KeyPixel
{
    // Names the test row, with the scale appended, as in "floor, 2x"; a distinct name keeps a
    // failure traceable to its entry.
    const char *name;
    const char *picture; // container or manometer
    int x;
    int y;
    QColor colour;
    int tolerance;
};

// Picture coordinates at 1x; the 2x file must show the same at the doubled
// coordinates, on all four of its pixels.
const KeyPixel kKeyPixels[] = {
        // The container: walls, air, the surface line, the liquid and the floor.
        {"air", "container", 300, 30, kAir, kExact},
        {"air at the left wall", "container", 22, 30, kAir, kExact},
        {"air at the right wall", "container", 525, 30, kAir, kExact},
        {"air just above the surface", "container", 300, 71, kAir, kExact},
        {"surface row 72", "container", 300, 72, kSurface, kExact},
        {"surface row 73", "container", 300, 73, kSurface, kExact},
        {"surface row 72 at the left wall", "container", 22, 72, kSurface, kExact},
        {"surface row 73 at the right wall", "container", 525, 73, kSurface, kExact},
        {"liquid surface row 76", "container", 300, 76, kLiquid, kExact},
        {"liquid row 76 at the left wall", "container", 22, 76, kLiquid, kExact},
        {"liquid row 76 at the right wall", "container", 525, 76, kLiquid, kExact},
        {"liquid floor row 276", "container", 300, 276, kLiquid, kExact},
        {"liquid row 276 at the left wall", "container", 22, 276, kLiquid, kExact},
        {"liquid row 276 at the right wall", "container", 525, 276, kLiquid, kExact},
        {"liquid where the probe enters", "container", 86, 77, kLiquid, kExact},
        {"liquid round the lowered probe", "container", 166, 180, kLiquid, kExact},
        {"liquid where the probe reaches the floor", "container", 247, 276, kLiquid, kExact},
        {"left wall at the rim", "container", 0, 0, kWall, kExact},
        {"left wall", "container", 19, 150, kWall, kExact},
        {"left wall's soft edge", "container", 20, 150, kDark, kDarkTolerance},
        {"right wall at the rim", "container", 549, 0, kWall, kExact},
        {"right wall", "container", 528, 150, kWall, kExact},
        {"right wall's soft edge", "container", 527, 150, kDark, kDarkTolerance},
        {"floor's first row", "container", 300, 278, kDark, kDarkTolerance},
        {"floor", "container", 300, 279, kWall, kExact},
        {"floor's last row", "container", 300, 299, kWall, kExact},

        // The scale board and its outline.
        {"board", "manometer", 240, 10, kBoard, kExact},
        {"board's lower right", "manometer", 370, 280, kBoard, kExact},
        {"board between the arms", "manometer", 285, 100, kBoard, kExact},
        {"board's left edge", "manometer", 233, 150, kDark, kDarkTolerance},
        {"board's right edge", "manometer", 374, 150, kDark, kDarkTolerance},
        {"board's top edge", "manometer", 300, 0, kDark, kDarkTolerance},
        {"board's bottom edge", "manometer", 300, 283, kDark, kDarkTolerance},
        // The arms: walls and bores.
        {"left arm's outer wall", "manometer", 250, 100, kDark, 60},
        {"left arm's inner wall", "manometer", 267, 100, kDark, 60},
        {"right arm's inner wall", "manometer", 302, 100, kDark, 60},
        {"right arm's outer wall", "manometer", 318, 100, kDark, 60},
        {"first liquid row, left bore", "manometer", 259, 142, kLiquid, kExact},
        {"first liquid row, left bore's left pixel", "manometer", 253, 142, kLiquid, kExact},
        {"first liquid row, left bore's right pixel", "manometer", 264, 142, kLiquid, kExact},
        {"first liquid row, right bore", "manometer", 310, 142, kLiquid, kExact},
        {"first liquid row, right bore's left pixel", "manometer", 304, 142, kLiquid, kExact},
        {"first liquid row, right bore's right pixel", "manometer", 315, 142, kLiquid, kExact},
        {"left arm straight where the longest bar ends", "manometer", 259, 223, kLiquid, kExact},
        {"bend's lowest liquid row", "manometer", 284, 247, kLiquid, 8},
        {"bend's outer wall", "manometer", 284, 250, kDark, 60},
        {"board below the bend", "manometer", 284, 255, kBoard, kExact},
        // The zero line and the levels either side of it.
        {"zero line's top row, left bore", "manometer", 259, 138, kDark, kDarkTolerance},
        {"zero line's bottom row, left bore", "manometer", 259, 141, kDark, kDarkTolerance},
        {"zero line's top row, right bore", "manometer", 310, 138, kDark, kDarkTolerance},
        {"zero line's bottom row, right bore", "manometer", 310, 141, kDark, kDarkTolerance},
        {"zero line's left end", "manometer", 238, 139, kDark, kDarkTolerance},
        {"zero line's right end", "manometer", 368, 140, kDark, kDarkTolerance},
        {"board left of the zero line", "manometer", 237, 139, kBoard, kExact},
        {"board right of the zero line", "manometer", 369, 140, kBoard, kExact},
        {"board above the zero line", "manometer", 360, 137, kBoard, kExact},
        {"board below the zero line", "manometer", 360, 142, kBoard, kExact},
        {"right bore above the zero line", "manometer", 310, 137, kBoard, kExact},
        {"right bore's left pixel above the zero line", "manometer", 304, 137, kBoard, kExact},
        {"right bore's right pixel above the zero line", "manometer", 315, 137, kBoard, kExact},
        {"right bore at its open end", "manometer", 310, 38, kBoard, kExact},
        {"right arm's wall at its open end", "manometer", 302, 38, kDark, 60},
        {"board above the right arm's open end", "manometer", 302, 37, kBoard, kExact},
        // Gas in the left arm and in the connecting tube.
        {"gas in the left bore's core", "manometer", 259, 100, kGas, kExact},
        {"gas core's left column", "manometer", 255, 120, kGas, kExact},
        {"gas core's right column", "manometer", 262, 120, kGas, kExact},
        {"gas's last row", "manometer", 259, 135, kGas, kExact},
        {"gas over the board's edge", "manometer", 230, 39, kGas, kExact},
        {"gas in the tube's long run", "manometer", 208, 300, kGas, kExact},
        {"tube's long run, core's left column", "manometer", 204, 300, kGas, kExact},
        {"tube's long run, core's right column", "manometer", 211, 300, kGas, kExact},
        {"tube's long run, left wall", "manometer", 200, 300, kDark, 60},
        {"tube's long run, right wall", "manometer", 215, 300, kDark, 60},
        {"gas in the run into the probe, row 456", "manometer", 180, 456, kGas, kExact},
        {"gas in the run into the probe, row 463", "manometer", 180, 463, kGas, kExact},
        {"run into the probe, upper wall", "manometer", 180, 451, kDark, 60},
        {"run into the probe, lower wall", "manometer", 180, 468, kDark, 60},
        // The probe.
        {"probe's red", "manometer", 80, 460, kProbe, kExact},
        {"probe's red, upper left", "manometer", 6, 424, kProbe, kExact},
        {"probe's red, upper right", "manometer", 154, 424, kProbe, kExact},
        {"probe's red, lower left", "manometer", 6, 495, kProbe, kExact},
        {"probe's red, lower right", "manometer", 154, 495, kProbe, kExact},
        {"probe's outline, left", "manometer", 3, 460, kProbeOutline, kExact},
        {"probe's outline, right", "manometer", 158, 460, kProbeOutline, kExact},
        {"probe's outline, top", "manometer", 80, 420, kProbeOutline, kExact},
        {"probe's outline, bottom", "manometer", 80, 497, kProbeOutline, kExact},
        // Transparent all round the drawing.
        {"clear, top left corner", "manometer", 0, 0, kClear, 0},
        {"clear, left of the board", "manometer", 232, 0, kClear, 0},
        {"clear, above the tube's bend", "manometer", 230, 26, kClear, 0},
        {"clear, left of the tube", "manometer", 180, 100, kClear, 0},
        {"clear, left of the tube's long run", "manometer", 196, 300, kClear, 0},
        {"clear, right of the tube's long run", "manometer", 219, 300, kClear, 0},
        {"clear, below the board", "manometer", 374, 284, kClear, 0},
        {"clear, right of the tube's long run, lower", "manometer", 230, 400, kClear, 0},
        {"clear, middle left", "manometer", 100, 300, kClear, 0},
        {"clear, above the probe", "manometer", 80, 416, kClear, 0},
        {"clear, above the run into the probe", "manometer", 180, 447, kClear, 0},
        {"clear, below the run into the probe", "manometer", 180, 472, kClear, 0},
        {"clear, right of the probe", "manometer", 163, 430, kClear, 0},
        {"clear, bottom row right of the probe", "manometer", 300, 499, kClear, 0},
        {"clear, bottom right corner", "manometer", 374, 499, kClear, 0},
};

// The probe's lower edge is the picture's bottom row, the measuring point.
constexpr int kProbeLeft = 0;
// The last column of the probe, not one past it, in 1x pixels like the constants beside it. It
// matches the probe's rectangle in kManometerObjects, and the two have to change together.
constexpr int kProbeRight = 161;
// The first row the probe may touch at its middle column: the row above must be clear, and from
// the row below on the column must be solid.
constexpr int kProbeTop = 417;

// Where anything may be drawn on the manometer picture; every other pixel
// must be fully transparent so the container shows through.
const QRect kManometerObjects[] = {
        QRect(QPoint(233, 0), QPoint(374, 283)),   // scale board with the U-tube
        QRect(QPoint(0, 417), QPoint(161, 499)),   // probe
        QRect(QPoint(196, 27), QPoint(232, 471)),  // tube's long run and its bend
        QRect(QPoint(160, 440), QPoint(195, 471)), // tube's run into the probe
};

// Loads one committed picture, null when the file is missing. ARGB32 gives both pictures one
// format, so an opaque container pixel reads with alpha 255 and the same checks work on either.
QImage picture(const QString &name, int scale)
{
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    return QImage(sourceFile(QStringLiteral("resources/pictures/%1%2.png").arg(name, suffix)))
            .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The tests complete each other: format() checks the files as they load, keyPixel() samples
// points, probeLowerEdge() and clearOutsideObjects() scan the manometer's bottom row and its whole
// area, sameDrawingAtDoubleDensity() ties the 2x files to the 1x ones, and compiledIn() carries
// the results over to the program's copies.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(haveSourceTree(), qPrintable(sourceFile(QString()) + " holds no source tree"));
    }

    void format_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("alpha");
        // The 2x sizes are exact doubles, which sameDrawingAtDoubleDensity() relies on when it
        // pairs pixels. The container is opaque; the manometer lies over it and needs alpha.
        QTest::newRow("container") << "container.png" << QSize(550, 300) << false;
        QTest::newRow("container 2x") << "container@2x.png" << QSize(1100, 600) << false;
        QTest::newRow("manometer") << "manometer.png" << QSize(375, 500) << true;
        QTest::newRow("manometer 2x") << "manometer@2x.png" << QSize(750, 1000) << true;
    }

    // Size, an alpha channel only where the picture needs one, 8 bits a
    // channel (a 16-bit file would load in a 64-bit format).
    void format()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(bool, alpha);
        // Loaded directly, not through picture(), whose conversion to ARGB32 would hide the format
        // and give the container an alpha channel.
        const QImage image(sourceFile(QStringLiteral("resources/pictures/") + file));
        QVERIFY2(!image.isNull(), qPrintable(file + QStringLiteral(" is missing or unreadable")));
        QCOMPARE(image.size(), size);
        QCOMPARE(image.hasAlphaChannel(), alpha);
        // These are the formats Qt gives an 8-bit true-colour PNG with and without alpha. A
        // palette or greyscale file would load in another one and fail here as well.
        QVERIFY(image.format() == (alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32));
    }

    void keyPixel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("tolerance");
        // Each table entry is checked at both densities. x and y go into the row unscaled, and
        // keyPixel() multiplies them.
        for (int scale : {1, 2}) {
            for (const KeyPixel &k : kKeyPixels) {
                QTest::addRow("%s, %dx", k.name, scale) << QString::fromLatin1(k.picture) << scale
                                                        << k.x << k.y << k.colour << k.tolerance;
            }
        }
    }

    void keyPixel()
    {
        QFETCH(QString, name);
        QFETCH(int, scale);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QColor, colour);
        QFETCH(int, tolerance);
        const QImage image = picture(name, scale);
        QVERIFY(!image.isNull());
        // One 1x pixel covers scale by scale pixels of the file. For (300, 72) at 2x that is x 600
        // to 601 and y 144 to 145, and all four must match, so half of a block cannot be wrong
        // unnoticed.
        for (int dy = 0; dy < scale; ++dy) {
            for (int dx = 0; dx < scale; ++dx) {
                const QRgb pixel = image.pixel(x * scale + dx, y * scale + dy);
                QVERIFY2(looksLike(pixel, colour, tolerance),
                         qPrintable(QStringLiteral("pixel (%1, %2) is %3")
                                            .arg(x * scale + dx)
                                            .arg(y * scale + dy)
                                            .arg(describe(pixel))));
            }
        }
    }

    void probeLowerEdge_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
    }

    // The bottom row is opaque exactly across the probe, and the probe's
    // column is opaque from its top down to that row: the probe's lower edge
    // is the picture's lower edge, so Top + 500 is the measuring point.
    void probeLowerEdge()
    {
        QFETCH(int, scale);
        const QImage image = picture(QStringLiteral("manometer"), scale);
        const int bottom = image.height() - 1;
        for (int x = 0; x < image.width(); ++x) {
            // The probe's corners are rounded; the rest of its width is solid.
            const bool underProbe = x >= (kProbeLeft + 3) * scale && x < (kProbeRight - 2) * scale;
            // Clear from x 163 at 1x and from 325 at 2x; the few columns between the two ranges
            // may hold the rounded corner and are not judged. Nothing is asked left of the probe,
            // which starts at column 0.
            const bool beside = x > (kProbeRight + 1) * scale;
            const int alpha = qAlpha(image.pixel(x, bottom));
            if (underProbe)
                QVERIFY2(alpha == 255,
                         qPrintable(QStringLiteral("x %1 alpha %2").arg(x).arg(alpha)));
            if (beside)
                QVERIFY2(alpha == 0, qPrintable(QStringLiteral("x %1 alpha %2").arg(x).arg(alpha)));
        }
        // Halved before scaling: 161 / 2 is 80, so column 80 at 1x and 160 at 2x, well away from
        // the rounded corners.
        const int middle = (kProbeLeft + kProbeRight) / 2 * scale;
        // Starts one 1x row below the top, at row 418 or 836, so the edge row itself may be partly
        // transparent.
        for (int y = (kProbeTop + 1) * scale; y <= bottom; ++y)
            QCOMPARE(qAlpha(image.pixel(middle, y)), 255);
        // Row 416 at 1x, 833 at 2x. With the loop above this fixes the probe's top to within one
        // 1x row.
        QCOMPARE(qAlpha(image.pixel(middle, kProbeTop * scale - 1)), 0);
    }

    void clearOutsideObjects_data() { probeLowerEdge_data(); }

    void clearOutsideObjects()
    {
        QFETCH(int, scale);
        const QImage image = picture(QStringLiteral("manometer"), scale);
        int stray = 0;
        QPoint first;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Integer division brings a 2x pixel back to its 1x pixel, so (465, 60) and (464,
                // 61) both become (232, 30) and one set of rectangles serves both files.
                const QPoint at(x / scale, y / scale);
                // A QRect built from two points includes both of them, so the last rows and
                // columns in the table count as inside. A pixel needs just one rectangle;
                // overlaps, as between the probe and the tube's run into it, do no harm.
                const bool inside
                        = std::any_of(std::begin(kManometerObjects), std::end(kManometerObjects),
                                      [&](const QRect &r) { return r.contains(at); });
                // The order matters: stray++ runs only for a drawn pixel outside the rectangles,
                // and it gives 0 just for the first, whose place is kept while the rest are only
                // counted.
                if (!inside && qAlpha(image.pixel(x, y)) != 0 && stray++ == 0)
                    first = QPoint(x, y);
            }
        }
        QVERIFY2(stray == 0,
                 qPrintable(QStringLiteral(
                                    "%1 pixels drawn outside the objects, the first at (%2, %3)")
                                    .arg(stray)
                                    .arg(first.x())
                                    .arg(first.y())));
    }

    void sameDrawingAtDoubleDensity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("container") << "container";
        QTest::newRow("manometer") << "manometer";
    }

    // Each 2x2 block of the 2x file, averaged, shows what the 1x pixel shows;
    // only anti-aliased edges may differ, and only a little.
    void sameDrawingAtDoubleDensity()
    {
        QFETCH(QString, name);
        // Averaging needs premultiplied colours, so that a pixel weighs by its alpha and the
        // hidden colour of a clear pixel adds nothing. Two opaque pixels of red 200 beside two
        // clear ones give red 100 and alpha 128. pixel() returns the stored premultiplied values
        // for this format.
        const QImage one = picture(name, 1).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage two = picture(name, 2).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Must hold before the loops, which read up to column 2 * x + 1 and row 2 * y + 1 of the
        // larger image.
        QCOMPARE(two.size(), one.size() * 2);
        int worst = 0;
        qint64 total = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                const QRgb p = one.pixel(x, y);
                const QRgb block[] = {two.pixel(2 * x, 2 * y), two.pixel(2 * x + 1, 2 * y),
                                      two.pixel(2 * x, 2 * y + 1), two.pixel(2 * x + 1, 2 * y + 1)};
                const auto mean = [&](int (*channel)(QRgb)) {
                    int sum = 0;
                    for (QRgb q : block)
                        sum += channel(q);
                    // Adding 2 rounds to the nearest level: a sum of 402 gives 101, where plain
                    // division would give 100.
                    return (sum + 2) / 4;
                };
                // A pixel counts once, with its worst channel, so a shift in one colour is not
                // thinned out by the three that agree.
                const int diff = std::max(
                        {std::abs(mean(qRed) - qRed(p)), std::abs(mean(qGreen) - qGreen(p)),
                         std::abs(mean(qBlue) - qBlue(p)), std::abs(mean(qAlpha) - qAlpha(p))});
                worst = std::max(worst, diff);
                total += diff;
            }
        }
        // For the container's 165000 pixels the limit below allows a total just under 82500. If
        // both files were missing, the empty sizes would match, but 0.0 / 0 is not a number and
        // fails the comparison.
        const double average = double(total) / (one.width() * one.height());
        QVERIFY2(average < 0.5, qPrintable(QStringLiteral("average difference %1").arg(average)));
        // The average can hide a few badly wrong pixels among many good ones, so the worst one has
        // a limit of its own.
        QVERIFY2(worst <= 64, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
    }

    void compiledIn_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file :
             {"container.png", "container@2x.png", "manometer.png", "manometer@2x.png"}) {
            QTest::newRow(file) << QString::fromLatin1(file);
        }
    }

    // The program shows the committed pictures, under the names the window
    // loads them by.
    void compiledIn()
    {
        QFETCH(QString, file);
        const QImage compiled(QStringLiteral(":/pictures/") + file);
        // Has to come before the comparison: two null images are equal, so a file missing from
        // both places would pass.
        QVERIFY2(!compiled.isNull(),
                 qPrintable(file + QStringLiteral(" is not among the program's resources")));
        const QImage committed(sourceFile(QStringLiteral("resources/pictures/") + file));
        // Both sides go to one format, because QImage's comparison also takes the format into
        // account and only the pixels matter here.
        QCOMPARE(compiled.convertToFormat(QImage::Format_ARGB32),
                 committed.convertToFormat(QImage::Format_ARGB32));
    }
};

// Runs without a GUI application; QImage needs no display.
QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
