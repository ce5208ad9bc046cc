// The application icon reads each size only when it is first asked for, and
// answers every question as an icon made the usual way from the same files:
// the same sizes, the same chosen size, the same pixels, in every look and at
// dense screens' ratios too.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryFile>
#include <QTest>

#include "window_fixture.h"
#include "window/icon_engine.h"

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

// A lazy engine given the files; the caller keeps a pointer to read its record.
QIcon lazyIcon(const QList<QString> &files, const QList<int> &sizes, LazyIconEngine **engine)
{
    auto *lazy = new LazyIconEngine;
    for (qsizetype i = 0; i < files.size(); ++i)
        lazy->addFile(files[i], QSize(sizes[i], sizes[i]), QIcon::Normal, QIcon::Off);
    if (engine)
        *engine = lazy;
    return QIcon(lazy);
}

QImage pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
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

class TestIconEngine : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQtIcon_data();
    void sameAsQtIcon();
    void unreadableFile();
    void readsOnlyWhatIsAsked_data();
    void readsOnlyWhatIsAsked();
    void copiesKeepTheirReads();
    void paintsAtDeviceRatio_data();
    void paintsAtDeviceRatio();
    void windowShowsTheIcon();
};

void TestIconEngine::sameAsQtIcon_data()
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

void TestIconEngine::sameAsQtIcon()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QIcon::Mode, mode);
    QIcon ours = applicationIcon();
    QIcon theirs = eagerIcon(applicationFiles(), applicationSizes());
    compareIcons(ours, theirs, size, ratio, mode);
    // A second question at another size, after the first has been read.
    compareIcons(ours, theirs, QSize(16, 16), 1.0, QIcon::Normal);
    compareIcons(ours, theirs, size, ratio, mode);
}

// As in Qt's engine, a missing file is left out at once; a file that starts
// as a PNG and breaks off is offered until it is asked for, then drops out,
// and the next best serves.
void TestIconEngine::unreadableFile()
{
    QTemporaryFile broken(QDir::tempPath() + QStringLiteral("/broken-XXXXXX.png"));
    QVERIFY(broken.open());
    QFile whole(applicationIconFile(40));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    broken.write(whole.read(60));
    broken.close();
    const QList<QString> files = {applicationIconFile(16), QStringLiteral(":/icons/missing.png"),
                                  broken.fileName(), applicationIconFile(48)};
    const QList<int> sizes = {16, 24, 32, 48};
    LazyIconEngine *engine = nullptr;
    QIcon ours = lazyIcon(files, sizes, &engine);
    QIcon theirs = eagerIcon(files, sizes);
    compareIcons(ours, theirs, QSize(32, 32), 1.0, QIcon::Normal);
    QCOMPARE(engine->decodedSizes(), QList<QSize>({QSize(48, 48)}));
    compareIcons(ours, theirs, QSize(24, 24), 1.0, QIcon::Normal);
}

void TestIconEngine::readsOnlyWhatIsAsked_data()
{
    QTest::addColumn<QList<QSize>>("asked");
    QTest::addColumn<QList<QSize>>("read");
    QTest::newRow("nothing asked, nothing read") << QList<QSize>() << QList<QSize>();
    QTest::newRow("a file's own size") << QList<QSize>({{32, 32}}) << QList<QSize>({{32, 32}});
    QTest::newRow("between two sizes: the larger")
            << QList<QSize>({{22, 22}}) << QList<QSize>({{24, 24}});
    QTest::newRow("above the largest: the largest")
            << QList<QSize>({{512, 512}}) << QList<QSize>({{256, 256}});
    QTest::newRow("below the smallest: the smallest")
            << QList<QSize>({{8, 8}}) << QList<QSize>({{16, 16}});
    QTest::newRow("a size asked twice is read once")
            << QList<QSize>({{16, 16}, {48, 48}, {16, 16}, {15, 15}})
            << QList<QSize>({{16, 16}, {48, 48}});
}

void TestIconEngine::readsOnlyWhatIsAsked()
{
    QFETCH(QList<QSize>, asked);
    QFETCH(QList<QSize>, read);
    LazyIconEngine *engine = nullptr;
    QIcon icon = lazyIcon(applicationFiles(), applicationSizes(), &engine);
    // Questions about sizes alone read nothing.
    QCOMPARE(icon.availableSizes().size(), qsizetype(std::size(kApplicationIconSizes)));
    QCOMPARE(icon.actualSize(QSize(30, 30)), QSize(30, 30));
    QVERIFY(!icon.isNull());
    QCOMPARE(engine->decodedSizes(), QList<QSize>());
    for (const QSize &size : asked)
        QVERIFY(!icon.pixmap(size, 1.0).isNull());
    QCOMPARE(engine->decodedSizes(), read);
}

// A copy of an icon that is changed gets an engine of its own; what the first
// had read is shown by both, and the original is left as it was.
void TestIconEngine::copiesKeepTheirReads()
{
    LazyIconEngine *engine = nullptr;
    QIcon icon = lazyIcon(applicationFiles(), applicationSizes(), &engine);
    const QImage small = pixels(icon.pixmap(QSize(16, 16), 1.0));
    QIcon copy = icon;
    QPixmap red(64, 64);
    red.fill(Qt::red);
    copy.addPixmap(red);
    QCOMPARE(pixels(copy.pixmap(QSize(16, 16), 1.0)), small);
    QCOMPARE(pixels(copy.pixmap(QSize(64, 64), 1.0)), pixels(red));
    QCOMPARE(icon.availableSizes().size(), qsizetype(std::size(kApplicationIconSizes)));
    QCOMPARE(engine->decodedSizes(), QList<QSize>({QSize(16, 16)}));
}

void TestIconEngine::paintsAtDeviceRatio_data()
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
void TestIconEngine::paintsAtDeviceRatio()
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
void TestIconEngine::windowShowsTheIcon()
{
    QApplication::setWindowIcon(applicationIcon());
    TfDepthgauge window;
    QIcon shown = window.windowIcon();
    QIcon theirs = eagerIcon(applicationFiles(), applicationSizes());
    for (int size : kApplicationIconSizes)
        compareIcons(shown, theirs, QSize(size, size), 1.0, QIcon::Normal);
    QApplication::setWindowIcon(QIcon());
}

QTEST_MAIN(TestIconEngine)
#include "test_icon_engine.moc"
