// SPDX-License-Identifier: MIT
// The window under dark and high-contrast themes: text on the layout's own
// colours (the cream boxes, the white drawing area) keeps a dark ink and stays
// readable, while everything on the theme's colours follows the theme.
// Contrast is the WCAG ratio of relative luminances; 4.5 : 1 is the least for
// text of this size.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cmath>
#include <memory>

#include "model/number_text.h"
#include "look/theme_colours.h"
#include "window_fixture.h"

using sim::SimulationWindow;

namespace {

const QColor kCream(255, 251, 240);
const QColor kWhite(255, 255, 255);
using ThemeColours::contrast;
using ThemeColours::kLeastContrast;

// A dark theme as a desktop hands it to Qt: light text on dark grounds, in
// every colour group.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Text, QColor(0xf5, 0xf5, 0xf5));
    p.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    p.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    return p;
}

// The highest contrast any pixel of the inner part of rect (a margin of
// inset pixels left out, so frames do not count) has against ground: the
// text's strongest stroke. With no readable text there, it stays near 1.
double strongestStroke(const QImage &image, const QRect &rect, int inset, const QColor &ground)
{
    double best = 1;
    const QRect inner = rect.adjusted(inset, inset, -inset, -inset);
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), ground));
    }
    return best;
}

// The theme of one row: a dark palette under the default style, or one of the
// dark styles of the desktop with its own palette. Put back when it ends.
class Theme
{
public:
    explicit Theme(const QString &style)
        : m_style(QApplication::style()->name()), m_palette(QApplication::palette())
    {
        if (style.isEmpty()) {
            QApplication::setPalette(darkPalette());
        } else {
            QApplication::setStyle(style);
            QApplication::setPalette(QApplication::style()->standardPalette());
        }
        // Open windows hear of the change through posted events.
        QCoreApplication::sendPostedEvents();
    }
    ~Theme()
    {
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
        QCoreApplication::sendPostedEvents();
    }
    Theme(const Theme &) = delete;
    Theme &operator=(const Theme &) = delete;

private:
    QString m_style;
    QPalette m_palette;
};

bool styleMissing(const QString &style)
{
    return !style.isEmpty() && !QStyleFactory::keys().contains(style, Qt::CaseInsensitive);
}

// The window of one row, made under its theme or given it once open; the
// window goes before the theme is put back.
struct ThemedWindow
{
    // The window under the theme of the test's row ("style", "beforeWindow");
    // none, and the test failed, where that style is not installed.
    static std::unique_ptr<ThemedWindow> ofRow()
    {
        QFETCH(QString, style);
        QFETCH(bool, beforeWindow);
        if (styleMissing(style)) {
            QTest::qFail(qPrintable(style + " is not installed (package adwaita-qt6)"), __FILE__,
                         __LINE__);
            return nullptr;
        }
        return std::make_unique<ThemedWindow>(style, beforeWindow);
    }

    ThemedWindow(const QString &style, bool beforeWindow)
    {
        if (beforeWindow)
            theme = std::make_unique<Theme>(style);
        window = std::make_unique<SimulationWindow>();
        if (!beforeWindow)
            theme = std::make_unique<Theme>(style);
    }

    std::unique_ptr<Theme> theme;
    std::unique_ptr<SimulationWindow> window;
};

void addThemeRows()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("beforeWindow");
    QTest::newRow("dark palette, window made under it") << QString() << true;
    QTest::newRow("dark palette, applied to an open window") << QString() << false;
    QTest::newRow("Adwaita-Dark") << "adwaita-dark" << true;
    QTest::newRow("Adwaita-HighContrastInverse") << "adwaita-highcontrastinverse" << true;
}

} // namespace

class TestWindowTheme : public QObject
{
    Q_OBJECT

private slots:
    void init() { SetNumberSeparators('.', ','); }
    void textOnLayoutColours_data();
    void textOnLayoutColours();
    void themedControlsFollowTheTheme_data();
    void themedControlsFollowTheTheme();
    void highlightReads_data();
    void highlightReads();
    void legibleStyleKeepsOnePalette();
};

void TestWindowTheme::textOnLayoutColours_data()
{
    addThemeRows();
}

// With a result shown, every text on the cream and on the white keeps its
// ground and has a dark ink on it, by its palette and by the pixels drawn.
void TestWindowTheme::textOnLayoutColours()
{
    const std::unique_ptr<ThemedWindow> themed = ThemedWindow::ofRow();
    if (!themed)
        return;
    SimulationWindow &f = *themed->window;
    f.slide(250);
    QCOMPARE(f.w.edPressure->text(), QStringLiteral("2.452"));
    QVERIFY(f.boxes.empty());

    const QPalette theTheme = QApplication::palette();
    QVERIFY2(contrast(theTheme.color(QPalette::Text), kCream) < kLeastContrast,
             "the theme's own text must be unreadable on the cream for the test to mean anything");

    const QImage shot = f.w.grab().toImage();
    for (QLineEdit *box : {f.w.edDensity, f.w.edDepth, f.w.edPressure}) {
        const QPalette p = box->palette();
        QCOMPARE(p.color(QPalette::Active, QPalette::Base), kCream);
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Base), kCream);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const double ratio = contrast(p.color(group, QPalette::Text), kCream);
            QVERIFY2(ratio >= kLeastContrast,
                     qPrintable(QStringLiteral("%1: text at %2 : 1 on the cream")
                                        .arg(box->objectName())
                                        .arg(ratio)));
        }
        const QRect rect(box->mapTo(&f.w, QPoint(0, 0)), box->size());
        QCOMPARE(shot.pixelColor(rect.center().x() - 30, rect.center().y()), kCream);
        const double drawn = strongestStroke(shot, rect, 4, kCream);
        QVERIFY2(drawn >= kLeastContrast,
                 qPrintable(QStringLiteral("%1: drawn text at %2 : 1 on the cream")
                                    .arg(box->objectName())
                                    .arg(drawn)));
    }

    // "5 cm" stands on the white drawing area, which keeps its white.
    QLabel *scale = f.w.Label5;
    QCOMPARE(f.w.Shape1->fillColor(), kWhite);
    QVERIFY(f.w.Shape1->geometry().contains(scale->geometry()));
    const double ratio = contrast(scale->palette().color(QPalette::WindowText), kWhite);
    QVERIFY2(ratio >= kLeastContrast, qPrintable(QStringLiteral("5 cm at %1 : 1").arg(ratio)));
    const QRect scaleRect(scale->mapTo(&f.w, QPoint(0, 0)), scale->size());
    QCOMPARE(shot.pixelColor(scaleRect.topLeft()), kWhite);
    const double drawn = strongestStroke(shot, scaleRect, 0, kWhite);
    QVERIFY2(drawn >= kLeastContrast,
             qPrintable(QStringLiteral("5 cm drawn at %1 : 1").arg(drawn)));
}

void TestWindowTheme::themedControlsFollowTheTheme_data()
{
    addThemeRows();
}

// Text on the theme's own grounds takes the theme's colours; so does a box
// while it is open for typing, and it gets its cream look back when locked.
void TestWindowTheme::themedControlsFollowTheTheme()
{
    const std::unique_ptr<ThemedWindow> themed = ThemedWindow::ofRow();
    if (!themed)
        return;
    SimulationWindow &f = *themed->window;
    const QPalette t = QApplication::palette();
    TfDepthgauge &w = f.w;

    for (QLabel *label : {w.StaticText1, w.Label1, w.Label2, w.Label3, w.Label4, w.laUDensity,
                          w.laUDepth, w.laUPressure, w.laDepth}) {
        QVERIFY2(label->palette().color(QPalette::WindowText) == t.color(QPalette::WindowText),
                 qPrintable(label->objectName()));
        QCOMPARE(label->palette().color(QPalette::Window), t.color(QPalette::Window));
    }
    QCOMPARE(w.palette().color(QPalette::Window), t.color(QPalette::Window));
    for (QWidget *control : std::initializer_list<QWidget *> {w.cobLiquids, w.btCalc}) {
        QCOMPARE(control->palette().color(QPalette::ButtonText), t.color(QPalette::ButtonText));
        QCOMPARE(control->palette().color(QPalette::Button), t.color(QPalette::Button));
        QCOMPARE(control->palette().color(QPalette::Text), t.color(QPalette::Text));
    }
    for (QWidget *menu :
         std::initializer_list<QWidget *> {w.mMenu, w.mFile, w.mOptions, w.mOptionsG, w.mHelp}) {
        QCOMPARE(menu->palette().color(QPalette::WindowText), t.color(QPalette::WindowText));
        QCOMPARE(menu->palette().color(QPalette::Window), t.color(QPalette::Window));
    }

    // The custom density and, in manual mode, the depth are typed into boxes
    // in the theme's own colours.
    f.pick(sim::Custom);
    f.manualMode();
    for (QLineEdit *box : {w.edDensity, w.edDepth}) {
        QVERIFY(!box->isReadOnly());
        QCOMPARE(box->palette().color(QPalette::Base), t.color(QPalette::Base));
        QCOMPARE(box->palette().color(QPalette::Text), t.color(QPalette::Text));
    }
    f.pick(sim::Water);
    f.trigger(w.mOptionsTrackbar);
    for (QLineEdit *box : {w.edDensity, w.edDepth}) {
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->palette().color(QPalette::Base), kCream);
        QVERIFY(contrast(box->palette().color(QPalette::Text), kCream) >= kLeastContrast);
    }
}

void TestWindowTheme::highlightReads_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("textChanged"); // no lightness reads: the text goes black or white
    // Fusion's own highlight under white: 3.7 : 1.
    QTest::newRow("Fusion's blue under white")
            << QColor(0x30, 0x8c, 0xc6) << kWhite << false << false;
    QTest::newRow("an olive under black")
            << QColor(0x60, 0x60, 0x00) << QColor(Qt::black) << false << false;
    QTest::newRow("a deep blue under white, as it stands")
            << QColor(0x1c, 0x4f, 0x8a) << kWhite << true << false;
    QTest::newRow("grey under mid-grey: black reads")
            << QColor(0x77, 0x77, 0x77) << QColor(0x80, 0x80, 0x80) << false << false;
    // A text lighter than its ground but too dark to read even on black: no
    // darker ground carries it, so the text changes, to white, which reads
    // on the ground (11 : 1) where black would not (1.8 : 1).
    QTest::newRow("dark grey under a grey a little lighter: white text")
            << QColor(0x3a, 0x3a, 0x3a) << QColor(0x44, 0x44, 0x44) << false << true;
    QTest::newRow("a dark red under a dark grey: white text")
            << QColor(0x40, 0x10, 0x10) << QColor(0x50, 0x50, 0x50) << false << true;
}

// The highlight, or where none of its hue can carry the text, the text on it,
// reads at 4.5 : 1 at least; a highlight that reads already is kept, and one
// that is moved keeps its hue.
void TestWindowTheme::highlightReads()
{
    QFETCH(QColor, ground);
    QFETCH(QColor, text);
    QFETCH(bool, kept);
    QFETCH(bool, textChanged);
    // The ratio is WCAG's: 21 : 1 for black on white, 1 for a colour on itself.
    QCOMPARE(contrast(QColor(Qt::black), kWhite), 21.0);
    QCOMPARE(contrast(ground, ground), 1.0);
    QVERIFY(std::abs(contrast(QColor(0x30, 0x8c, 0xc6), kWhite) - 3.689) < 0.001);
    QPalette theme;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        theme.setColor(group, QPalette::Highlight, ground);
        theme.setColor(group, QPalette::HighlightedText, text);
    }
    const QPalette legible = ThemeColours::withLegibleHighlight(theme);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor g = legible.color(group, QPalette::Highlight);
        const QColor t = legible.color(group, QPalette::HighlightedText);
        const double ratio = contrast(g, t);
        QVERIFY2(ratio >= kLeastContrast, qPrintable(QStringLiteral("%1 : 1").arg(ratio)));
        QCOMPARE(t != text, textChanged);
        if (kept) {
            QCOMPARE(g, ground);
            QCOMPARE(t, text);
            continue;
        }
        if (t == text) {
            QCOMPARE(g.toHsl().hslHue(), ground.toHsl().hslHue());
            // Moved the way that reads: lighter under a dark text, darker
            // under a light one.
            const QColor black(Qt::black);
            const bool lighterText = contrast(text, black) > contrast(ground, black);
            QCOMPARE(contrast(g, black) < contrast(ground, black), lighterText);
        } else {
            QCOMPARE(g, ground);
        }
    }
    // What is not shown highlighted is left as the theme has it.
    QCOMPARE(legible.color(QPalette::Disabled, QPalette::Highlight), ground);
}

// Under the style that polishes the theme's palette, the highlight reads, and
// every new window shares the application's palette: under a palette the
// program set itself, each new message box would get one of its own, and
// the style would draw and cache its buttons anew for each.
void TestWindowTheme::legibleStyleKeepsOnePalette()
{
    const QString before = QApplication::style()->name();
    QStyle *style = ThemeColours::withLegibleHighlightStyle(QStringLiteral("Fusion"));
    QVERIFY(style);
    QApplication::setStyle(style);
    const QPalette app = QApplication::palette();
    QVERIFY(contrast(app.color(QPalette::Active, QPalette::Highlight),
                     app.color(QPalette::Active, QPalette::HighlightedText))
            >= kLeastContrast);
    QWidget window;
    QList<qint64> keys;
    for (int i = 0; i < 2; ++i) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("About"), QStringLiteral("t"),
                        QMessageBox::Ok, &window);
        keys << box.palette().cacheKey() << box.button(QMessageBox::Ok)->palette().cacheKey();
        QCOMPARE(box.palette().color(QPalette::Highlight), app.color(QPalette::Highlight));
    }
    for (qint64 key : keys)
        QCOMPARE(key, app.cacheKey());
    QApplication::setStyle(before);
}

QTEST_MAIN(TestWindowTheme)
#include "test_window_theme.moc"
