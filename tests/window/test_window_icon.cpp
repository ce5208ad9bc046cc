// SPDX-License-Identifier: MIT
// The application icon, made from the pixel files the build writes, answers
// every question as an icon made the usual way from the committed PNGs: the
// same sizes, the same chosen size, the same pixels, in every look and at
// dense screens' ratios too.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "window_fixture.h"
#include "platform/application_icon.h"

namespace {

// Qt's own engine, given the same files: every file is read at once.
QIcon eagerIcon(const QList<QString> &files, const QList<int> &sizes)
{
    QIcon icon;
    for (qsizetype i = 0; i < files.size(); ++i)
        icon.addFile(files[i], QSize(sizes[i], sizes[i]));
    return icon;
}

QList<QString> applicationFiles()
{
    QList<QString> files;
    for (int size : kApplicationIconSizes)
        files.append(applicationIconFile(size));
    return files;
}

QList<int> applicationSizes()
{
    return QList<int>(std::begin(kApplicationIconSizes), std::end(kApplicationIconSizes));
}

// Premultiplied, as both icons paint: straight colours made back from
// premultiplied ones are rounded by the processor's reciprocal in Qt 6.4.
QImage pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Every answer the two icons give about one requested size, in one look.
void compareIcons(QIcon &ours, QIcon &theirs, const QSize &size, qreal ratio, QIcon::Mode mode)
{
    QCOMPARE(ours.isNull(), theirs.isNull());
    QCOMPARE(ours.availableSizes(mode), theirs.availableSizes(mode));
    QCOMPARE(ours.actualSize(size, mode), theirs.actualSize(size, mode));
    const QPixmap a = ours.pixmap(size, ratio, mode);
    const QPixmap b = theirs.pixmap(size, ratio, mode);
    QCOMPARE(a.size(), b.size());
    QCOMPARE(a.devicePixelRatio(), b.devicePixelRatio());
    QCOMPARE(pixels(a), pixels(b));
}

} // namespace

Q_DECLARE_METATYPE(QIcon::Mode)

class TestWindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQtIcon_data();
    void sameAsQtIcon();
    void paintsAtDeviceRatio_data();
    void paintsAtDeviceRatio();
    void windowShowsTheIcon();
    void sizesOnThisPlatform();
};

void TestWindowIcon::sameAsQtIcon_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QIcon::Mode>("mode");
    // Each file's own size, sizes between two files, below the smallest and
    // above the largest, and a size that is not square.
    const QSize sizes[]
            = {{16, 16}, {20, 20}, {24, 24}, {32, 32}, {40, 40},   {48, 48},   {256, 256},
               {8, 8},   {22, 22}, {33, 33}, {64, 64}, {128, 128}, {300, 300}, {48, 20}};
    for (const QSize &size : sizes) {
        for (qreal ratio : {1.0, 1.25, 2.0}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                QTest::addRow("%dx%d at %.2f, mode %d", size.width(), size.height(), ratio,
                              int(mode))
                        << size << ratio << mode;
            }
        }
    }
}

void TestWindowIcon::sameAsQtIcon()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QIcon::Mode, mode);
    QIcon ours = applicationIcon();
    QIcon theirs = eagerIcon(applicationFiles(), applicationSizes());
    compareIcons(ours, theirs, size, ratio, mode);
}

void TestWindowIcon::paintsAtDeviceRatio_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("16 at 2: the 32-pixel image") << 16 << 2.0;
    QTest::newRow("24 at 2: the 48-pixel image") << 24 << 2.0;
    QTest::newRow("20 at 2: the 40-pixel image") << 20 << 2.0;
    QTest::newRow("16 at 1.25: the 20-pixel image") << 16 << 1.25;
    QTest::newRow("128 at 2: the 256-pixel image") << 128 << 2.0;
    QTest::newRow("32 at 1: the 32-pixel image") << 32 << 1.0;
}

// Painted on a dense device, the icon draws the image made for the device's
// pixels, one to one, not the image of the logical size scaled up.
void TestWindowIcon::paintsAtDeviceRatio()
{
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    const int device = qRound(size * ratio);
    QImage canvas(device, device, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    canvas.setDevicePixelRatio(ratio);
    const QIcon icon = applicationIcon();
    {
        QPainter painter(&canvas);
        icon.paint(&painter, QRect(0, 0, size, size));
    }
    canvas.setDevicePixelRatio(1.0);
    const QImage expected = QImage(applicationIconFile(device))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(canvas.size(), expected.size());
    QCOMPARE(canvas, expected);
}

// The window shows the application's icon, with all its sizes and pixels.
void TestWindowIcon::windowShowsTheIcon()
{
    QApplication::setWindowIcon(applicationIcon());
    TfDepthgauge window;
    QIcon shown = window.windowIcon();
    QIcon theirs = eagerIcon(applicationFiles(), applicationSizes());
    for (int size : kApplicationIconSizes)
        compareIcons(shown, theirs, QSize(size, size), 1.0, QIcon::Normal);
    QApplication::setWindowIcon(QIcon());
}

// The sizes the window's icon has: under X, where each is handed to the
// window manager as the window is made, up to the largest a frame or a
// taskbar draws, that one included; elsewhere all. (A test entry runs this
// on the X platform too.)
void TestWindowIcon::sizesOnThisPlatform()
{
    const bool x = QGuiApplication::platformName() == QLatin1String("xcb");
    QList<QSize> expected;
    for (int size : kApplicationIconSizes) {
        if (!x || size <= kLargestXWindowIconSize)
            expected.append(QSize(size, size));
    }
    QVERIFY(expected.contains(QSize(48, 48)));
    QIcon icon = applicationIcon();
    QCOMPARE(icon.availableSizes(), expected);
    QApplication::setWindowIcon(icon);
    TfDepthgauge window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowIcon().availableSizes(), expected);
    QCOMPARE(window.windowIcon().pixmap(48).size(), QSize(48, 48));
    QApplication::setWindowIcon(QIcon());
}

QTEST_MAIN(TestWindowIcon)
#include "test_window_icon.moc"
