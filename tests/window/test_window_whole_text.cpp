// Every number the window writes into a box, every liquid's name in the closed
// list and the button's caption stand whole in their controls, read from the
// pixels the window paints: on a laptop of 1366 x 768 with a 40-pixel dock
// (the program's default screen, 1366 x 728) and on a 1024 x 768 projector
// (--screen projector), under each installed style. A text that is cut
// paints less ink than the same text drawn freely in the same font, or ink
// that runs into the control's edge.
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

// The columns of `area` that hold ink: pixels far from the ground colour.
struct Ink
{
    int first = -1, last = -1;
    int width() const { return first < 0 ? 0 : last - first + 1; }
};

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
int freeInkWidth(const QString &text, const QFont &font, QColor ink, QColor ground)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 40, metrics.height() + 20, QImage::Format_RGB32);
    image.fill(ground);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(20, 10 + metrics.ascent(), text);
    }
    return inkIn(image, image.rect(), ground).width();
}

// The text of a control, whole: its ink inside `room` as wide as when drawn
// freely (a pixel either way for where the glyphs fall between pixels). A
// text cut at either end, or run past the room, paints less there.
QString wholeIn(const QImage &image, const QRect &room, const QString &text, const QFont &font)
{
    const QColor ground = groundOf(image, room);
    const Ink shown = inkIn(image, room, ground);
    const int free = freeInkWidth(text, font, inkColourOf(image, room, ground), ground);
    const QString figures = QStringLiteral("'%1': ink %2..%3 (%4 px) in %5..%6, drawn freely %7 px")
                                    .arg(text)
                                    .arg(shown.first)
                                    .arg(shown.last)
                                    .arg(shown.width())
                                    .arg(room.left())
                                    .arg(room.right())
                                    .arg(free);
    if (shown.width() < free - 1) {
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
// less the line edit's two pixels a side.
QRect boxTextRoom(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    option.state |= QStyle::State_Sunken;
    return box->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, box)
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

} // namespace

class TestWindowWholeText : public QObject
{
    Q_OBJECT

private slots:
    void numbersWholeInTheBoxes_data();
    void numbersWholeInTheBoxes();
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
    // As drawn, the glyphs are hinted to whole pixels: a pixel a glyph. In
    // proportion, within one percent of the room.
    const int least = proportional ? int(room * 0.99) - 1 : room - int(text.size());
    QVERIFY2(width >= least,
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
                if (metrics.horizontalAdvance(line + paragraph[joined.size()]) <= lineWidth)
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
    // longer than a line, in any paragraph.
    const QString run(300, u'7');
    row("a run in the second paragraph, broken where its lines end", "\"1\n" + run + "\n2" + end,
        12, 400, "\"1\n" + run + "\n2" + end);
    row("runs in three paragraphs", "\"" + run + "\n" + run + "\n" + run + end, 30, 300,
        "\"" + run + "\n" + run + "\n" + run + end);
    const QString words = QString("12345 ").repeated(60);
    row("blanks in two paragraphs: no break added", "\"1\n" + words + "x" + end, 30, 900,
        "\"1\n" + words + "x" + end);
    // The box wraps a line wider than 450 pixels at 450: too many lines for
    // a room of 4, enough for one of 40.
    row("words wrapped at the wrap width: too tall for 4 lines", "\"" + words + end, 4, 900, "");
    row("words wrapped at the wrap width: 40 lines hold them", "\"" + words + end, 40, 900,
        "\"" + words + end);
    // Exactly as tall as the room: whole; a line more than the room: shortened.
    const QString five = QStringLiteral("\"1\n2\n3\n4\n5") + end;
    row("five lines in a room of five", five, 5, 900, five);
    row("five lines in a room of four and a half", five, 4.5, 900, "", false);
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
    const QStringList every = {"laptop-dock", "projector", "wide"};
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
        "\"" + QString(399, QLatin1Char('1')) + QString::fromUcs4(U"\U0001D7CF")
                + "\t\u2039U+000D\u203A" + QString(3000, QLatin1Char('2')) + "\u2039U+007F\u203A"
                + end + '.',
        every);
    const QString digits4500 = "\"" + QString(4499, QLatin1Char('1')) + "x" + end;
    row("4,500 digits: whole on the screens that hold it", digits4500, digits4500 + '.',
        {"projector", "wide"});
    row("40,000 digits", "\"" + QString(39999, QLatin1Char('1')) + "x" + end, "", none);
    row("1,000,000 digits", "\"" + QString(999999, QLatin1Char('1')) + "x" + end, "", none);
    row("many lines", "\"" + QString("1\n").repeated(500) + "x" + end, "", none);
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
    const bool whole = wholeOn.contains(g_screen);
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

int main(int argc, char *argv[])
{
    // This program's own screen: the laptop with its dock, or the projector.
    std::vector<char *> args(argv, argv + argc);
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        if (std::strcmp(args[i], "--screen") == 0) {
            g_screen = QString::fromLocal8Bit(args[i + 1]);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    }
    const QByteArray platform = "offscreen:configfile=" DEPTHGAUGE_SOURCE_DIR
                                "/tests/window/screens/"
            + g_screen.toLocal8Bit() + ".json";
    qputenv("QT_QPA_PLATFORM", platform);
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    TestWindowWholeText test;
    return QTest::qExec(&test, count, args.data());
}

#include "test_window_whole_text.moc"
