// SPDX-License-Identifier: MIT
// Every number the window writes into a box, every liquid's name in the closed
// list and the button's caption stand whole in their controls, read from the
// pixels the window paints: on a laptop of 1366 x 768 with a 40-pixel dock
// (the program's default screen, 1366 x 728) and on a 1024 x 768 projector
// (--screen projector), and on the projector with a 40-pixel dock at the
// desktop's scale of 150, 175 and 200 % (--screen projector-dock --factor F),
// under each installed style. A text that is cut paints less ink than the
// same text drawn freely in the same font, or ink that runs into the
// control's edge. At every factor the layout keeps its proportions: no
// control covers another and the drawing's outline and depth scale are there.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "lesson/report_text.h"
#include "look/layout_scale.h"
#include "look/screen_fit.h"
#include "look/whole_text.h"
#include "window_fixture.h"

using sim::SimulationWindow;

namespace {

QString g_screen = QStringLiteral("laptop-dock");
// The screen and the desktop's scale, "projector-dock@1.75", where one is
// given: what the report rows name.
QString g_place = g_screen;

// The columns of `area` that hold ink: pixels far from the ground colour.
struct Ink
{
    int first = -1, last = -1;
    int width() const { return first < 0 ? 0 : last - first + 1; }
};

// A rectangle of window pixels in the device pixels of an image grabbed at
// `ratio`: every device pixel it touches.
QRect inDevice(const QRect &r, qreal ratio)
{
    return QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio)
            .toAlignedRect();
}

// Only the device pixels that lie wholly inside it.
QRect insideInDevice(const QRect &r, qreal ratio)
{
    const int left = static_cast<int>(std::ceil(r.x() * ratio));
    const int top = static_cast<int>(std::ceil(r.y() * ratio));
    const int right = static_cast<int>(std::floor((r.x() + r.width()) * ratio)) - 1;
    const int bottom = static_cast<int>(std::floor((r.y() + r.height()) * ratio)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool isInk(QColor c, QColor ground)
{
    return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
            + std::abs(c.blue() - ground.blue())
            > 200;
}

Ink inkIn(const QImage &image, const QRect &area, QColor ground)
{
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (isInk(image.pixelColor(x, y), ground)) {
                if (ink.first < 0)
                    ink.first = x;
                ink.last = x;
                break;
            }
        }
    }
    return ink;
}

// The most frequent colour of an area: the ground the text stands on.
QColor groundOf(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = 0;
    for (const auto &[rgb, count] : counts) {
        if (count > most) {
            most = count;
            best = rgb;
        }
    }
    return QColor::fromRgb(best);
}

// The colour of an area farthest from its ground: the text's own.
QColor inkColourOf(const QImage &image, const QRect &area, QColor ground)
{
    QColor best = ground;
    int farthest = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            const int distance = std::abs(c.red() - ground.red())
                    + std::abs(c.green() - ground.green()) + std::abs(c.blue() - ground.blue());
            if (distance > farthest) {
                farthest = distance;
                best = c;
            }
        }
    }
    return best;
}

// The ink of the text drawn on its own, with room to spare, in `font` and
// the same colours, so its softened edges count alike.
int freeInkWidth(const QString &text, const QFont &font, QColor ink, QColor ground, qreal ratio)
{
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 40, metrics.height() + 20);
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(20, 10 + metrics.ascent(), text);
    }
    return inkIn(image, image.rect(), ground).width();
}

// How much narrower or lower than drawn freely a whole text's ink may come
// out where `ratio` device pixels make a window pixel: a window pixel either
// way; where that is a fraction of device pixels more, each glyph of `text`
// may fall a part of one either way too.
int slack(qreal ratio, const QString &text)
{
    const int pixel = std::max(1, static_cast<int>(std::ceil(ratio)));
    if (ratio == std::floor(ratio))
        return pixel;
    return pixel + static_cast<int>(std::ceil(text.size() / 4.0));
}

// How much lower than drawn freely a whole line's ink may come out: a window
// pixel; where that is a fraction of device pixels, a row more, for the
// faint edges of a descender that fall between rows (a greyed caption of an
// inactive window draws them fainter still).
int rowSlack(qreal ratio)
{
    const int pixel = std::max(1, static_cast<int>(std::ceil(ratio)));
    return ratio == std::floor(ratio) ? pixel : pixel + 1;
}

// The text of a control, whole: its ink inside `room` (window pixels of the
// grabbed control) as wide as when drawn freely (give or take where the
// glyphs fall between pixels). A text cut at either end, or run past the
// room, paints less there.
QString wholeIn(const QImage &image, const QRect &windowRoom, const QString &text,
                const QFont &font)
{
    const QRect room = insideInDevice(windowRoom, image.devicePixelRatio());
    const QColor ground = groundOf(image, room);
    const Ink shown = inkIn(image, room, ground);
    const int free = freeInkWidth(text, font, inkColourOf(image, room, ground), ground,
                                  image.devicePixelRatio());
    const QString figures = QStringLiteral("'%1': ink %2..%3 (%4 px) in %5..%6, drawn freely %7 px")
                                    .arg(text)
                                    .arg(shown.first)
                                    .arg(shown.last)
                                    .arg(shown.width())
                                    .arg(room.left())
                                    .arg(room.right())
                                    .arg(free);
    if (shown.width() < free - slack(image.devicePixelRatio(), text)) {
        if (qEnvironmentVariableIsSet("DEPTHGAUGE_SHOTS"))
            image.save(qEnvironmentVariable("DEPTHGAUGE_SHOTS") + u'/' + text + ".png");
        return figures;
    }
    return QString();
}

// A style for one row, the window made under it, and the style before put
// back at the end.
class StyleForTest
{
public:
    explicit StyleForTest(const QString &name) : m_before(QApplication::style()->name())
    {
        QApplication::setStyle(QStyleFactory::create(name));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }
    ~StyleForTest()
    {
        QApplication::setStyle(QStyleFactory::create(m_before));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

private:
    QString m_before;
};

bool installed(const QString &style)
{
    return QStyleFactory::keys().contains(style, Qt::CaseInsensitive);
}

// The room a box gives its text, as the line edit paints it: the contents
// less its text margins and the line edit's two pixels a side. A style may
// pad a locked box more.
QRect boxTextRoom(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    return box->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, box)
            .marginsRemoved(box->textMargins())
            .adjusted(2, 2, -2, -2);
}

QRect entryRoom(const QComboBox *list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    return list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .adjusted(0, 2, 0, -2);
}

// The styles named in the report, then every other style installed here.
QStringList styles()
{
    QStringList names
            = {QStringLiteral("Fusion"), QStringLiteral("Adwaita"), QStringLiteral("Adwaita-Dark")};
    for (const QString &key : QStyleFactory::keys()) {
        if (!names.contains(key, Qt::CaseInsensitive))
            names.append(key);
    }
    return names;
}

// Every pixel of `area` far from its ground: the ink's bounding rectangle.
QRect inkBox(const QImage &image, const QRect &area, QColor ground)
{
    QRect box;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (isInk(image.pixelColor(x, y), ground))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The ink of the text drawn on its own in `font` at `ratio`, centred in a
// line `height` window pixels high, as a line edit or a label centres it.
QRect freeInkBox(const QString &text, const QFont &font, QColor ink, QColor ground, int height,
                 qreal ratio)
{
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 40, height);
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRect(QPoint(20, 0), QSize(size.width() - 40, height)),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    return inkBox(image, image.rect(), ground);
}

// The black pixels of a column of `area`: the longest run of them, top down.
int blackRun(const QImage &image, int x, const QRect &area)
{
    int longest = 0;
    int run = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QColor c = image.pixelColor(x, y);
        run = c.red() < 60 && c.green() < 60 && c.blue() < 60 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

QString named(const QWidget *control, const QRect &r)
{
    return QStringLiteral("%1 %2,%3 %4x%5")
            .arg(control->objectName())
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
}
} // namespace

class TestWindowWholeText : public QObject
{
    Q_OBJECT

private slots:
    void numbersWholeInTheBoxes_data();
    void numbersWholeInTheBoxes();
    void longNumbersJustSmallEnough_data();
    void longNumbersJustSmallEnough();
    void typedTextKeepsTheBoxFont();
    void fittedJustEnough_data();
    void fittedJustEnough();
    void boxFitsAgainWhenResized();
    void exactFitKeepsTheFont();
    void liquidNamesWholeInTheClosedList_data();
    void liquidNamesWholeInTheClosedList();
    void captionWholeOnTheButton_data();
    void captionWholeOnTheButton();
    void reportText_data();
    void reportText();
    void reportOfAMessage_data();
    void reportOfAMessage();
    void titlesWholeInTheBoxes_data();
    void titlesWholeInTheBoxes();
    void layoutHoldsItsProportions_data();
    void layoutHoldsItsProportions();
};

void TestWindowWholeText::numbersWholeInTheBoxes_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("density"); // a liquid's name, or a custom density
    QTest::addColumn<QString>("unit");    // "hPa", "atm" or "mm Hg"
    QTest::addColumn<int>("position");    // the slider's [1/100 cm]
    QTest::addColumn<QString>("pressure");
    if (g_screen == QLatin1String("laptop-dock")) {
        for (const QString &style : styles()) {
            const QByteArray tag = style.toLatin1();
            QTest::newRow(tag + ": water, 0.01 cm in atm") << style << "Water"
                                                           << "atm" << 1 << "9.68E-6";
            QTest::newRow(tag + ": water, 0.11 cm in atm") << style << "Water"
                                                           << "atm" << 11 << "1.07E-4";
            QTest::newRow(tag + ": density 0.0001234, 0.01 cm in atm") << style << "0.0001234"
                                                                       << "atm" << 1 << "1.20E-9";
            QTest::newRow(tag + ": density 1E-300, 5 cm") << style << "1E-300"
                                                          << "hPa" << 500 << "4.91E-300";
            QTest::newRow(tag + ": a number as long as they come, density 1.23456789012345E-300")
                    << style << "1.23456789012345E-300"
                    << "mm Hg" << 499 << "";
        }
    } else {
        for (const QString &style : styles()) {
            const QByteArray tag = style.toLatin1();
            QTest::newRow(tag + ": density 1E-300, 5 cm") << style << "1E-300"
                                                          << "hPa" << 500 << "4.91E-300";
            QTest::newRow(tag + ": water, 0.01 cm in atm") << style << "Water"
                                                           << "atm" << 1 << "9.68E-6";
        }
    }
}

// The program's own texts in the three boxes, read from the painted box.
void TestWindowWholeText::numbersWholeInTheBoxes()
{
    QFETCH(QString, style);
    QFETCH(QString, density);
    QFETCH(QString, unit);
    QFETCH(int, position);
    QFETCH(QString, pressure);
    if (!installed(style))
        QSKIP("style not installed");
    const StyleForTest styled(style);
    SimulationWindow s;
    if (g_screen == QLatin1String("laptop-dock") && style == QLatin1String("Adwaita")) {
        // The factor of the report: 1366 x 768 with a dock, under Adwaita.
        QVERIFY2(qAbs(LayoutScale::of(&s.w).factor() - 0.78) < 0.005,
                 qPrintable(QString::number(LayoutScale::of(&s.w).factor())));
    }
    if (density != QLatin1String("Water")) {
        s.w.cobLiquids->setCurrentIndex(sim::Custom);
        s.w.cobLiquidsChange(s.w.cobLiquids);
        s.w.edDensity->setText(density);
    }
    if (unit == QLatin1String("atm"))
        s.w.mOptionsPressure2->trigger();
    if (unit == QLatin1String("mm Hg"))
        s.w.mOptionsPressure3->trigger();
    s.w.tbManometer->setValue(position);
    if (!pressure.isEmpty())
        QCOMPARE(s.w.edPressure->text(), pressure);
    QVERIFY(!s.w.edPressure->text().isEmpty());
    // A typed density is the user's text, which scrolls as typed text does.
    std::vector<QLineEdit *> written = {s.w.edDepth, s.w.edPressure};
    if (density == QLatin1String("Water"))
        written.push_back(s.w.edDensity);
    for (QLineEdit *box : written) {
        // The box keeps its size whatever its text.
        const int height = box->height();
        const QImage image = box->grab().toImage();
        const QString cut = wholeIn(image, boxTextRoom(box), box->text(), box->font());
        QVERIFY2(cut.isEmpty(), qPrintable(box->objectName() + ": " + cut));
        QCOMPARE(box->width(), LayoutScale::of(box).map(QRect(720, 0, 86, 1)).width());
        QCOMPARE(box->height(), height);
    }
}

void TestWindowWholeText::longNumbersJustSmallEnough_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<double>("value"); // written into the pressure box
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    for (const QString &style : styles()) {
        const QByteArray tag = style.toLatin1();
        QTest::newRow(tag + ": 8.8888888888885E17")
                << style << 8.8888888888885e17 << 1 << "8.8888888888885E17";
        QTest::newRow(tag + ": 1234567890123.45")
                << style << 1234567890123.45 << 2 << "1234567890123.45";
        QTest::newRow(tag + ": 9.22337203685477E17")
                << style << 9.22337203685477e17 << 1 << "9.22337203685477E17";
    }
}

// A number too long for the box's own font is drawn in the largest font in
// which it stands whole: one pixel more of font size would not fit the room,
// or the text already fills the room to within a pixel. (Fonts here are drawn
// at whole pixel sizes, so the step is a pixel of font size.) A font drawn a few
// sizes smaller than needed leaves the digits hard to tell apart on a
// projector.
void TestWindowWholeText::longNumbersJustSmallEnough()
{
    QFETCH(QString, style);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    if (!installed(style))
        QSKIP("style not installed");
    const StyleForTest styled(style);
    SimulationWindow s;
    QLineEdit *box = s.w.edPressure;
    s.w.writePressure(value, decimals);
    QCOMPARE(box->text(), text);
    const QImage image = box->grab().toImage();
    const QRect room = boxTextRoom(box);
    const QString cut = wholeIn(image, room, text, box->font());
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    // The room for the text's advance: the line edit's, less its cursor.
    const auto width
            = [&](const QFont &font) { return QFontMetricsF(font).horizontalAdvance(text); };
    const QFont shown = box->font();
    QVERIFY(QFontInfo(shown).pixelSize() < QFontInfo(s.w.centralWidget()->font()).pixelSize());
    // The line edit's own room for its text, from the option it paints with.
    struct Access : QLineEdit
    {
        using QLineEdit::initStyleOption;
    };
    QStyleOptionFrame option;
    (box->*&Access::initStyleOption)(&option);
    const QRect contents = box->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                   .marginsRemoved(box->textMargins());
    QFont larger = shown;
    const QFontInfo info(shown);
    larger.setPointSizeF(info.pointSizeF() * (info.pixelSize() + 1) / info.pixelSize());
    const qreal roomWidth = contents.width() - 2 * 2 - 1; // its margins and cursor
    // The text's height in ink, for the figures.
    const QColor ground = groundOf(image, room);
    int top = -1, bottom = -1;
    for (int y = room.top(); y <= room.bottom(); ++y) {
        for (int x = room.left(); x <= room.right(); ++x) {
            if (isInk(image.pixelColor(x, y), ground)) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    qInfo("%s: font %d px, ink %d px tall, text %.1f of %.0f px (%d px larger: %.1f)",
          qPrintable(text), info.pixelSize(), top < 0 ? 0 : bottom - top + 1, width(shown),
          roomWidth, info.pixelSize() + 1, width(larger));
    // A pixel is left for where the layout's widths and these differ.
    QVERIFY2(roomWidth - width(shown) <= 1 || width(larger) > roomWidth - 1,
             qPrintable(QStringLiteral("%1 of %2 px used at %3 px; %4 at %5 px")
                                .arg(width(shown))
                                .arg(roomWidth)
                                .arg(info.pixelSize())
                                .arg(width(larger))
                                .arg(info.pixelSize() + 1)));
}

// Typed text is the user's: the box keeps its own font and scrolls, as a line
// edit does, even where the program had drawn a long number smaller before.
void TestWindowWholeText::typedTextKeepsTheBoxFont()
{
    SimulationWindow s;
    s.w.mOptionsPressure2->trigger();
    s.w.tbManometer->setValue(1);
    QCOMPARE(s.w.edPressure->text(), QString("9.68E-6"));
    const QFont own = s.w.centralWidget()->font();
    s.w.cobLiquids->setCurrentIndex(sim::Custom);
    s.w.cobLiquidsChange(s.w.cobLiquids);
    s.w.edDensity->setText(QString());
    s.w.edDensity->setFocus();
    const QString typed = QStringLiteral("0.000123456789012345");
    QTest::keyClicks(s.w.edDensity, typed);
    QCOMPARE(s.w.edDensity->text(), typed);
    QCOMPARE(s.w.edDensity->font(), own);
    QCOMPARE(s.w.edDensity->cursorPosition(), int(typed.size()));
    // Typing over the program's smaller number gives the box its font back:
    // the longest number the pressure box shows, drawn smaller to fit.
    s.w.edDensity->setText(QStringLiteral("1.23456789012345E-300"));
    s.w.mOptionsPressure3->trigger();
    s.w.tbManometer->setValue(499);
    QVERIFY(QFontInfo(s.w.edPressure->font()).pointSizeF() < QFontInfo(own).pointSizeF());
    s.w.edPressure->setFocus();
    s.w.edPressure->end(false);
    QTest::keyClick(s.w.edPressure, Qt::Key_Backspace);
    QCOMPARE(s.w.edPressure->font(), own);
}

namespace {

int advanceOf(const QFont &font, const QString &text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// A width exactly in proportion to the size asked of the font, as an
// unhinted text's is.
int proportionalWidth(const QFont &font, const QString &text)
{
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    return static_cast<int>(std::ceil(points * 10 * text.size()));
}

} // namespace

void TestWindowWholeText::fittedJustEnough_data()
{
    QTest::addColumn<bool>("proportional"); // measured in proportion, else as drawn
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("spare"); // the room less the text's width in the font, in pixels
    for (bool proportional : {false, true}) {
        for (const QString &text :
             {QStringLiteral("9.68E-6"), QStringLiteral("1.23456789012345E-300"),
              QStringLiteral("Chloroform")}) {
            for (int spare : {10, 1, 0, -1, -5, -30}) {
                QTest::addRow("%s%s, %d px to spare", proportional ? "in proportion: " : "",
                              qPrintable(text), spare)
                        << proportional << text << spare;
            }
        }
    }
}

// A text that fits keeps its font, to the last pixel; one that does not is
// drawn smaller just enough to fit, not smaller still.
void TestWindowWholeText::fittedJustEnough()
{
    QFETCH(bool, proportional);
    QFETCH(QString, text);
    QFETCH(int, spare);
    const auto measure = proportional ? &proportionalWidth : &advanceOf;
    const QFont font = QApplication::font();
    const int room = measure(font, text) + spare;
    const QFont fitted = WholeText::fittedFont(font, room, measure, text);
    if (spare >= 0) {
        QCOMPARE(fitted, font);
        return;
    }
    const int width = measure(fitted, text);
    QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 > %2").arg(width).arg(room)));
    if (proportional) {
        // In proportion: a quarter of a pixel larger no longer fits.
        const QFontInfo info(font);
        QFont larger = fitted;
        larger.setPointSizeF(fitted.pointSizeF() + info.pointSizeF() / info.pixelSize() / 4);
        QVERIFY2(measure(larger, text) > room,
                 qPrintable(QStringLiteral("%1 in %2: smaller than needed").arg(width).arg(room)));
        return;
    }
    // As drawn, the glyphs are hinted to whole pixels: a pixel a glyph.
    QVERIFY2(width >= room - int(text.size()),
             qPrintable(QStringLiteral("%1 in %2: smaller than needed").arg(width).arg(room)));
}

// A box whose size changes fits the program's number again: made wider, it
// shows the number in its own font; back to its size, smaller again.
void TestWindowWholeText::boxFitsAgainWhenResized()
{
    SimulationWindow s;
    const QFont own = s.w.centralWidget()->font();
    s.w.cobLiquids->setCurrentIndex(sim::Custom);
    s.w.cobLiquidsChange(s.w.cobLiquids);
    s.w.edDensity->setText(QStringLiteral("1.23456789012345E-300"));
    s.w.mOptionsPressure3->trigger();
    s.w.tbManometer->setValue(499);
    QLineEdit *box = s.w.edPressure;
    const QSize size = box->size();
    const QFont smaller = box->font();
    QVERIFY(QFontInfo(smaller).pointSizeF() < QFontInfo(own).pointSizeF());
    box->resize(size.width() * 3, size.height());
    QCOMPARE(box->font(), own);
    box->resize(size);
    QCOMPARE(box->font(), smaller);
    const QString cut = wholeIn(box->grab().toImage(), boxTextRoom(box), box->text(), box->font());
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

// A number exactly as wide as the room its box leaves for text keeps the
// box's own font; a pixel less room draws it smaller.
void TestWindowWholeText::exactFitKeepsTheFont()
{
    SimulationWindow s;
    const QFont own = s.w.centralWidget()->font();
    s.w.mOptionsPressure2->trigger();
    s.w.tbManometer->setValue(1);
    QLineEdit *box = s.w.edPressure;
    QCOMPARE(box->text(), QString("9.68E-6"));
    QCOMPARE(box->font(), own);
    // The line edit lays its text out as a text layout does, and keeps a
    // pixel for the cursor after the two of its margin.
    QTextLayout layout(box->text(), own);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const int needed = static_cast<int>(std::ceil(line.naturalTextWidth()));
    const int beside = box->width() - (boxTextRoom(box).width() - 1);
    box->resize(needed + beside, box->height());
    QCOMPARE(box->font(), own);
    box->resize(needed + beside - 1, box->height());
    QVERIFY(box->font() != own);
    QVERIFY(box->font().pointSizeF() < QFontInfo(own).pointSizeF());
}

void TestWindowWholeText::liquidNamesWholeInTheClosedList_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("entry");
    const QStringList names = sim::liquidNames();
    for (const QString &style : styles()) {
        for (int entry = 0; entry < names.size(); ++entry)
            QTest::newRow(qPrintable(style + ": " + names[entry])) << style << entry;
    }
}

// Each entry, chosen, stands whole in the closed list; the list keeps its
// width and its entries, and the open list keeps the window's font.
void TestWindowWholeText::liquidNamesWholeInTheClosedList()
{
    QFETCH(QString, style);
    QFETCH(int, entry);
    if (!installed(style))
        QSKIP("style not installed");
    const StyleForTest styled(style);
    SimulationWindow s;
    QComboBox *list = s.w.cobLiquids;
    QCOMPARE(list->count(), int(sim::liquidNames().size()));
    QCOMPARE(list->width(), LayoutScale::of(list).map(QRect(720, 0, 133, 1)).width());
    list->setCurrentIndex(entry);
    const QImage image = list->grab().toImage();
    const QString cut = wholeIn(image, entryRoom(list), list->currentText(), list->font());
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    QCOMPARE(list->view()->font().pointSizeF(), s.w.centralWidget()->font().pointSizeF());
    QCOMPARE(list->view()->font().pixelSize(), s.w.centralWidget()->font().pixelSize());
}

void TestWindowWholeText::captionWholeOnTheButton_data()
{
    QTest::addColumn<QString>("style");
    for (const QString &style : styles())
        QTest::newRow(qPrintable(style)) << style;
}

// Calculate, shown in manual mode, reads whole at the window's factor.
void TestWindowWholeText::captionWholeOnTheButton()
{
    QFETCH(QString, style);
    if (!installed(style))
        QSKIP("style not installed");
    const StyleForTest styled(style);
    SimulationWindow s;
    s.w.mOptionsTrackbar->trigger();
    QPushButton *button = s.w.btCalc;
    QVERIFY(button->isVisible());
    const QImage image = button->grab().toImage();
    const QRect inside = button->rect().adjusted(3, 4, -3, -4);
    const QString cut = wholeIn(image, inside, button->text(), button->font());
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

namespace {

// The room of a box 900 pixels wide that wraps from 450, so many lines high.
ReportText::Room roomOfLines(const QFont &font, double lines, int lineWidth = 900,
                             int wrapsFrom = 450)
{
    return {lineWidth, int(std::ceil(QFontMetricsF(font).lineSpacing() * lines)), wrapsFrom};
}

// Where the shown text differs from the message as laid out, or "": every
// paragraph of `expected` is there, broken only inside a run with no blank,
// where the line is full, and no line without a blank is wider than the
// room's.
QString brokenOnlyWhereFull(const QString &shown, const QString &expected, const QFont &font,
                            int lineWidth)
{
    const QFontMetricsF metrics(font);
    // A broken line leaves room for the overhang of a glyph at its end.
    const qreal room = lineWidth - std::max<qreal>(0, -metrics.minRightBearing());
    const QStringList lines = shown.split(u'\n');
    qsizetype at = 0;
    for (const QString &paragraph : expected.split(u'\n')) {
        QString joined;
        while (at < lines.size() && joined.size() < paragraph.size()) {
            const QString &line = lines[at++];
            // The box itself wraps a line with blanks; one without stays whole.
            if (!line.contains(u' ') && metrics.horizontalAdvance(line) > lineWidth)
                return QStringLiteral("wider than the line: '%1'").arg(line);
            joined += line;
            if (joined.size() < paragraph.size()) {
                // A break the report added: inside a run, the line full.
                if (line.isEmpty() || line.back().isSpace())
                    return QStringLiteral("a break after a blank: '%1'").arg(line);
                if (metrics.horizontalAdvance(line + paragraph[joined.size()]) <= room)
                    return QStringLiteral("broken before the line is full: '%1'").arg(line);
            }
        }
        if (joined != paragraph)
            return QStringLiteral("'%1' stands for the paragraph '%2'").arg(joined, paragraph);
    }
    return at == lines.size() ? QString() : QStringLiteral("lines left over");
}

// A face that draws the control pictures, U+2400 to U+241F and DEL's
// U+2421, as plain blocks: a bitmap font written here, so a machine whose
// faces have no such pictures checks them too.
QFont controlPicturesFace()
{
    static const QString family = [] {
        QByteArray bdf = "STARTFONT 2.1\n"
                         "FONT -depthgauge-Pictures-Medium-R-Normal--16-160-75-75-C-80-ISO10646-1\n"
                         "SIZE 16 75 75\nFONTBOUNDINGBOX 8 16 0 -4\n"
                         "STARTPROPERTIES 3\nFONT_ASCENT 12\nFONT_DESCENT 4\n"
                         "FAMILY_NAME \"Depthgauge Pictures\"\nENDPROPERTIES\n";
        QList<int> codes;
        for (int code = 0x2400; code <= 0x241F; ++code)
            codes << code;
        codes << 0x2421;
        bdf += "CHARS " + QByteArray::number(codes.size()) + '\n';
        for (int code : codes) {
            bdf += "STARTCHAR u" + QByteArray::number(code, 16) + "\nENCODING "
                    + QByteArray::number(code)
                    + "\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 16 0 -4\nBITMAP\n"
                    + QByteArray("FF\n").repeated(16) + "ENDCHAR\n";
        }
        bdf += "ENDFONT\n";
        return QFontDatabase::applicationFontFamilies(
                       QFontDatabase::addApplicationFontFromData(bdf))
                .value(0);
    }();
    QFont face(family);
    face.setPixelSize(16);
    return face;
}

bool halvesPaired(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

} // namespace

void TestWindowWholeText::reportText_data()
{
    QTest::addColumn<bool>("pictures"); // in a face that draws the control pictures
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("lines"); // the room's height, in lines
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<QString>("shown"); // whole: the text with its marks; else ""
    QTest::addColumn<bool>("fills");    // shortened: the line is filled
    const QString end = QStringLiteral("\" is an invalid float.");
    const auto row = [](const char *tag, const QString &message, double lines, int lineWidth,
                        const QString &shown, bool fills = true, bool pictures = false) {
        QTest::newRow(tag) << pictures << message << lines << lineWidth << shown << fills;
    };
    // The control characters as their pictures where the face draws them
    // (the first, NUL, and the last, the unit separator, too), else as codes.
    const QString controls = QStringLiteral("\"1") + QChar(0) + "2" + QChar(0x7F) + "3"
            + QChar(0x1B) + "4" + QChar(0x1F) + end;
    const QString asPictures = "\"1\u24002\u24213\u241B4\u241F" + end;
    row("NUL, DEL, ESC and the unit separator in a face with their pictures", controls, 5, 900,
        asPictures, true, true);
    row("NUL, DEL, ESC and the unit separator in the window's face", controls, 5, 900,
        QFontMetrics(QApplication::font()).inFontUcs4(0x2400)
                ? asPictures
                : "\"1\u2039U+0000\u203A2\u2039U+007F\u203A3\u2039U+001B\u203A4"
                  "\u2039U+001F\u203A"
                        + end);
    // Breaks the box would not make are the report's: only inside a run
    // longer than a line, in any line of the text. A line feed is a mark
    // like the other control characters, never a break.
    const QFont face = QApplication::font();
    const QFontMetrics faceMetrics(face);
    const QString lineFeed = faceMetrics.inFontUcs4(0x240A) ? QStringLiteral("\u240A")
                                                            : QStringLiteral("\u2039U+000A\u203A");
    const QString run(300, u'7');
    row("a run between two words, broken where its lines end", "\"1 " + run + " 2" + end, 12, 400,
        "\"1 " + run + " 2" + end);
    row("runs between blanks", "\"" + run + " " + run + " " + run + end, 30, 300,
        "\"" + run + " " + run + " " + run + end);
    row("a run after a line feed", "\"1\n" + run + "\n2" + end, 12, 400,
        "\"1" + lineFeed + run + lineFeed + "2" + end);
    const QString words = QString("12345 ").repeated(60);
    row("blanks after a line feed: no break added", "\"1\n" + words + "x" + end, 30, 900,
        "\"1" + lineFeed + words + "x" + end);
    // The box wraps a line wider than 450 pixels at 450: too many lines for
    // a room of 4, enough for one of 40.
    row("words wrapped at the wrap width: too tall for 4 lines", "\"" + words + end, 4, 900, "");
    row("words wrapped at the wrap width: 40 lines hold them", "\"" + words + end, 40, 900,
        "\"" + words + end);
    // Exactly as tall as the room: whole; half a line more than the room:
    // shortened. The lines are those of the text wrapped at 450 pixels.
    QTextLayout wrapped("\"" + words + end, face);
    QTextOption wordWrap;
    wordWrap.setWrapMode(QTextOption::WordWrap);
    wrapped.setTextOption(wordWrap);
    wrapped.beginLayout();
    int wrappedLines = 0;
    for (QTextLine line = wrapped.createLine(); line.isValid(); line = wrapped.createLine()) {
        line.setLineWidth(450);
        ++wrappedLines;
    }
    wrapped.endLayout();
    row("wrapped lines in a room just as tall", "\"" + words + end, wrappedLines, 900,
        "\"" + words + end);
    row("wrapped lines in a room half a line short", "\"" + words + end, wrappedLines - 0.5, 900,
        "", false);
    row("a thousand digits in a room of one line", "\"" + QString(1000, u'1') + end, 1, 900, "");
    // Far longer than any text the room holds, however narrow its marks:
    // shortened, without being laid out.
    row("a digit under 20,000 combining accents", "\"1" + QString(20000, QChar(0x0301)) + end, 40,
        900, "", false);
    // A room wide enough for both kept ends whole: a character outside the
    // BMP where either end is cut is left out whole, never halved.
    const QString pair = QString::fromUcs4(U"\U0001D7CF");
    const QString cutAtPairs = "\"" + QString(398, u'1') + pair + QString(2000, u'2') + pair
            + QString(399 - end.size(), u'3') + end;
    row("a character outside the BMP at either cut", cutAtPairs, 0.5, 1 << 20, "", false);
}

// What the report's box shows of a message in its room: whole, with its
// marks, where it fits; else both ends on one line that fills the room.
void TestWindowWholeText::reportText()
{
    QFETCH(bool, pictures);
    QFETCH(QString, message);
    QFETCH(double, lines);
    QFETCH(int, lineWidth);
    QFETCH(QString, shown);
    QFETCH(bool, fills);
    const QFont font = pictures ? controlPicturesFace() : QApplication::font();
    if (pictures)
        QVERIFY(QFontMetrics(font).inFontUcs4(0x2400));
    const ReportText::Shown report
            = ReportText::forRoom(message, font, roomOfLines(font, lines, lineWidth));
    QCOMPARE(report.whole, !shown.isEmpty());
    if (report.whole) {
        const QString mismatch = brokenOnlyWhereFull(report.text, shown, font, lineWidth);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        return;
    }
    // One line, both ends kept as far as the line allows: it fills the
    // room but for a character or two.
    const QFontMetricsF metrics(font);
    QVERIFY(!report.text.contains(u'\n'));
    const qreal width = metrics.horizontalAdvance(report.text);
    QVERIFY2(width <= lineWidth && (!fills || width >= lineWidth - 3 * metrics.maxWidth()),
             qPrintable(QStringLiteral("%1 of %2 px").arg(width).arg(lineWidth)));
    QVERIFY(report.text.contains(QChar(0x2026)));
    QVERIFY(halvesPaired(report.text));
}

void TestWindowWholeText::reportOfAMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown"); // where whole: what the box shows, its line breaks aside
    QTest::addColumn<QStringList>("wholeOn"); // the screens that hold it whole
    const QString end = QStringLiteral("\" is an invalid float");
    // A control character's mark: its symbol where the report's font has one
    // (U+2400 and on; U+2421 for DEL), else its code.
    const QFontMetrics reportFont(QApplication::font("QMessageBox"));
    const auto mark = [&](char32_t c) {
        const char32_t symbol = c == 0x7F ? 0x2421 : 0x2400 + c;
        if (reportFont.inFontUcs4(symbol))
            return QString::fromUcs4(&symbol, 1);
        return QStringLiteral("\u2039U+%1\u203A").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    };
    const QString tab = mark(0x09);
    const QString lineFeed = mark(0x0A);
    const QStringList large = {"laptop-dock", "projector", "wide"};
    QStringList every = large;
    every << "projector-dock@1.5"
          << "projector-dock@1.75"
          << "projector-dock@2";
    const QStringList none;
    const auto row = [&](const char *tag, const QString &message, const QString &shown,
                         const QStringList &wholeOn) {
        QTest::newRow(tag) << message << shown << wholeOn;
    };
    row("short: shown whole, no details", "\"x" + end, "\"x" + end + '.', every);
    row("a format tag is text", "\"<b>1</b>" + end, "\"<b>1</b>" + end + '.', every);
    row("a long quote with blanks, wrapped", "\"" + QString("1 ").repeated(40) + "x" + end,
        "\"" + QString("1 ").repeated(40) + "x" + end + '.', every);
    const QString digits84 = "\"" + QString(84, QLatin1Char('1')) + "x" + end;
    QVERIFY(digits84.size() + 1 == 108);
    row("108 characters: 84 digits and an x", digits84, digits84 + '.', every);
    const QString digits200 = "\"" + QString(199, QLatin1Char('1')) + "x" + end;
    row("200 digits: a run broken where the line ends", digits200, digits200 + '.', every);
    row("a right-to-left mark before 1", "\"\u200F1" + end, "\"\u2039U+200F\u203A1" + end + '.',
        every);
    row("1 and a zero-width space", "\"1\u200B" + end, "\"1\u2039U+200B\u203A" + end + '.', every);
    row("a right-to-left override around 5.1", "\"\u202E5.1\u202C" + end,
        "\"\u2039U+202E\u203A5.1\u2039U+202C\u203A" + end + '.', every);
    row("a tab and a line feed, as typed between 1, 2 and 3", "\"1\t2\n3" + end,
        "\"1" + tab + "2" + lineFeed + "3" + end + '.', every);
    row("a tilde stays a tilde", "\"1~" + end, "\"1~" + end + '.', every);
    row("an isolate, a joiner, a soft hyphen, a line separator",
        "\"\u20661\u200D2\u00AD3\u20284\u2069" + end,
        "\"\u2039U+2066\u203A1\u2039U+200D\u203A2\u2039U+00AD\u203A3\u2039U+2028\u203A4"
        "\u2039U+2069\u203A"
                + end + '.',
        every);
    row("a tag character outside the BMP", "\"1" + QString::fromUcs4(U"\U000E0041") + end,
        "\"1\u2039U+E0041\u203A" + end + '.', every);
    const QString longControls = "\"" + QString(399, QLatin1Char('1'))
            + QString::fromUcs4(U"\U0001D7CF") + "\t\r" + QString(3000, QLatin1Char('2')) + "\x7f"
            + end;
    row("3,400 digits with control characters, wrapped", longControls,
        "\"" + QString(399, QLatin1Char('1')) + QString::fromUcs4(U"\U0001D7CF") + tab + mark(0x0D)
                + QString(3000, QLatin1Char('2')) + mark(0x7F) + end + '.',
        large);
    const QString digits4500 = "\"" + QString(4499, QLatin1Char('1')) + "x" + end;
    row("4,500 digits: whole on the screens that hold it", digits4500, digits4500 + '.',
        {"projector", "wide"});
    row("40,000 digits", "\"" + QString(39999, QLatin1Char('1')) + "x" + end, "", none);
    row("1,000,000 digits", "\"" + QString(999999, QLatin1Char('1')) + "x" + end, "", none);
    row("500 line feeds: marks, whole on the screens that hold it",
        "\"" + QString("1\n").repeated(500) + "x" + end,
        "\"" + QString("1" + lineFeed).repeated(500) + "x" + end + '.',
        lineFeed.size() == 1 ? large + QStringList {"projector-dock@1.5"}
                             : QStringList {"projector", "wide"});
    row("a long quote of format characters", "\"" + QString("\u200F1").repeated(3000) + end, "",
        none);
}

// The real report of a message of any length on this screen: the message
// whole, its invisible characters as visible marks, where it fits the
// screen; else a quote of both ends on one line that fits it, and the whole
// message, to its last character, in the details. The box stands inside the
// screen either way.
void TestWindowWholeText::reportOfAMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QStringList, wholeOn);
    const bool whole = wholeOn.contains(g_place);
    const QString exact = message + u'.';
    SimulationWindow f;
    MessageBoxes::setInterceptor(nullptr);
    const QRect screen = f.w.screen()->availableGeometry();

    struct Seen
    {
        bool box = false;
        QString text, details;
        Qt::TextFormat format = Qt::AutoText;
        QSize size;
        int textWidth = 0;
        bool labelWhole = false;
        double detailsSeconds = -1;
    } seen;
    sim::whenBoxOpens([&](QMessageBox *box) {
        seen.box = true;
        seen.text = box->text();
        seen.details = box->detailedText();
        seen.format = box->textFormat();
        seen.size = box->frameGeometry().size()
                + QSize(kFrameAllowance.left() + kFrameAllowance.right(),
                        kFrameAllowance.top() + kFrameAllowance.bottom());
        for (const QString &line : box->text().split(u'\n'))
            seen.textWidth = std::max(seen.textWidth, box->fontMetrics().horizontalAdvance(line));
        // The label holds all its lines: as tall as its text at its width.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            seen.labelWhole = label->height() >= label->heightForWidth(label->width());
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole) {
                QElapsedTimer clock;
                clock.start();
                button->click();
                box->repaint();
                QCoreApplication::processEvents();
                seen.detailsSeconds = clock.elapsed() / 1000.0;
            }
        }
        box->button(QMessageBox::Ok)->click();
    });
    MessageBoxes::reportError(&f.w, message);
    QVERIFY(seen.box);
    QCOMPARE(seen.format, Qt::PlainText);
    QVERIFY2(seen.size.width() <= screen.width() && seen.size.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(seen.size.width()).arg(seen.size.height())));
    QVERIFY(seen.labelWhole);
    if (whole) {
        // Breaks only inside a run too long for the line; nothing else differs.
        QCOMPARE(QString(seen.text).remove(u'\n'), QString(shown).remove(u'\n'));
        // A short message stands on one line: a line feed in it is a mark, not
        // a break.
        constexpr qsizetype kShort = 40;
        if (message.size() < kShort)
            QVERIFY2(!seen.text.contains(u'\n'), qPrintable(seen.text));
        QVERIFY(seen.details.isEmpty());
        return;
    }
    // The details are plain text in a text area, which keeps every character
    // but shows a carriage return as the line break it is. Opening them takes
    // well under a second; a freeze of many seconds fails here.
    QVERIFY2(seen.details == QString(exact).replace(u'\r', u'\n'),
             "the details hold the whole message");
    QVERIFY2(seen.detailsSeconds >= 0 && seen.detailsSeconds < 20,
             qPrintable(QString::number(seen.detailsSeconds)));
    QVERIFY2(seen.text.size() < 300, qPrintable(QString::number(seen.text.size())));
    QVERIFY(seen.textWidth <= screen.width());
    QVERIFY(!seen.text.contains(u'\n'));
    QVERIFY(seen.text.contains(QChar(0x2026)));
    // Both ends of the quote stand in the box, the message's end whole; no
    // invisible character among them.
    QVERIFY(seen.text.startsWith(exact.left(1)));
    QVERIFY2(seen.text.endsWith(QStringLiteral("\" is an invalid float.")), qPrintable(seen.text));
    for (qsizetype i = 0; i < seen.text.size(); ++i) {
        const QChar::Category category = seen.text[i].category();
        QVERIFY(category != QChar::Other_Control && category != QChar::Other_Format);
        // What the box shows is whole characters: no half of a pair alone.
        if (seen.text[i].isHighSurrogate())
            QVERIFY(i + 1 < seen.text.size() && seen.text[i + 1].isLowSurrogate());
        else
            QVERIFY(!seen.text[i].isLowSurrogate());
    }
}

void TestWindowWholeText::titlesWholeInTheBoxes_data()
{
    QTest::addColumn<QString>("command"); // what opens the box
    QTest::newRow("About") << "mHelpAbout";
    QTest::newRow("the error report") << "report";
    QTest::newRow("a data error") << "btCalc";
}

// A box is wide enough for its title to stand whole in a title bar that
// centres it between the icon and three buttons of its own, as the one Qt
// draws under Wayland does (about 80 pixels each side), in a bold face of at
// least 14 pixels.
void TestWindowWholeText::titlesWholeInTheBoxes()
{
    QFETCH(QString, command);
    SimulationWindow s;
    MessageBoxes::setInterceptor(nullptr);
    QString title;
    int width = 0;
    sim::whenBoxOpens([&](QMessageBox *box) {
        title = box->windowTitle();
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    if (command == QLatin1String("mHelpAbout")) {
        s.w.mHelpAbout->trigger();
    } else if (command == QLatin1String("report")) {
        MessageBoxes::reportError(&s.w, QStringLiteral("\"x\" is an invalid float"));
    } else {
        s.w.mOptionsTrackbar->trigger();
        s.w.edDepth->setText(QString());
        s.w.btCalc->click();
    }
    QVERIFY(!title.isEmpty());
    QFont face = QApplication::font();
    face.setBold(true);
    if (QFontInfo(face).pixelSize() < 14)
        face.setPixelSize(14);
    const int needed = QFontMetrics(face).horizontalAdvance(title) + 2 * 80;
    QVERIFY2(width >= needed,
             qPrintable(QStringLiteral("'%1': %2 < %3").arg(title).arg(width).arg(needed)));
}

void TestWindowWholeText::layoutHoldsItsProportions_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("manual"); // the Calculate button shown, the slider hidden
    for (const QString &style : styles()) {
        QTest::newRow(qPrintable(style + ": slider mode")) << style << false;
        QTest::newRow(qPrintable(style + ": manual mode")) << style << true;
    }
}

// At the factor the window is drawn at on this screen, read from what it
// paints: no control's rectangle overlaps another's outside the drawing area
// (inside it, the pictures and bars lie on the white by design, all but the
// depth scale's caption, which stands beside its bar); every caption's ink is
// whole and clear of every box; the boxes' texts are whole and centred in
// them; and the drawing area's outline and the depth scale's bar are there,
// at least a device pixel wide, along their whole length.
void TestWindowWholeText::layoutHoldsItsProportions()
{
    QFETCH(QString, style);
    QFETCH(bool, manual);
    if (!installed(style))
        QSKIP("style not installed");
    const StyleForTest styled(style);
    SimulationWindow s;
    if (manual)
        s.w.mOptionsTrackbar->trigger();
    const double factor = LayoutScale::of(&s.w).factor();
    QWidget *client = s.w.centralWidget();
    const QImage image = client->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QString where
            = QStringLiteral("factor %1, %2 device pixels a pixel: ").arg(factor).arg(ratio);

    const std::vector<QWidget *> panel
            = {s.w.StaticText1, s.w.Label1,      s.w.cobLiquids, s.w.Label2,      s.w.edDensity,
               s.w.laUDensity,  s.w.Label3,      s.w.edDepth,    s.w.laUDepth,    s.w.Label4,
               s.w.edPressure,  s.w.laUPressure, s.w.laDepth,    s.w.tbManometer, s.w.btCalc};
    std::vector<QWidget *> shown;
    for (QWidget *control : panel) {
        if (control->isVisible())
            shown.push_back(control);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect a = shown[i]->geometry();
        QVERIFY2(!a.intersects(s.w.Shape1->geometry()),
                 qPrintable(where + named(shown[i], a) + " on the drawing area"));
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const QRect b = shown[j]->geometry();
            QVERIFY2(!a.intersects(b),
                     qPrintable(where + named(shown[i], a) + " overlaps " + named(shown[j], b)));
        }
    }
    QVERIFY2(!s.w.Label5->geometry().intersects(s.w.Shape2->geometry()),
             qPrintable(where + named(s.w.Label5, s.w.Label5->geometry()) + " overlaps "
                        + named(s.w.Shape2, s.w.Shape2->geometry())));

    // Each caption as painted: as wide and as tall as drawn on its own, and
    // none of its ink on a box.
    std::vector<QWidget *> boxes = {s.w.cobLiquids, s.w.edDensity, s.w.edDepth, s.w.edPressure};
    for (QWidget *control :
         {static_cast<QWidget *>(s.w.tbManometer), static_cast<QWidget *>(s.w.btCalc)}) {
        if (control->isVisible())
            boxes.push_back(control);
    }
    for (QLabel *caption : {s.w.Label1, s.w.Label2, s.w.Label3, s.w.Label4, s.w.Label5,
                            s.w.laUDensity, s.w.laUDepth, s.w.laUPressure, s.w.laDepth}) {
        if (!caption->isVisible())
            continue;
        const QRect area = insideInDevice(caption->geometry(), ratio);
        const QColor ground = groundOf(image, area);
        const QRect ink = inkBox(image, area, ground);
        const QRect free
                = freeInkBox(caption->text(), caption->font(), inkColourOf(image, area, ground),
                             ground, caption->height(), ratio);
        const QString figures = QStringLiteral("%1: ink %2x%3 at %4,%5, drawn freely %6x%7")
                                        .arg(named(caption, caption->geometry()))
                                        .arg(ink.width())
                                        .arg(ink.height())
                                        .arg(ink.x())
                                        .arg(ink.y())
                                        .arg(free.width())
                                        .arg(free.height());
        QVERIFY2(ink.width() >= free.width() - slack(ratio, caption->text())
                         && ink.height() >= free.height() - rowSlack(ratio),
                 qPrintable(where + figures));
        for (QWidget *box : boxes) {
            const QRect onBox = inDevice(box->geometry(), ratio);
            QVERIFY2(!ink.intersects(onBox),
                     qPrintable(where + figures + " runs into " + named(box, box->geometry())));
        }
    }

    // The boxes' texts: whole, and their middle within a device pixel or so
    // of where the text drawn freely in a line of the box's height has it.
    for (QLineEdit *box : {s.w.edDensity, s.w.edDepth}) {
        const QImage painted = box->grab().toImage();
        // All the rows the line edit lets its text paint on.
        const QRect room = insideInDevice(boxTextRoom(box).adjusted(0, -2, 0, 2), ratio);
        const QColor ground = groundOf(painted, room);
        const QRect ink = inkBox(painted, room, ground);
        const QRect free = freeInkBox(box->text(), box->font(), inkColourOf(painted, room, ground),
                                      ground, box->height(), ratio);
        const double middle = ink.top() + ink.height() / 2.0;
        const double freeMiddle = free.top() + free.height() / 2.0;
        const QString figures
                = QStringLiteral("%1 '%2' in a box %3 high: ink rows %4..%5, drawn freely %6..%7")
                          .arg(box->objectName())
                          .arg(box->text())
                          .arg(box->height())
                          .arg(ink.top())
                          .arg(ink.bottom())
                          .arg(free.top())
                          .arg(free.bottom());
        QVERIFY2(ink.height() >= free.height() - rowSlack(ratio)
                         && ink.width() >= free.width() - slack(ratio, box->text()),
                 qPrintable(where + figures));
        QVERIFY2(std::abs(middle - freeMiddle) <= ratio + 0.5, qPrintable(where + figures));
    }

    // The outline of the drawing area and the depth scale's bar, black along
    // the whole of each.
    // A shape's edges fall between device pixels at a fractional ratio; its
    // length is that of the device pixels wholly inside it, give or take one.
    const QRect drawing = inDevice(s.w.Shape1->geometry(), ratio);
    const int drawingLength = insideInDevice(s.w.Shape1->geometry(), ratio).height() - 1;
    int leftOutline = 0;
    int rightOutline = 0;
    for (int x = drawing.left(); x <= drawing.left() + 1; ++x)
        leftOutline = std::max(leftOutline, blackRun(image, x, drawing));
    for (int x = drawing.right() - 1; x <= drawing.right(); ++x)
        rightOutline = std::max(rightOutline, blackRun(image, x, drawing));
    QVERIFY2(leftOutline >= drawingLength, qPrintable(where + "the drawing area's left outline"));
    QVERIFY2(rightOutline >= drawingLength, qPrintable(where + "the drawing area's right outline"));
    const QRect bar = inDevice(s.w.Shape2->geometry(), ratio);
    const int barLength = insideInDevice(s.w.Shape2->geometry(), ratio).height() - 1;
    int barColumns = 0;
    for (int x = bar.left(); x <= bar.right(); ++x) {
        if (blackRun(image, x, bar) >= barLength)
            ++barColumns;
    }
    QVERIFY2(barColumns >= 1,
             qPrintable(where + "no depth scale: " + named(s.w.Shape2, s.w.Shape2->geometry())));
}

int main(int argc, char *argv[])
{
    // This program's own screen: the laptop with its dock, or the projector.
    // --factor F scales the whole desktop, as QT_SCALE_FACTOR does.
    std::vector<char *> args(argv, argv + argc);
    for (std::size_t i = 1; i + 1 < args.size();) {
        if (std::strcmp(args[i], "--screen") == 0) {
            g_screen = QString::fromLocal8Bit(args[i + 1]);
        } else if (std::strcmp(args[i], "--factor") == 0) {
            qputenv("QT_SCALE_FACTOR", args[i + 1]);
            g_place = u'@' + QString::fromLocal8Bit(args[i + 1]);
        } else {
            ++i;
            continue;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    if (g_place.startsWith(u'@'))
        g_place.prepend(g_screen);
    else
        g_place = g_screen;
    // --screen weston: the compositor's output the runner started, through
    // Qt's Wayland platform, instead of a screen of its own.
    if (g_screen != QLatin1String("weston")) {
        const QByteArray platform = "offscreen:configfile=" DEPTHGAUGE_SOURCE_DIR
                                    "/tests/window/screens/"
                + g_screen.toLocal8Bit() + ".json";
        qputenv("QT_QPA_PLATFORM", platform);
    }
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    TestWindowWholeText test;
    return QTest::qExec(&test, count, args.data());
}

#include "test_window_whole_text.moc"
