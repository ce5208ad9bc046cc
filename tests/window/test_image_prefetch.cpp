// Reading ahead on a second thread: an image taken is the file's own, each is
// handed out once, and whatever was not read ahead (not asked for, unreadable,
// already taken, or dropped at the end) comes back null so the caller reads the
// file itself. The picture and the icon painted from what was read ahead are
// the same pixmaps as those read from the files.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "window_fixture.h"
#include "window/drawn_controls.h"
#include "window/icon_engine.h"
#include "window/image_prefetch.h"

namespace {

QImage premultiplied(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestImagePrefetch : public QObject
{
    Q_OBJECT

private slots:
    // One sequence: the reading ahead starts once per process.
    void readAheadOnce();
};

void TestImagePrefetch::readAheadOnce()
{
    const QString picture = Picture::fileFor(QStringLiteral("manometer"), 1);
    const QString dense = Picture::fileFor(QStringLiteral("container"), 2);
    const QString icon = applicationIconFile(48);
    const QString missing = QStringLiteral(":/pictures/no-such-picture.png");
    const QString later = applicationIconFile(16);
    ImagePrefetch::start({picture, missing, dense, icon, later});
    // A second start changes nothing: the first list stands.
    ImagePrefetch::start({applicationIconFile(24)});

    QCOMPARE(dense, QStringLiteral(":/pictures/container@2x.png"));
    const QImage denseImage = ImagePrefetch::take(dense);
    QVERIFY(!denseImage.isNull());
    QCOMPARE(denseImage, QImage(dense));
    QVERIFY(ImagePrefetch::take(dense).isNull());
    QVERIFY(ImagePrefetch::take(missing).isNull());
    QVERIFY(ImagePrefetch::take(applicationIconFile(24)).isNull());
    QVERIFY(ImagePrefetch::take(applicationIconFile(20)).isNull());

    // The picture and the icon take theirs when first painted, and paint what
    // a read of the file paints.
    QWidget window;
    auto *manometer = new Picture(&window);
    manometer->setPicture(QStringLiteral("manometer"));
    QCOMPARE(premultiplied(manometer->pixmapFor(1)), premultiplied(QPixmap(picture)));
    QVERIFY(ImagePrefetch::take(picture).isNull());

    const QIcon lazy = applicationIcon();
    QCOMPARE(premultiplied(lazy.pixmap(QSize(48, 48))), premultiplied(QPixmap(icon)));
    QVERIFY(ImagePrefetch::take(icon).isNull());

    // At the end, what nobody took is dropped.
    ImagePrefetch::finish();
    QVERIFY(ImagePrefetch::take(later).isNull());
}

QTEST_MAIN(TestImagePrefetch)
#include "test_image_prefetch.moc"
