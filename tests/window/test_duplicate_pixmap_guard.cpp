// SPDX-License-Identifier: MIT
// The window's style draws what it drew before with the palette and icons it
// drew it with, so Qt's pixmap cache finds the picture again instead of
// keeping one more copy of it for each repaint of a menu and each message box;
// and it draws every pixel as the style it is made from.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QSet>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "look/duplicate_pixmap_guard.h"

namespace {

// Fusion, or the style of the row, noting the palette each arrow reaches it
// with: Fusion keys the arrow's cached picture by that palette's cache key.
class ArrowWatch : public QProxyStyle
{
public:
    explicit ArrowWatch(const QString &name) : QProxyStyle(QStyleFactory::create(name)) { }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override
    {
        if (element == PE_IndicatorArrowRight || element == PE_IndicatorArrowLeft)
            keys << option->palette.cacheKey();
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    mutable QList<qint64> keys;
};

// A menu with a submenu, its submenu's item highlighted as the keys or the
// mouse leave it, drawn as it shows on the screen.
struct MenuWithSubmenu
{
    explicit MenuWithSubmenu(QStyle *style)
    {
        menu.setStyle(style);
        menu.addAction(QStringLiteral("Show the trackbar"));
        QMenu *sub = menu.addMenu(QStringLiteral("Liquid"));
        sub->addAction(QStringLiteral("Water"));
        menu.ensurePolished();
        menu.resize(menu.sizeHint());
        menu.setActiveAction(sub->menuAction());
    }

    QImage drawn()
    {
        QImage image(menu.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        menu.render(&image);
        return image;
    }

    QMenu menu;
};

// Fusion, the window's style on a desktop that names none, and Windows.
void addStyleRows()
{
    QTest::addColumn<QString>("style");
    for (const QString &name : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
        if (QStyleFactory::keys().contains(name, Qt::CaseInsensitive))
            QTest::newRow(qPrintable(name)) << name;
    }
}

} // namespace

class TestDuplicatePixmapGuard : public QObject
{
    Q_OBJECT

private slots:
    void menuArrowKeepsOnePalette_data() { addStyleRows(); }
    void menuArrowKeepsOnePalette();
    void menuDrawnAsTheStyle_data() { addStyleRows(); }
    void menuDrawnAsTheStyle();
    void buttonIconsReadOnce_data() { addStyleRows(); }
    void buttonIconsReadOnce();
    void buttonIconsFollowTheIconTheme_data() { addStyleRows(); }
    void buttonIconsFollowTheIconTheme();
    void boxDrawnAsTheStyle_data() { addStyleRows(); }
    void boxDrawnAsTheStyle();
};

// However often the highlighted submenu item is repainted, its arrow reaches
// the style with the palettes of the first painting: Fusion's own copy with
// the highlighted text colour is a new palette, and so a new cached picture,
// each time.
void TestDuplicatePixmapGuard::menuArrowKeepsOnePalette()
{
    QFETCH(QString, style);
    auto *watch = new ArrowWatch(style);
    std::unique_ptr<QStyle> steady(DuplicatePixmapGuard::around(watch));
    {
        MenuWithSubmenu menu(steady.get());
        menu.drawn();
        const QSet<qint64> first(watch->keys.cbegin(), watch->keys.cend());
        QVERIFY(!first.isEmpty());
        for (int i = 0; i < 20; ++i)
            menu.drawn();
        const QSet<qint64> all(watch->keys.cbegin(), watch->keys.cend());
        QCOMPARE(all, first);
    }
}

// Every pixel of the menu is the style's own: the highlighted item with its
// arrow, and the menu once nothing is highlighted.
void TestDuplicatePixmapGuard::menuDrawnAsTheStyle()
{
    QFETCH(QString, style);
    std::unique_ptr<QStyle> own(QStyleFactory::create(style));
    std::unique_ptr<QStyle> steady(DuplicatePixmapGuard::around(QStyleFactory::create(style)));
    MenuWithSubmenu ownMenu(own.get());
    MenuWithSubmenu steadyMenu(steady.get());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(steadyMenu.drawn(), ownMenu.drawn());
    ownMenu.menu.setActiveAction(nullptr);
    steadyMenu.menu.setActiveAction(nullptr);
    QCOMPARE(steadyMenu.drawn(), ownMenu.drawn());
}

// Each box asks the style for its buttons' icons anew. They are read once,
// so the picture a button shows is the one Qt's cache already holds; and it
// is the style's own icon.
void TestDuplicatePixmapGuard::buttonIconsReadOnce()
{
    QFETCH(QString, style);
    std::unique_ptr<QStyle> own(QStyleFactory::create(style));
    std::unique_ptr<QStyle> steady(DuplicatePixmapGuard::around(QStyleFactory::create(style)));
    for (QStyle::StandardPixmap pixmap :
         {QStyle::SP_DialogOkButton, QStyle::SP_DialogAbortButton, QStyle::SP_DialogCancelButton}) {
        const QIcon first = steady->standardIcon(pixmap);
        const QIcon again = steady->standardIcon(pixmap);
        QCOMPARE(again.cacheKey(), first.cacheKey());
        const QIcon ownIcon = own->standardIcon(pixmap);
        QCOMPARE(first.isNull(), ownIcon.isNull());
        for (int size : {16, 32}) {
            QCOMPARE(again.pixmap(size).cacheKey(), first.pixmap(size).cacheKey());
            QCOMPARE(first.pixmap(size).toImage(), ownIcon.pixmap(size).toImage());
        }
    }
    // As a box's buttons ask for it, naming the box.
    for (int i = 0; i < 2; ++i) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("About"), QStringLiteral("t"),
                        QMessageBox::Ok);
        QCOMPARE(steady->standardIcon(QStyle::SP_DialogOkButton, nullptr, &box).cacheKey(),
                 steady->standardIcon(QStyle::SP_DialogOkButton).cacheKey());
    }
    // An icon asked for with an option is the style's to make each time.
    QStyleOption option;
    QCOMPARE(steady->standardIcon(QStyle::SP_DialogOkButton, &option).pixmap(16).toImage(),
             own->standardIcon(QStyle::SP_DialogOkButton, &option).pixmap(16).toImage());
}

namespace {

// An icon theme of its own in `folder`, whose OK icon is one colour; with
// no colour, a theme without one.
void writeIconTheme(const QString &folder, const QString &name, QColor colour = QColor())
{
    QDir(folder).mkpath(name + QStringLiteral("/16x16/actions"));
    QFile index(folder + u'/' + name + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=" + name.toUtf8()
                + "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    if (!colour.isValid())
        return;
    QImage ok(16, 16, QImage::Format_ARGB32_Premultiplied);
    ok.fill(colour);
    QVERIFY(ok.save(folder + u'/' + name + QStringLiteral("/16x16/actions/dialog-ok.png")));
}

} // namespace

// A change of the desktop's icon theme reaches the boxes' buttons: the OK
// icon is the theme's where it has one, else the style's own, as the style
// itself gives it after each change.
void TestDuplicatePixmapGuard::buttonIconsFollowTheIconTheme()
{
    QFETCH(QString, style);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeIconTheme(folder.path(), QStringLiteral("plain"));
    writeIconTheme(folder.path(), QStringLiteral("blues"), Qt::blue);
    writeIconTheme(folder.path(), QStringLiteral("reds"), Qt::red);
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({folder.path()});
    std::unique_ptr<QStyle> own(QStyleFactory::create(style));
    std::unique_ptr<QStyle> steady(DuplicatePixmapGuard::around(QStyleFactory::create(style)));
    for (const char *name : {"plain", "blues", "plain", "reds", "blues"}) {
        QIcon::setThemeName(QString::fromLatin1(name));
        const QImage shown = steady->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage();
        QCOMPARE(shown, own->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage());
        if (QByteArrayView(name) != "plain")
            QCOMPARE(shown.pixelColor(8, 8), QColor(name[0] == 'b' ? Qt::blue : Qt::red));
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
}

namespace {

// A box on a ground of its own, drawn into an image as the screen shows it.
struct BoxOnGround
{
    explicit BoxOnGround(QStyle *style)
    {
        ground.setStyle(style);
        ground.setAutoFillBackground(true);
        ground.resize(120, 40);
        box = new QLineEdit(&ground);
        box->setStyle(style);
        box->setGeometry(10, 6, 86, 28);
        box->setAlignment(Qt::AlignRight);
    }
    QImage drawn()
    {
        QImage image(ground.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        ground.render(&image);
        return image;
    }
    QWidget ground;
    QLineEdit *box = nullptr;
};

} // namespace

// A box whose text changes is drawn again with its panel copied from the
// last drawing where the ground under it is the same: every pixel stays the
// style's own, through changes of text, of state and of the ground beneath.
void TestDuplicatePixmapGuard::boxDrawnAsTheStyle()
{
    QFETCH(QString, style);
    std::unique_ptr<QStyle> own(QStyleFactory::create(style));
    std::unique_ptr<QStyle> steady(DuplicatePixmapGuard::around(QStyleFactory::create(style)));
    BoxOnGround ownBox(own.get());
    BoxOnGround steadyBox(steady.get());
    const auto both = [&](const std::function<void(BoxOnGround &)> &change) {
        change(ownBox);
        change(steadyBox);
        return std::pair {ownBox.drawn(), steadyBox.drawn()};
    };
    const auto text = [](const QString &value) {
        return [value](BoxOnGround &b) { b.box->setText(value); };
    };
    const std::vector<std::function<void(BoxOnGround &)>> steps = {
            text(QStringLiteral("0.00")),
            text(QStringLiteral("1.23")),
            text(QStringLiteral("1.23")),
            text(QStringLiteral("12.263")),
            [](BoxOnGround &b) { b.box->setReadOnly(true); },
            text(QStringLiteral("0.98")),
            [](BoxOnGround &b) {
                QPalette cream = b.box->palette();
                cream.setColor(QPalette::Base, QColor(0xff, 0xfb, 0xf0));
                b.box->setPalette(cream);
            },
            text(QStringLiteral("4.905")),
            [](BoxOnGround &b) {
                QPalette other = b.ground.palette();
                other.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
                b.ground.setPalette(other);
            },
            text(QStringLiteral("4.91")),
            [](BoxOnGround &b) { b.box->setEnabled(false); },
            text(QStringLiteral("0.01")),
    };
    int step = 0;
    for (const auto &change : steps) {
        const auto [ownImage, steadyImage] = both(change);
        QVERIFY2(steadyImage == ownImage, qPrintable(QStringLiteral("step %1").arg(step)));
        ++step;
    }
}

QTEST_MAIN(TestDuplicatePixmapGuard)
#include "test_duplicate_pixmap_guard.moc"
