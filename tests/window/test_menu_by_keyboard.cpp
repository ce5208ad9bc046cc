// SPDX-License-Identifier: MIT
// The menus by keyboard alone, under every style the lesson serves: a lone Alt
// and F10 give the menu bar the keyboard, its title is drawn highlighted
// while it has it, the arrows move the highlight and Down opens the menu, and
// Escape hands the keyboard back. The menu items have no keys of their own,
// so this is the only way to them without a mouse.
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include "look/theme_colours.h"
#include "model/number_text.h"
#include "window_fixture.h"
#include "window_styles.h"

using namespace sim;
using ThemeColours::contrast;

namespace {

QString focused()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

QImage drawn(QMenuBar *bar)
{
    return bar->grab().toImage();
}

// The part of the bar's picture where the title of action stands.
QImage title(QMenuBar *bar, const QImage &picture, QAction *action)
{
    const qreal ratio = picture.devicePixelRatio();
    const QRect rect = bar->actionGeometry(action);
    return picture.copy(QRect((rect.topLeft() * ratio), rect.size() * ratio));
}

// How much of the title is the highlight, and how far its strongest stroke
// stands out from the highlight: a highlighted title is a field of the
// highlight with its text readable on it.
struct Highlighted
{
    double share = 0;
    double text = 1;
};

Highlighted highlightOf(const QImage &titlePicture, const QColor &highlight)
{
    Highlighted found;
    int same = 0;
    for (int y = 0; y < titlePicture.height(); ++y) {
        for (int x = 0; x < titlePicture.width(); ++x) {
            const QColor pixel = titlePicture.pixelColor(x, y);
            same += pixel.rgb() == highlight.rgb() ? 1 : 0;
            found.text = std::max(found.text, contrast(pixel, highlight));
        }
    }
    found.share = double(same) / (titlePicture.width() * titlePicture.height());
    return found;
}

QString describe(const Highlighted &h)
{
    return QStringLiteral("%1 % of the title in the highlight, text at %2 : 1")
            .arg(h.share * 100, 0, 'f', 0)
            .arg(h.text, 0, 'f', 1);
}

void addStyleAndKeyRows()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("key");
    for (const QString &style : window_styles::stylesToServe()) {
        QTest::newRow(qPrintable(style + ", Alt")) << style << int(Qt::Key_Alt);
        QTest::newRow(qPrintable(style + ", F10")) << style << int(Qt::Key_F10);
    }
}

} // namespace

class TestMenuByKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init() { SetNumberSeparators('.', ','); }
    void keyGivesTheBarTheKeyboard_data() { addStyleAndKeyRows(); }
    void keyGivesTheBarTheKeyboard();
    void sameKeyAgainHandsItBack_data() { addStyleAndKeyRows(); }
    void sameKeyAgainHandsItBack();
    void accessKeyLeavesTheBarAlone_data();
    void accessKeyLeavesTheBarAlone();
};

// From the density box: the key puts the bar's keyboard on File, drawn
// highlighted, with no menu open; Right moves the highlight to Options and
// leaves File as it was; Left and Down open File; Escape closes it and, once
// more, gives the box back the keyboard.
void TestMenuByKeyboard::keyGivesTheBarTheKeyboard()
{
    QFETCH(QString, style);
    QFETCH(int, key);
    REQUIRE_STYLE(style);
    const window_styles::WindowStyle windowStyle(style);
    SimulationWindow f;
    QVERIFY(f.active);
    QMenuBar *bar = f.w.mMenu;
    QAction *file = f.w.mFile->menuAction();
    QAction *options = f.w.mOptions->menuAction();
    f.w.edDensity->setFocus();
    QTRY_COMPARE(focused(), QStringLiteral("edDensity"));
    const QImage plain = drawn(bar);
    const QColor highlight = bar->palette().color(QPalette::Active, QPalette::Highlight);

    press(Qt::Key(key));
    QVERIFY(bar->hasFocus());
    QCOMPARE(bar->activeAction(), file);
    QVERIFY(!f.w.mFile->isVisible());
    const QImage onFile = drawn(bar);
    QVERIFY2(title(bar, onFile, file) != title(bar, plain, file),
             "the title with the keyboard on it looks as it did before");
    const Highlighted fileLit = highlightOf(title(bar, onFile, file), highlight);
    qInfo().noquote() << style << "File:" << describe(fileLit);
    QVERIFY2(fileLit.share >= 0.5 && fileLit.text >= ThemeColours::kLeastContrast,
             qPrintable(describe(fileLit)));
    QCOMPARE(title(bar, onFile, options), title(bar, plain, options));

    press(Qt::Key_Right);
    QCOMPARE(bar->activeAction(), options);
    QVERIFY(!f.w.mOptions->isVisible());
    const QImage onOptions = drawn(bar);
    const Highlighted optionsLit = highlightOf(title(bar, onOptions, options), highlight);
    QVERIFY2(optionsLit.share >= 0.5 && optionsLit.text >= ThemeColours::kLeastContrast,
             qPrintable(describe(optionsLit)));
    QCOMPARE(title(bar, onOptions, file), title(bar, plain, file));

    press(Qt::Key_Left);
    QCOMPARE(bar->activeAction(), file);
    press(Qt::Key_Down);
    QTRY_VERIFY(f.w.mFile->isVisible());
    QCOMPARE(f.w.mFile->activeAction(), f.w.mFile->actions().value(0));

    QTest::keyClick(f.w.mFile, Qt::Key_Escape);
    QTRY_VERIFY(!f.w.mFile->isVisible());
    QCOMPARE(bar->activeAction(), file);
    QTRY_VERIFY(bar->hasFocus());
    press(Qt::Key_Escape);
    QCOMPARE(focused(), QStringLiteral("edDensity"));
    QCOMPARE(bar->activeAction(), nullptr);
    QCOMPARE(drawn(bar), plain);
    QVERIFY(f.boxes.empty());
}

// The key pressed a second time leaves the bar as Escape does: the keyboard
// back on the slider, no title highlighted.
void TestMenuByKeyboard::sameKeyAgainHandsItBack()
{
    QFETCH(QString, style);
    QFETCH(int, key);
    REQUIRE_STYLE(style);
    const window_styles::WindowStyle windowStyle(style);
    SimulationWindow f;
    QVERIFY(f.active);
    f.w.tbManometer->setFocus();
    QTRY_COMPARE(focused(), QStringLiteral("tbManometer"));
    const QImage plain = drawn(f.w.mMenu);

    press(Qt::Key(key));
    QCOMPARE(f.w.mMenu->activeAction(), f.w.mFile->menuAction());
    press(Qt::Key(key));
    QCOMPARE(f.w.mMenu->activeAction(), nullptr);
    QCOMPARE(focused(), QStringLiteral("tbManometer"));
    QCOMPARE(drawn(f.w.mMenu), plain);
    // The slider kept its place: the arrows never reached it.
    QCOMPARE(f.w.tbManometer->value(), 0);
}

void TestMenuByKeyboard::accessKeyLeavesTheBarAlone_data()
{
    QTest::addColumn<QString>("style");
    for (const QString &style : window_styles::stylesToServe())
        QTest::newRow(qPrintable(style)) << style;
}

// Alt held for an access key is no lone Alt, under any style: the focus moves
// and the bar neither takes the keyboard nor shows a title highlighted.
void TestMenuByKeyboard::accessKeyLeavesTheBarAlone()
{
    QFETCH(QString, style);
    REQUIRE_STYLE(style);
    const window_styles::WindowStyle windowStyle(style);
    SimulationWindow f;
    QVERIFY(f.active);
    const QImage plain = drawn(f.w.mMenu);

    QTest::keyPress(&f.w, Qt::Key_Alt);
    QTest::keyClick(&f.w, Qt::Key_L, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
    QCOMPARE(focused(), QStringLiteral("cobLiquids"));
    QCOMPARE(f.w.mMenu->activeAction(), nullptr);
    QVERIFY(!f.w.mMenu->hasFocus());
    QCOMPARE(drawn(f.w.mMenu), plain);
    press(Qt::Key_Down);
    QCOMPARE(f.w.cobLiquids->currentIndex(), SeaWater);
    QVERIFY(!f.w.mFile->isVisible());
}

QTEST_MAIN(TestMenuByKeyboard)
#include "test_menu_by_keyboard.moc"
