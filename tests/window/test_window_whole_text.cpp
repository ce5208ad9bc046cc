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

#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "window/layout_scale.h"
#include "window/screen_fit.h"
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
// less the line edit's two pixels a side. A style may pad a locked box more.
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
    void longNumbersJustSmallEnough_data();
    void longNumbersJustSmallEnough();
    void typedTextKeepsTheBoxFont();
    void liquidNamesWholeInTheClosedList_data();
    void liquidNamesWholeInTheClosedList();
    void captionWholeOnTheButton_data();
    void captionWholeOnTheButton();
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
    // Typing over the program's smaller number gives the box its font back.
    s.w.edPressure->setFocus();
    s.w.edPressure->end(false);
    QTest::keyClick(s.w.edPressure, Qt::Key_Backspace);
    QCOMPARE(s.w.edPressure->font(), own);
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
