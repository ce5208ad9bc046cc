// SPDX-License-Identifier: MIT
// A long random run on the real window: slider moves and drags, typed texts
// (numbers, junk, long, control and non-ASCII texts), liquid picks, every
// menu command and Calculate clicks, with every message box recorded and
// closed at once, as a user clicking OK would. After every step the window
// must still hold together:
// - exactly one mark in each option group, and the fields agree with them;
// - the unit label, sPUnit and the checked unit name the same unit;
// - the pressure box is empty or shows the text the program last wrote there,
//   unless the user has typed into it since;
// - the manometer is in the state the last display change left: at rest
//   (Top 72, bars hidden), measuring (Top 98..298, both bars as long as the
//   last shown pressure) or over range (bars hidden);
// - a calculation that passed shows exactly its result, and every box shown
//   carries one of the system's own texts.
//
// DEPTHGAUGE_RANDOM_SEED sets the seed (printed at the start) and
// DEPTHGAUGE_RANDOM_STEPS the number of steps (5000 by default, shared among
// the rows); a failure prints the seed, the step and the steps before it.
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "model/pressure.h"
#include "window_fixture.h"

using sim::RecordedBox;
using sim::SimulationWindow;

namespace {

constexpr std::uint64_t kDefaultSeed = 20230101;
constexpr int kDefaultSteps = 5000;

std::uint64_t envNumber(const char *name, std::uint64_t fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const qulonglong n = value.toULongLong(&ok);
    return ok ? n : fallback;
}

// Reproducible on every platform: only the engine's raw output is used, never
// a standard distribution, whose results differ between libraries.
class Dice
{
public:
    explicit Dice(std::uint64_t seed) : m_engine(seed) { }
    int below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T &of(const T (&items)[N])
    {
        return items[below(static_cast<int>(N))];
    }

private:
    std::mt19937_64 m_engine;
};

enum class Act { SliderKey, SliderDrag, SliderClick, Type, Pick, Menu, Exit, Calc, Count };

// How often each kind of step comes up, per row.
using Weights = std::array<int, static_cast<std::size_t>(Act::Count)>;

// The manometer as the last display change left it.
struct ManometerView
{
    int top = 72;      // imManometer's Top
    bool bars = false; // both bars shown
    int barTop = 0;    // the picture Top the bars were placed for
    int bar = 0;       // their length
};

QString printable(const QString &text)
{
    QString out;
    for (const QChar c : text.left(60)) {
        if (c.unicode() < 32 || c.unicode() == 127)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    if (text.size() > 60)
        out += QStringLiteral("...(%1 chars)").arg(text.size());
    return out;
}

} // namespace

class TestRandomRun : public QObject
{
    Q_OBJECT

private slots:
    void randomActions_data();
    void randomActions();
    void cleanup();

private:
    void newWindow();
    TfDepthgauge &window() const { return m_window->w; }
    QString runStep();
    QString check();
    QString checkCalculation();
    QString checkBoxes();
    void followDisplay();

    QString randomText();
    void type(QLineEdit *box, const QString &text);
    void pickLiquid();
    void triggerMenu();
    void moveSlider(Act act);
    Act choose();

    std::unique_ptr<SimulationWindow> m_window;
    std::optional<Dice> m_dice;
    Weights m_weights {};
    char m_decimal = '.';

    // Per step (the boxes are the window's, m_window->boxes).
    int m_picks = 0;
    bool m_calculated = false; // a slider move or Calculate ran its handler
    bool m_resetAsked = false; // a liquid pick or the return to slider mode
    ManometerView m_display;
    std::optional<QString> m_typedPressure;
    bool m_sliderMoved = false;
    QString m_lastMenu;
    std::deque<QString> m_log;
    int m_baseChildren = 0;

    // What the run went through, printed at its end, so a run that never
    // reached a state shows it.
    struct Tally
    {
        int passed = 0, measuring = 0, overRange = 0, dataErrors = 0, reports = 0, resets = 0,
            cutShort = 0, exits = 0;
    } m_tally;
};

// The window's end takes the box seam down with it.
void TestRandomRun::cleanup()
{
    m_window.reset();
    SetNumberSeparators('.', ',');
}

// A new window in place of the last: the old one goes first, so that its end
// does not take down the new one's box seam; the boxes of this step so far
// stay recorded.
void TestRandomRun::newWindow()
{
    std::vector<RecordedBox> boxes;
    if (m_window)
        boxes = std::move(m_window->boxes);
    m_window.reset();
    m_window = std::make_unique<SimulationWindow>();
    m_window->boxes = std::move(boxes);
    connect(window().cobLiquids, &QComboBox::activated, this, [this] { ++m_picks; });
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    m_display = ManometerView {};
    m_typedPressure.reset();
}

void TestRandomRun::randomActions_data()
{
    QTest::addColumn<char>("decimal");
    QTest::addColumn<char>("thousands");
    QTest::addColumn<Weights>("weights");
    QTest::addColumn<int>("share"); // of the steps, in percent

    //                                         key drag click type pick menu exit calc
    QTest::newRow("everything") << '.' << ',' << Weights {10, 6, 4, 22, 10, 30, 1, 17} << 40;
    QTest::newRow("slider mode and liquids")
            << '.' << ',' << Weights {25, 20, 8, 12, 20, 15, 0, 0} << 20;
    QTest::newRow("typing and Calculate")
            << '.' << ',' << Weights {2, 2, 1, 45, 8, 17, 0, 25} << 20;
    QTest::newRow("comma as decimal separator")
            << ',' << '.' << Weights {10, 6, 4, 22, 10, 30, 1, 17} << 20;
}

void TestRandomRun::randomActions()
{
    QFETCH(char, decimal);
    QFETCH(char, thousands);
    QFETCH(Weights, weights);
    QFETCH(int, share);

    const std::uint64_t seed = envNumber("DEPTHGAUGE_RANDOM_SEED", kDefaultSeed);
    const int steps
            = static_cast<int>(envNumber("DEPTHGAUGE_RANDOM_STEPS", kDefaultSteps) * share / 100);
    // Each row has its own stream, so a row is reproduced on its own.
    const std::uint64_t rowSeed
            = seed ^ (qHash(QByteArray(QTest::currentDataTag())) * 0x9E3779B97F4A7C15ULL);
    qInfo("seed %llu (DEPTHGAUGE_RANDOM_SEED), %d steps, row stream %llu",
          static_cast<unsigned long long>(seed), steps, static_cast<unsigned long long>(rowSeed));

    m_dice.emplace(rowSeed);
    m_weights = weights;
    m_decimal = decimal;
    m_log.clear();
    m_tally = Tally {};
    SetNumberSeparators(decimal, thousands);
    newWindow();
    QString problem = check();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    problem.clear();

    for (int step = 1; step <= steps; ++step) {
        m_window->boxes.clear();
        m_picks = 0;
        m_calculated = false;
        m_sliderMoved = false;
        m_resetAsked = false;
        m_lastMenu.clear();
        const QString action = runStep();
        if (QTest::currentTestFailed())
            return;
        m_log.push_back(QStringLiteral("#%1 %2").arg(step).arg(action));
        if (m_log.size() > 40)
            m_log.pop_front();
        followDisplay();
        if (action.startsWith(QLatin1String("File > Exit left")))
            problem = action;
        if (problem.isEmpty())
            problem = checkBoxes();
        if (problem.isEmpty())
            problem = checkCalculation();
        if (problem.isEmpty())
            problem = check();
        if (!problem.isEmpty()) {
            QStringList lines;
            lines << QStringLiteral("seed %1, row \"%2\", step %3: %4")
                             .arg(seed)
                             .arg(QString::fromLatin1(QTest::currentDataTag()))
                             .arg(step)
                             .arg(problem)
                  << QStringLiteral("steps up to it:");
            for (const QString &line : m_log)
                lines << QStringLiteral("  ") + line;
            QFAIL(qPrintable(lines.join(QLatin1Char('\n'))));
        }
        // Paint now and then, so the drawn controls are painted in every state.
        if (step % 16 == 0)
            QCoreApplication::processEvents();
        if (step == 200)
            m_baseChildren = static_cast<int>(window().findChildren<QObject *>().size());
    }
    QCoreApplication::processEvents();
    qInfo("%d calculations passed (%d measuring, %d over range), %d data errors, %d error reports, "
          "%d resets (%d cut short by an error), %d new windows",
          m_tally.passed, m_tally.measuring, m_tally.overRange, m_tally.dataErrors, m_tally.reports,
          m_tally.resets, m_tally.cutShort, m_tally.exits);
    // Nothing piles up: the window holds no more objects than early in the run
    // (a few may come late, such as the list's popup on its first opening).
    if (steps > 200) {
        const int children = static_cast<int>(window().findChildren<QObject *>().size());
        QVERIFY2(children <= m_baseChildren + 20,
                 qPrintable(QStringLiteral("the window's objects grew from %1 to %2")
                                    .arg(m_baseChildren)
                                    .arg(children)));
    }
}

Act TestRandomRun::choose()
{
    int total = 0;
    for (int weight : m_weights)
        total += weight;
    int roll = m_dice->below(total);
    for (std::size_t i = 0; i < m_weights.size(); ++i) {
        if (roll < m_weights[i])
            return static_cast<Act>(i);
        roll -= m_weights[i];
    }
    return Act::Menu;
}

QString TestRandomRun::runStep()
{
    const bool sliderMode = window().mOptionsTrackbar->isChecked();
    Act act = choose();
    // The user can only reach what is on screen: the slider in slider mode,
    // Calculate in manual mode.
    if (!sliderMode && (act == Act::SliderKey || act == Act::SliderDrag || act == Act::SliderClick))
        act = Act::Calc;
    if (sliderMode && act == Act::Calc)
        act = Act::SliderKey;

    switch (act) {
    case Act::SliderKey:
    case Act::SliderDrag:
    case Act::SliderClick: {
        const int before = window().tbManometer->value();
        moveSlider(act);
        m_calculated = m_sliderMoved = window().tbManometer->value() != before;
        return QStringLiteral("slider %1 -> %2").arg(before).arg(window().tbManometer->value());
    }
    case Act::Type: {
        // Only boxes that take typing: the pressure box always, the density
        // box for "--Custom--", the depth box in manual mode.
        std::vector<QLineEdit *> open = {window().edPressure};
        if (!window().edDensity->isReadOnly())
            open.push_back(window().edDensity);
        if (!window().edDepth->isReadOnly())
            open.push_back(window().edDepth);
        QLineEdit *box
                = open[static_cast<std::size_t>(m_dice->below(static_cast<int>(open.size())))];
        const QString text = randomText();
        type(box, text);
        if (box == window().edPressure)
            m_typedPressure = box->text();
        return QStringLiteral("type into %1 \"%2\"").arg(box->objectName(), printable(text));
    }
    case Act::Pick: {
        const int before = window().cobLiquids->currentIndex();
        pickLiquid();
        m_resetAsked = m_picks > 0;
        return QStringLiteral("liquid %1 -> %2%3")
                .arg(before)
                .arg(window().cobLiquids->currentIndex())
                .arg(m_picks ? QString() : QStringLiteral(" (no pick)"));
    }
    case Act::Menu: {
        const bool wasSliderMode = sliderMode;
        const QString before = window().edPressure->text();
        triggerMenu();
        // The last menu item triggered is in the log line; the return to slider
        // mode resets the display.
        m_resetAsked = !wasSliderMode && window().mOptionsTrackbar->isChecked();
        return QStringLiteral("menu %1 (pressure box was \"%2\")")
                .arg(m_lastMenu, printable(before));
    }
    case Act::Exit: {
        window().mFileExit->trigger();
        if (window().isVisible())
            return QStringLiteral("File > Exit left the window open");
        newWindow();
        ++m_tally.exits;
        return QStringLiteral("File > Exit, new window");
    }
    case Act::Calc: {
        if (m_dice->chance(70)) {
            QTest::mouseClick(window().btCalc, Qt::LeftButton);
        } else {
            window().btCalc->setFocus();
            QTest::keyClick(window().btCalc, Qt::Key_Space);
        }
        m_calculated = true;
        return QStringLiteral("Calculate");
    }
    case Act::Count:
        break;
    }
    return QString();
}

void TestRandomRun::moveSlider(Act act)
{
    QSlider *slider = window().tbManometer;
    switch (act) {
    case Act::SliderKey: {
        static const Qt::Key keys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Up,   Qt::Key_Down,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        slider->setFocus();
        QTest::keyClick(slider, m_dice->of(keys));
        break;
    }
    case Act::SliderDrag: {
        // What the slider does under a dragging mouse: held down, the thumb
        // follows, and with tracking on every new position is a change.
        slider->setSliderDown(true);
        int position = slider->value();
        const int reach = m_dice->chance(20) ? 600 : 40;
        position += m_dice->between(-reach, reach);
        slider->setSliderPosition(position);
        slider->setSliderDown(false);
        break;
    }
    case Act::SliderClick:
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                          QPoint(m_dice->below(slider->width()), m_dice->below(slider->height())));
        break;
    default:
        break;
    }
}

QString TestRandomRun::randomText()
{
    const QChar point = QLatin1Char(m_decimal);
    auto number = [&](double x, int kind) {
        const std::string text = kind == 0 ? GeneralNumberText(x)
                : kind == 1                ? FixedNumberText(x, 2)
                                           : ExponentNumberText(x, 3);
        return QString::fromStdString(text);
    };
    static const char *const kWords[]
            = {"",    "   ",   "1",      "0",      "-1",      "5",        "5.001", "-0.001",
               "-0",  "2.345", " 2 ",    "1e3",    ".",       "inf",      "-INF",  "nan",
               "NaN", "1e20",  "1e305",  "1e",     "1e+",     "+.e-",     "abc",   "5cm",
               "1,5", "1.5",   "0.0005", "13.546", "9.81E-3", "1.0E+300", "+Inf",  "Nan"};
    static const char *const kControl[] = {"\t2\n",
                                           "\x01",
                                           "1\x7f",
                                           "\r\n",
                                           "\x1b[A",
                                           "4\x08",
                                           "\x1f"
                                           "3"};
    static const char16_t *const kNonAscii[]
            = {u"é", u"³", u"２", u"1٫5", u"−1", u"1\u00a0000", u"💧", u"中文", u"1,5\u200b", u"ℵ0"};
    switch (m_dice->below(10)) {
    case 0:
    case 1: // a depth the slider could give, in any form
        return number(m_dice->between(-50, 560) / 100.0, m_dice->below(3));
    case 2: // a density or pressure, plain or tiny or huge
        return number(std::ldexp(static_cast<double>(m_dice->between(1, 1 << 20)),
                                 m_dice->between(-40, 30)),
                      m_dice->below(3));
    case 3:
    case 4: { // the system's own edge cases, with this setting's separator
        QString text = QString::fromLatin1(m_dice->of(kWords));
        if (m_dice->chance(80))
            text.replace(QLatin1Char('.'), point);
        return text;
    }
    case 5: { // junk
        QString text;
        const int length = m_dice->between(1, 12);
        for (int i = 0; i < length; ++i)
            text += QChar(m_dice->between(33, 126));
        return text;
    }
    case 6: { // long: digits, maybe with a point and an exponent
        QString text;
        const int length = m_dice->between(256, 4000);
        for (int i = 0; i < length; ++i)
            text += QChar('0' + m_dice->below(10));
        if (m_dice->chance(50))
            text.insert(m_dice->below(length), point);
        if (m_dice->chance(30))
            text += QStringLiteral("e-%1").arg(m_dice->between(0, 400));
        return text;
    }
    case 7:
        return QString::fromLatin1(m_dice->of(kControl));
    case 8:
        return QString::fromUtf16(m_dice->of(kNonAscii));
    default: { // a number with blanks and control characters, NUL among them,
               // around it, and now and then one inside it
        QString text = number(m_dice->between(0, 600) / 100.0, 0);
        if (m_dice->chance(10))
            text.insert(m_dice->below(int(text.size()) + 1), QChar(0));
        return QChar(m_dice->between(0, 32)) + text + QChar(m_dice->between(0, 32));
    }
    }
}

void TestRandomRun::type(QLineEdit *box, const QString &text)
{
    bool printable = text.size() <= 16;
    for (const QChar c : text)
        printable = printable && c.unicode() >= 32 && c.unicode() < 127;
    // Short printable texts are typed key by key; the rest arrives as a paste
    // would, all at once and with whatever characters it holds.
    if (printable)
        m_window->type(box, text);
    else
        m_window->paste(box, text);
}

void TestRandomRun::pickLiquid()
{
    QComboBox *list = window().cobLiquids;
    if (m_dice->chance(60)) {
        static const Qt::Key keys[]
                = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
        QTest::keyClick(list, m_dice->of(keys));
    } else {
        // The popup, any row; the row already chosen counts as a pick too.
        m_window->pick(m_dice->below(list->count()));
    }
}

void TestRandomRun::triggerMenu()
{
    std::vector<QAction *> items = m_window->optionItems();
    items.push_back(window().mHelpAbout);
    QAction *item = items[static_cast<std::size_t>(m_dice->below(static_cast<int>(items.size())))];
    m_lastMenu = item->objectName();
    m_window->trigger(item);
}

namespace {

int marks(std::initializer_list<QAction *> group)
{
    int n = 0;
    for (QAction *item : group)
        n += item->isChecked() ? 1 : 0;
    return n;
}

const char *checkedUnit(const TfDepthgauge &w)
{
    if (w.mOptionsPressure1->isChecked())
        return kUnitHPa;
    if (w.mOptionsPressure2->isChecked())
        return kUnitAtm;
    return kUnitMmHg;
}

bool Shown(const QWidget *widget)
{
    return !widget->isHidden();
}

int halfEven(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

const QString kDataError = QStringLiteral("Data error");
const QString kManometerError = QStringLiteral("Manometer error");
const QString kAbout = QStringLiteral("About \"Depthgauge\"");

} // namespace

// The display after this step, from what the step did and which boxes it
// raised: a calculation that passed shows its result; a liquid pick or the
// return to slider mode rests the display, unless an error ended the reset
// early, after it had put the picture to rest but before it hid the bars.
void TestRandomRun::followDisplay()
{
    bool dataError = false, report = false;
    for (const RecordedBox &box : m_window->boxes) {
        dataError = dataError || box.caption == kDataError;
        report = report || box.errorReport;
    }
    const TfDepthgauge &w = window();
    m_tally.dataErrors += dataError ? 1 : 0;
    m_tally.reports += report ? 1 : 0;
    if (m_calculated && !dataError && !report) {
        ++m_tally.passed;
        if (w.rDepth == 0) {
            m_display = ManometerView {};
        } else {
            const int top = halfEven(40 * w.rDepth + 98);
            m_display = w.rPressure <= 13
                    ? ManometerView {top, true, top, halfEven(6.3 * w.rPressure)}
                    : ManometerView {top, false, 0, 0};
            ++(m_display.bars ? m_tally.measuring : m_tally.overRange);
        }
    } else if (m_resetAsked) {
        ++m_tally.resets;
        if (report) {
            m_display.top = 72;
            ++m_tally.cutShort;
        } else {
            m_display = ManometerView {};
        }
    }
}

QString TestRandomRun::check()
{
    const TfDepthgauge &w = window();
    if (fDepthgauge != &w)
        return QStringLiteral("fDepthgauge is not the window");

    const int g = marks({w.mOptionsG1, w.mOptionsG2, w.mOptionsG3});
    const int units = marks({w.mOptionsPressure1, w.mOptionsPressure2, w.mOptionsPressure3});
    const int decimals = marks({w.mOptionsDecimals1, w.mOptionsDecimals2, w.mOptionsDecimals3});
    if (g != 1 || units != 1 || decimals != 1)
        return QStringLiteral(
                       "marks: %1 in the g group, %2 in the unit group, %3 in the decimals group")
                .arg(g)
                .arg(units)
                .arg(decimals);
    const double markedG = w.mOptionsG1->isChecked() ? 9.8 : w.mOptionsG2->isChecked() ? 9.81 : 10;
    const int markedDecimals = w.mOptionsDecimals1->isChecked() ? 1
            : w.mOptionsDecimals2->isChecked()                  ? 2
                                                                : 3;
    if (w.rG != markedG)
        return QStringLiteral("rG %1 but %2 is marked").arg(w.rG).arg(markedG);
    if (w.iDecimals != markedDecimals)
        return QStringLiteral("iDecimals %1 but %2 is marked").arg(w.iDecimals).arg(markedDecimals);
    const QString unit = QString::fromLatin1(checkedUnit(w));
    if (QString::fromStdString(w.sPUnit) != unit || w.laUPressure->text() != unit)
        return QStringLiteral("unit: label \"%1\", sPUnit \"%2\", marked \"%3\"")
                .arg(w.laUPressure->text(), QString::fromStdString(w.sPUnit), unit);
    if (w.rWaterDensity != (w.mOptionsWater1->isChecked() ? 1 : 0.998))
        return QStringLiteral("rWaterDensity %1 with the water mark %2")
                .arg(w.rWaterDensity)
                .arg(w.mOptionsWater1->isChecked());

    const bool sliderMode = w.mOptionsTrackbar->isChecked();
    if (Shown(w.tbManometer) != sliderMode || Shown(w.laDepth) != sliderMode
        || Shown(w.btCalc) == sliderMode || w.edDepth->isReadOnly() != sliderMode)
        return QStringLiteral("input mode: mark %1, slider shown %2, label shown %3, Calculate "
                              "shown %4, depth locked %5")
                .arg(sliderMode)
                .arg(Shown(w.tbManometer))
                .arg(Shown(w.laDepth))
                .arg(Shown(w.btCalc))
                .arg(w.edDepth->isReadOnly());

    const int liquid = w.cobLiquids->currentIndex();
    if (liquid < 0 || liquid >= static_cast<int>(kLiquids.size()))
        return QStringLiteral("liquid %1 is not in the liquid table").arg(liquid);
    if (w.edDensity->isReadOnly() != (liquid != kCustomIndex))
        return QStringLiteral("liquid %1 with the density box locked %2")
                .arg(liquid)
                .arg(w.edDensity->isReadOnly());
    if (liquid != kCustomIndex) {
        // Water's density comes from the window's water setting.
        const double density = liquid == kWaterIndex
                ? w.rWaterDensity
                : kLiquids[static_cast<std::size_t>(liquid)].density;
        const QString expected = QString::fromStdString(GeneralNumberText(density));
        if (w.edDensity->text() != expected)
            return QStringLiteral("liquid %1 shows density \"%2\", not \"%3\"")
                    .arg(liquid)
                    .arg(w.edDensity->text(), expected);
    }

    const QString pressure = w.edPressure->text();
    if (!(m_typedPressure && pressure == *m_typedPressure)) {
        m_typedPressure.reset();
        if (!pressure.isEmpty() && pressure != w.sShownPressureText)
            return QStringLiteral("pressure box \"%1\", but the program last wrote \"%2\"")
                    .arg(printable(pressure), printable(w.sShownPressureText));
    }

    const int top = w.imManometer->y();
    if (top != 72 && (top < 98 || top > 298))
        return QStringLiteral("picture Top %1").arg(top);
    const bool down = Shown(w.shDown), up = Shown(w.shUp);
    QString bars = QStringLiteral("picture Top %1, bars shown %2/%3, down Top %4 height %5, up Top "
                                  "%6 height %7")
                           .arg(top)
                           .arg(down)
                           .arg(up)
                           .arg(w.shDown->y())
                           .arg(w.shDown->height())
                           .arg(w.shUp->y())
                           .arg(w.shUp->height());
    const QString expected = QStringLiteral("; expected Top %1, bars %2 of %3 placed for Top %4")
                                     .arg(m_display.top)
                                     .arg(m_display.bars)
                                     .arg(m_display.bar)
                                     .arg(m_display.barTop);
    if (top != m_display.top || down != m_display.bars || up != m_display.bars)
        return bars + expected;
    if (m_display.bars) {
        if (w.shDown->height() != m_display.bar || w.shUp->height() != m_display.bar
            || w.shDown->y() != m_display.barTop + 142
            || w.shUp->y() != m_display.barTop + 138 - m_display.bar || m_display.bar < 0
            || m_display.bar > 82)
            return bars + expected;
    }
    return QString();
}

// A slider move or Calculate that passed shows exactly its result.
QString TestRandomRun::checkCalculation()
{
    int rangeWarnings = 0;
    bool dataError = false, report = false;
    for (const RecordedBox &box : m_window->boxes) {
        rangeWarnings += box.caption == kManometerError ? 1 : 0;
        dataError = dataError || box.caption == kDataError;
        report = report || box.errorReport;
    }
    if (!m_calculated || dataError || report) {
        if (rangeWarnings != 0)
            return QStringLiteral("a range warning without a calculation that passed");
        return QString();
    }
    const TfDepthgauge &w = window();
    if (m_sliderMoved && w.rDepth != w.tbManometer->value() / 100.0)
        return QStringLiteral("slider at %1 but rDepth %2")
                .arg(w.tbManometer->value())
                .arg(w.rDepth, 0, 'g', 17);
    double density = 0;
    try {
        density = ReadNumber(w.edDensity->text().toStdString());
    } catch (const std::exception &) {
        return QStringLiteral("a calculation passed with the density box \"%1\"")
                .arg(printable(w.edDensity->text()));
    }
    if (!sim::sameDouble(w.rDensity, density))
        return QStringLiteral("rDensity %1, the density box \"%2\"")
                .arg(w.rDensity, 0, 'g', 17)
                .arg(w.edDensity->text());
    const double p = HydrostaticPressure(w.rDensity, w.rDepth, w.rG);
    if (w.rPressure != p)
        return QStringLiteral("rPressure %1, not %2")
                .arg(w.rPressure, 0, 'g', 17)
                .arg(p, 0, 'g', 17);
    const bool atRest = w.rDepth == 0;
    const QString depth = QString::fromStdString(FixedNumberText(atRest ? 0.0 : w.rDepth, 2));
    const QString pressure = atRest
            ? QString()
            : QString::fromStdString(
                    RFormat(ConvertPressure(p, kUnitHPa, checkedUnit(w)), w.iDecimals));
    if (w.edDepth->text() != depth || w.edPressure->text() != pressure)
        return QStringLiteral("depth box \"%1\", pressure box \"%2\"; expected \"%3\", \"%4\"")
                .arg(w.edDepth->text(), w.edPressure->text(), depth, pressure);
    const int expectedWarnings = !atRest && p > 13 ? 1 : 0;
    if (rangeWarnings != expectedWarnings)
        return QStringLiteral("%1 range warnings at %2 hPa").arg(rangeWarnings).arg(p, 0, 'g', 17);
    return QString();
}

// Every box shows one of the system's own texts, and only where it belongs.
QString TestRandomRun::checkBoxes()
{
    static const QStringList dataMessages = {QStringLiteral("Density value is missing!"),
                                             QStringLiteral("Depth valus is missing!"),
                                             QStringLiteral("Density cannot be negative or zero!"),
                                             QStringLiteral("Depth cannot be negative!"),
                                             QStringLiteral("Depth cannot exceed 5 cm!")};
    static const QStringList traps = {QStringLiteral("Invalid floating point operation."),
                                      QStringLiteral("Floating point division by zero."),
                                      QStringLiteral("Floating point overflow.")};
    const TfDepthgauge &w = window();
    int abouts = 0;
    for (const RecordedBox &box : m_window->boxes) {
        const QString shown
                = QStringLiteral("box \"%1\": \"%2\"").arg(box.caption, printable(box.text));
        if (box.errorReport) {
            if (box.kind != MessageBoxes::Kind::Error)
                return shown + QStringLiteral(" is not an error");
            if (traps.contains(box.text))
                continue;
            // A text that is no number, quoted as it stands in one of the boxes.
            bool quoted = false;
            for (const QLineEdit *edit : {w.edDensity, w.edDepth, w.edPressure})
                quoted = quoted
                        || box.text
                                == QLatin1Char('"')
                                        + QString(edit->text()).replace(QChar(0), QChar(0x2400))
                                        + QStringLiteral("\" is an invalid float.");
            if (!quoted)
                return shown + QStringLiteral(" in the error report");
        } else if (box.caption == kDataError) {
            if (box.kind != MessageBoxes::Kind::Error || !dataMessages.contains(box.text))
                return shown;
        } else if (box.caption == kManometerError) {
            if (box.kind != MessageBoxes::Kind::Warning
                || box.text != QStringLiteral("Manometer cannot measure this pressure!"))
                return shown;
        } else if (box.caption == kAbout) {
            ++abouts;
            if (box.kind != MessageBoxes::Kind::Information
                || !box.text.startsWith(QStringLiteral(
                        "Physics simulation:\r\nHydrostatic pressure in liquids.\r\n\r\n")))
                return shown;
        } else {
            return shown + QStringLiteral(", a box of no kind the system shows");
        }
    }
    if (abouts != (m_lastMenu == QLatin1String("mHelpAbout") ? 1 : 0))
        return QStringLiteral("%1 About boxes after \"%2\"").arg(abouts).arg(m_lastMenu);
    return QString();
}

QTEST_MAIN(TestRandomRun)
#include "test_random_run.moc"
