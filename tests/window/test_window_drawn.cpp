// SPDX-License-Identifier: MIT
// The drawn controls: the rectangles of the drawing area and the two
// pictures, painted at the design density.
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

#include <cmath>

#include "window_fixture.h"
#include "look/layout_scale.h"

namespace {

// What the control itself paints, over nothing: no window background.
QImage painted(QWidget &control)
{
    QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill the pixels the control leaves
    // untouched would hold garbage instead of alpha 0.
    image.fill(Qt::transparent);
    // The empty flags replace the default ones, which would also draw the window background and
    // the child widgets. The widget need not be shown for render() to work.
    control.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Brings an image to one common form before a comparison. QCOMPARE on two images also checks
// format and device pixel ratio, and Qt gives an image loaded from an @2x file a ratio of 2, so
// equal pixels alone would not be enough.
QImage premultiplied(const QImage &image)
{
    QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    converted.setDevicePixelRatio(1);
    return converted;
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. A pair
// must therefore be renamed together, and the column names and types must match the QFETCH lines.
class TestWindowDrawn : public QObject
{
    Q_OBJECT

private slots:
    void shapePainting_data();
    void shapePainting();
    void outlinesAtFractionalRatios_data();
    void outlinesAtFractionalRatios();
    void windowShapes_data();
    void windowShapes();
    void pictures_data();
    void pictures();
    void scaledPictures_data();
    void scaledPictures();
    void scaledPictureResizedBackAndForth_data();
    void scaledPictureResizedBackAndForth();
};

void TestWindowDrawn::shapePainting_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("outline");
    QTest::newRow("fill inside a one-pixel outline")
            << QSize(7, 5) << QColor(Qt::red) << QColor(Qt::blue);
    QTest::newRow("level bar: one colour")
            << QSize(10, 63) << QColor(255, 0, 255) << QColor(255, 0, 255);
    // With a width of 2, x is either 0 or width - 1, so no pixel is left for the white fill. The
    // next row does the same with a height of 1, where the only row is both top and bottom.
    QTest::newRow("two pixels wide: all outline")
            << QSize(2, 200) << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("one pixel high: all outline")
            << QSize(13, 1) << QColor(Qt::white) << QColor(Qt::black);
}

// Paints a shape that has no parent and was never shown, then checks each pixel: the outermost
// ring must have the outline colour and the rest the fill. The first wrong pixel ends the row with
// its place and both colours.
void TestWindowDrawn::shapePainting()
{
    QFETCH(QSize, size);
    QFETCH(QColor, fill);
    QFETCH(QColor, outline);
    Shape shape;
    shape.resize(size);
    shape.setFillColor(fill);
    shape.setOutlineColor(outline);
    const QImage image = painted(shape);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == size.width() - 1 || y == size.height() - 1;
            const QColor expected = edge ? outline : fill;
            if (image.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(image.pixelColor(x, y).name(), expected.name())));
        }
    }
}

void TestWindowDrawn::outlinesAtFractionalRatios_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("geometry");
    // The top edge falls between device pixels here: 55 * 1.25 = 68.75. The other edges are whole:
    // left 20, right 845, bottom 1050.
    QTest::newRow("drawing area at 125 %") << 1.25 << QRect(16, 55, 660, 785);
    QTest::newRow("drawing area at 150 %") << 1.5 << QRect(16, 55, 660, 785);
    QTest::newRow("drawing area at 175 %") << 1.75 << QRect(16, 55, 660, 785);
    // Left and top both fall between pixels, at 3.75 and 8.75, while right and bottom land on 15.
    QTest::newRow("small box at 125 %, odd place") << 1.25 << QRect(3, 7, 9, 5);
}

// A shape whose edges fall between device pixels still shows its outline on
// all four sides, one device pixel or more, with the fill inside.
void TestWindowDrawn::outlinesAtFractionalRatios()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, geometry);
    QWidget parent;
    // right() is x + width - 1, so this leaves 19 layout pixels beyond the shape on the right and
    // bottom, room for the walks to start outside it.
    parent.resize(geometry.right() + 20, geometry.bottom() + 20);
    auto *shape = new Shape(&parent);
    shape->setGeometry(geometry);
    shape->setFillColor(Qt::white);
    shape->setOutlineColor(Qt::black);
    QImage image((QSizeF(parent.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Grey is neither the fill nor the outline, so the walks can tell the surroundings from the
    // shape. Drawing only the children below keeps the parent's background from covering it.
    image.fill(Qt::gray);
    parent.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Maps a layout point to the device pixel containing it: 346 at 125 % is 432.5, so pixel 432.
    const auto at = [&](double x, double y) {
        return image.pixelColor(int(std::floor(x * ratio)), int(std::floor(y * ratio)));
    };
    const double midX = geometry.x() + geometry.width() / 2.0;
    const double midY = geometry.y() + geometry.height() / 2.0;
    struct Walk
    {
        const char *side;
        QPoint from, step;
    };
    // Each walk starts two device pixels outside its side and steps inwards along the middle of
    // the shape. For the drawing area at 125 % the top walk starts at row 68 - 2 = 66, and the
    // bottom one at 1050 + 2 = 1052, going up.
    const Walk walks[] = {
            {"top", {int(midX * ratio), int(geometry.y() * ratio) - 2}, {0, 1}},
            {"bottom", {int(midX * ratio), int((geometry.bottom() + 1) * ratio) + 2}, {0, -1}},
            {"left", {int(geometry.x() * ratio) - 2, int(midY * ratio)}, {1, 0}},
            {"right", {int((geometry.right() + 1) * ratio) + 2, int(midY * ratio)}, {-1, 0}},
    };
    for (const Walk &walk : walks) {
        // From the grey outside to the white inside, through black.
        QString seen;
        for (QPoint p = walk.from; image.rect().contains(p); p += walk.step) {
            const QColor c = image.pixelColor(p);
            // The comparison is exact, so grey and blended pixels alike become a dot.
            seen += c == Qt::black ? 'B' : c == Qt::white ? 'W' : '.';
            if (c == Qt::white)
                break;
        }
        // A good side reads like "..BW". A blended pixel between outline and fill breaks the "BW"
        // pair, a missing outline leaves no B, and a walk that leaves the image without meeting
        // white has no W, so each of these fails.
        QVERIFY2(seen.contains(QStringLiteral("BW")) && !seen.startsWith('W'),
                 qPrintable(QStringLiteral("%1: %2").arg(walk.side, seen)));
    }
    QCOMPARE(at(midX, midY), QColor(Qt::white));
}

void TestWindowDrawn::windowShapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("outline");
    QTest::newRow("white drawing area, black outline")
            << "Shape1" << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("black depth scale") << "Shape2" << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("fuchsia down bar") << "shDown" << QColor(255, 0, 255) << QColor(255, 0, 255);
    QTest::newRow("blue up bar") << "shUp" << QColor(0, 0, 255) << QColor(0, 0, 255);
}

// Finds the shapes by object name in the real window and checks only their colours; how a shape
// paints them is covered by shapePainting().
void TestWindowDrawn::windowShapes()
{
    QFETCH(QString, name);
    QFETCH(QColor, fill);
    QFETCH(QColor, outline);
    sim::SimulationWindow s;
    TfDepthgauge &window = s.w;
    auto *shape = window.findChild<Shape *>(name);
    QVERIFY(shape);
    QCOMPARE(shape->fillColor(), fill);
    QCOMPARE(shape->outlineColor(), outline);
}

void TestWindowDrawn::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("container, opaque") << "imContainer"
                                       << "container";
    QTest::newRow("manometer, with alpha") << "imManometer"
                                           << "manometer";
}

void TestWindowDrawn::pictures()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    sim::SimulationWindow s;
    TfDepthgauge &window = s.w;
    auto *picture = window.findChild<Picture *>(name);
    QVERIFY(picture);
    QCOMPARE(picture->picture(), file);
    const QString plain = QStringLiteral(":/pictures/%1.png").arg(file);
    const QString dense = QStringLiteral(":/pictures/%1@2x.png").arg(file);
    QVERIFY2(QFile::exists(plain), qPrintable(plain));
    QVERIFY2(QFile::exists(dense), qPrintable(dense));

    // Drawn at its own size from the corner, unscaled: exactly the file.
    QCOMPARE(QImage(plain).size(), picture->size());
    QCOMPARE(premultiplied(painted(*picture)), premultiplied(QImage(plain)));

    // A dense screen gets the file of twice the pixels, at the same layout size.
    for (qreal ratio : {1.25, 2.0, 3.0}) {
        // Every ratio in the list gets the same file: 1.25 does not fall back to the plain one,
        // and 3.0 still gets an image of ratio 2, whose pixel size halved is the layout size.
        const QImage image = picture->imageFor(ratio);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.deviceIndependentSize().toSize(), picture->size());
        QCOMPARE(premultiplied(image), premultiplied(QImage(dense)));
    }
    QCOMPARE(picture->imageFor(1).devicePixelRatio(), 1.0);
}

void TestWindowDrawn::scaledPictures_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<double>("factor");
    // True where ratio times factor, the device pixels per design pixel, exceeds 1. The row at
    // exactly 1 (1.25 * 0.8) holds the boundary on the plain side.
    QTest::addColumn<bool>("dense");
    // Factors and ratios whose device sizes come out whole, so the picture
    // lands on device pixels one to one.
    QTest::newRow("0.8 on a plain screen: the plain file, smaller") << 1.0 << 0.8 << false;
    QTest::newRow("0.8 at 200 %: 1.6 device pixels each, the dense file") << 2.0 << 0.8 << true;
    QTest::newRow("0.8 at 125 %: 1 each, the plain file") << 1.25 << 0.8 << false;
    QTest::newRow("0.96 at 125 %: 1.2 each, the dense file") << 1.25 << 0.96 << true;
    QTest::newRow("0.6 at 160 %: 0.96 each, the plain file") << 1.6 << 0.6 << false;
    QTest::newRow("design size at 120 %: the dense file") << 1.2 << 1.0 << true;
}

// A window drawn smaller to fit its screen paints the picture smoothly over
// the whole control, from the file with at least the device's pixels.
void TestWindowDrawn::scaledPictures()
{
    QFETCH(qreal, ratio);
    QFETCH(double, factor);
    QFETCH(bool, dense);
    QWidget window;
    LayoutScale::setFactor(&window, factor);
    auto *picture = new Picture(&window);
    picture->setPicture(QStringLiteral("manometer"));
    picture->setTransparent(true);
    LayoutScale(factor).place(picture, QRect(0, 0, 375, 500));
    window.resize(picture->size());
    // The buffer has device pixels: at factor 0.8 and ratio 2 the 375 x 500 picture is 300 x 400
    // in layout and 600 x 800 here.
    QImage image((QSizeF(picture->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    picture->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    image.setDevicePixelRatio(1);

    // Scales a file to the painted image's pixel size, so that the two can be compared pixel by
    // pixel.
    const auto scaledFile = [&](const QString &name) {
        return premultiplied(QImage(name))
                .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // The mean over all pixels of the summed absolute differences in alpha, red and green. The
    // other image must have the same size, as the loops run over this one's.
    const auto difference = [&](const QImage &other) {
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += std::abs(qAlpha(image.pixel(x, y)) - qAlpha(other.pixel(x, y)))
                        + std::abs(qRed(image.pixel(x, y)) - qRed(other.pixel(x, y)))
                        + std::abs(qGreen(image.pixel(x, y)) - qGreen(other.pixel(x, y)));
        return sum / (image.width() * image.height());
    };
    const double plain = difference(scaledFile(QStringLiteral(":/pictures/manometer.png")));
    const double twice = difference(scaledFile(QStringLiteral(":/pictures/manometer@2x.png")));
    // The file used is inferred from the result: the painted picture must be closer to the scaled
    // copy of the expected file than to that of the other.
    QVERIFY2(dense ? twice < plain : plain < twice,
             qPrintable(QStringLiteral("off the plain file by %1, the dense one by %2")
                                .arg(plain)
                                .arg(twice)));
    // Smooth, and over the whole control: close to the file scaled smoothly,
    // and the probe reaches the last row.
    QVERIFY(std::min(plain, twice) < 0.5);
    // Column 80 of the design width of 375, mapped to this image: 128 when it is 600 wide.
    // Multiplying before dividing keeps the integer arithmetic from giving 0.
    QVERIFY(qAlpha(image.pixel(image.width() * 80 / 375, image.height() - 1)) == 255);
}

void TestWindowDrawn::scaledPictureResizedBackAndForth_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("plain screen") << 1.0;
    QTest::newRow("125 %") << 1.25;
}

// The manometer, lowered a layout pixel at a time in a window drawn smaller,
// takes one of two heights as its mapped edges round. At every size it paints
// what a picture first painted at that size paints: a scaled copy kept from an
// earlier size is never shown at another.
void TestWindowDrawn::scaledPictureResizedBackAndForth()
{
    QFETCH(qreal, ratio);
    // About 0.8314. The .0 matters, since integer division would give 0. The design height of 500
    // becomes 415.68, so the rounded edges lie 415 or 416 apart depending on where the top falls.
    constexpr double kFactor = 705.0 / 848;
    const auto paintedAt = [ratio](Picture &picture) {
        QImage image((QSizeF(picture.size()) * ratio).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        picture.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    const auto makePicture = [](QWidget &window) {
        LayoutScale::setFactor(&window, kFactor);
        auto *picture = new Picture(&window);
        picture->setPicture(QStringLiteral("manometer"));
        picture->setTransparent(true);
        return picture;
    };
    QWidget window;
    // This one picture lives through the whole loop, so anything it keeps from one size is still
    // there at the next.
    Picture *moving = makePicture(window);
    QSet<int> heights;
    for (int top = 72; top < 80; ++top) {
        // Only the top changes. The left edge and the width stay fixed, so the height is what
        // varies between steps.
        LayoutScale(kFactor).place(moving, QRect(120, top, 375, 500));
        heights.insert(moving->height());
        // A new window and picture in each round have no earlier size behind them, which makes
        // them the reference.
        QWidget freshWindow;
        Picture *fresh = makePicture(freshWindow);
        // Takes over the size the moving picture ended up with instead of mapping the rectangle
        // again, so both images have equal dimensions. The position plays no part in what render()
        // paints here.
        fresh->resize(moving->size());
        QCOMPARE(paintedAt(*moving), paintedAt(*fresh));
    }
    // Proves that the loop really passed through both heights. With a single height the
    // comparisons above would hold without testing a resize.
    QCOMPARE(heights.size(), 2);
}

QTEST_MAIN(TestWindowDrawn)
#include "test_window_drawn.moc"
