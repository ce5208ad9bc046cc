// SPDX-License-Identifier: MIT
#include "lesson/depthgauge.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <vector>

#include "lesson/drawn_controls.h"
#include "look/layout_scale.h"
#include "lesson/message_boxes.h"
#include "look/screen_fit.h"
#include "look/small_boxes.h"
#include "look/title_bar.h"
#include "look/whole_text.h"
#include "model/number_text.h"
#include "model/pressure.h"

TfDepthgauge *fDepthgauge = nullptr;

namespace {

// The layout is designed in pixels: the window's text is 18 pixels high, the
// title 23. A .ui file can only hold point sizes, so the pixel heights are set
// here, once, before any label sizes itself to its caption.
constexpr int kFontPixels = 18;
constexpr int kTitlePixels = 23;

// Client area below the menu bar, and where the window opens.
constexpr QSize kClientSize(899, 848);
constexpr QPoint kStoredPlace(132, 56);

const QColor kCream(0xFF, 0xFB, 0xF0);
// The ink of every text that stands on one of the layout's own colours (the
// cream boxes, the white drawing area). Those colours stay under any theme, so
// their text must not take a dark theme's light text colour: black keeps it at
// 20.3 : 1 on the cream and 21 : 1 on the white.
const QColor kInk(0x00, 0x00, 0x00);

// The cream look of a box: the cream ground with the dark ink on it. Only these
// two roles are set; the frame, the selection and the rest follow the theme.
QPalette creamPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, kCream);
    palette.setColor(QPalette::Text, kInk);
    return palette;
}

// A text height in layout pixels, at the window's factor. At the design size
// it stays a whole pixel size; scaled, it takes the fractional size in points,
// so no caption grows by rounding and runs past its place.
void setTextPixels(QFont &font, int layoutPixels, double factor, const QScreen *screen)
{
    if (factor == 1 || !screen) {
        font.setPixelSize(layoutPixels);
        return;
    }
    constexpr double kPointsPerInch = 72;
    font.setPointSizeF(layoutPixels * factor * kPointsPerInch / screen->logicalDotsPerInchY());
}

// The captions that size themselves to their text.
std::array<QLabel *, 9> captions(const TfDepthgauge &window)
{
    return {window.Label1,     window.Label2,  window.Label3,   window.Label4,     window.Label5,
            window.laUDensity, window.laDepth, window.laUDepth, window.laUPressure};
}

// A .ui file has no named separator line, so it is made here.
void addSeparator(TfDepthgauge &window)
{
    window.Separator1 = window.mOptions->insertSeparator(window.mOptionsTrackbar);
    window.Separator1->setObjectName(QStringLiteral("Separator1"));
}

// System menu, minimise and close; no maximise button. Under Wayland the
// window draws that title bar itself.
void setFrameButtons(TfDepthgauge &window)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint);
    if (TitleBar::drawnByWindow())
        TitleBar::install(&window);
}

// The menu bar and its menus keep the desktop's own menu font, as menus do
// elsewhere on the system; a fully specified font stops the window's
// 18-pixel font from reaching the bar.
void keepDesktopMenuFont(TfDepthgauge &window)
{
    QFont menuFont = QApplication::font(window.mMenu);
    menuFont.setFamily(menuFont.family());
    if (menuFont.pointSizeF() > 0) {
        menuFont.setPointSizeF(menuFont.pointSizeF());
    } else {
        menuFont.setPixelSize(menuFont.pixelSize());
    }
    window.mMenu->setFont(menuFont);
}

// How the window fits the screen it opens on, and what the later steps need
// of that screen.
struct WindowFit
{
    ScreenFit fit;
    QScreen *screen = nullptr;
    int menuHeight = 0; // the menu bar and, where the window draws one, its title bar
};

// On a screen too small for the design size the whole client area is
// drawn smaller, by one factor; the menu bar and the frame keep theirs.
WindowFit fitToScreen(TfDepthgauge &window)
{
    const int menuHeight = window.mMenu->sizeHint().height()
            + (TitleBar::drawnByWindow() ? TitleBar::barHeight() : 0);
    QScreen *screen = QGuiApplication::screenAt(kStoredPlace);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const Surroundings around = surroundingsOf(&window, screen);
    const QSize fixed(around.frame.left() + around.frame.right(),
                      around.frame.top() + around.frame.bottom() + menuHeight);
    const ScreenFit fit = screen
            ? fitWindow(screen->geometry(), around.available, kClientSize, fixed, kStoredPlace)
            : ScreenFit {1, kStoredPlace};
    LayoutScale::setFactor(&window, fit.factor);
    const LayoutScale scale(fit.factor);
    for (QWidget *control :
         window.centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        scale.place(control, control->geometry());
    return {fit, screen, menuHeight};
}

// The layout's widths were drawn for a narrow interface face. The usual
// default here, DejaVu Sans, is about a tenth wider and would cut
// "Hydrostatic pressure:" at the window's right edge; the faces below have
// the widths the layout was drawn with, so the first one installed is taken.
// Returns the window's font as set.
QFont setTypeface(TfDepthgauge &window, const WindowFit &fit)
{
    QFont font = window.font();
    for (const char *family : {"Liberation Sans", "Arimo", "Arial"}) {
        if (QFontDatabase::hasFamily(QLatin1String(family))) {
            font.setFamily(QLatin1String(family));
            break;
        }
    }
    setTextPixels(font, kFontPixels, fit.fit.factor, fit.screen);
    window.setFont(font);
    return font;
}

// Where none of the faces is installed and a caption would run past the
// window's right edge, all of the window's text is narrowed alike, just
// enough; its heights stay. Hinted glyphs do not narrow in proportion, so
// it may take a second pass. Returns the window's font as set.
QFont narrowToFit(TfDepthgauge &window, QFont font, const WindowFit &fit)
{
    const LayoutScale scale(fit.fit.factor);
    const int clientWidth = scale.map(kClientSize.width());
    constexpr int kNarrowestStretch = 75;
    for (int pass = 0; pass < 4; ++pass) {
        double fits = 1;
        for (QLabel *label : captions(window)) {
            const int room = clientWidth - label->x();
            const int needed = label->sizeHint().width();
            if (needed > room)
                fits = std::min(fits, double(room) / needed);
        }
        const int stretch = font.stretch() > 0 ? font.stretch() : 100;
        if (fits == 1 || stretch <= kNarrowestStretch)
            break;
        font.setStretch(std::max(kNarrowestStretch, static_cast<int>(std::floor(stretch * fits))));
        window.setFont(font);
    }
    return font;
}

// The title keeps its stored box, which centres it over the window, unless
// the typeface of this desktop is too wide for it: then it grows by the same
// amount to both sides, so it stays centred and is never cut off.
void setTitle(TfDepthgauge &window, const QFont &font, const WindowFit &fit)
{
    QLabel *title = window.StaticText1;
    QFont titleFont = font;
    setTextPixels(titleFont, kTitlePixels, fit.fit.factor, fit.screen);
    titleFont.setBold(true);
    title->setFont(titleFont);
    const int titleWidth = title->sizeHint().width();
    if (titleWidth > title->width()) {
        const int grow = titleWidth - title->width();
        title->setGeometry(title->geometry().adjusted(-grow / 2, 0, grow - grow / 2, 0));
    }
}

// Whether each box, at `height`, leaves at least a pixel between itself and
// every caption below it.
bool clearOfCaptions(const TfDepthgauge &window, const QWidget *box, int height)
{
    const QRect wanted(box->x(), box->y(), box->width(), height);
    for (const QLabel *caption : captions(window)) {
        const QRect below = caption->geometry();
        if (below.top() > wanted.top() && below.left() <= wanted.right()
            && below.right() >= wanted.left() && wanted.bottom() + 1 >= below.top())
            return false;
    }
    return true;
}

// Labels size themselves to their captions; the title keeps its fixed size.
// Boxes and the list take their height from the font and keep their width.
// A style's least height (a frame, a margin, room for a focus ring, all in
// whole pixels) does not shrink with the font: where the window is drawn so
// small that a box of that height would run into the caption below it, every
// box takes its stored height at the window's factor instead, so they stay
// alike and keep the layout's proportions, and their text keeps its room in
// proportion too.
void sizeToText(TfDepthgauge &window)
{
    for (QLabel *label : captions(window))
        label->adjustSize();
    const LayoutScale scale = LayoutScale::of(&window);
    const std::initializer_list<QWidget *> boxes
            = {window.cobLiquids, window.edDensity, window.edDepth, window.edPressure};
    const bool styleHeightsFit = std::all_of(boxes.begin(), boxes.end(), [&](QWidget *box) {
        return clearOfCaptions(window, box, box->sizeHint().height());
    });
    for (QWidget *box : boxes) {
        int height = box->sizeHint().height();
        if (!styleHeightsFit)
            height = std::min(height, scale.map(LayoutScale::layoutGeometry(box)).height());
        box->resize(box->width(), height);
    }
    if (!styleHeightsFit) {
        for (QLineEdit *box : {window.edDensity, window.edDepth, window.edPressure})
            SmallBoxes::keepRoomInProportion(box, scale.factor());
    }
}

// The cream boxes and the depth scale's caption on the white drawing area
// carry the layout's fixed colours; their text gets the fixed ink. All other
// text stands on the theme's own colours and keeps the theme's.
void setFixedColours(TfDepthgauge &window)
{
    for (QLineEdit *box : {window.edDensity, window.edDepth, window.edPressure})
        box->setPalette(creamPalette());
    QPalette onWhite;
    onWhite.setColor(QPalette::WindowText, kInk);
    window.Label5->setPalette(onWhite);
}

// The boxes take any text whole: Qt's 32767-character limit would cut a
// long paste behind the user's back, and the cut text might read as a
// number. The error report copes with any length instead.
void takeTextsWhole(TfDepthgauge &window)
{
    for (QLineEdit *box : {window.edDensity, window.edDepth, window.edPressure})
        box->setMaxLength(std::numeric_limits<int>::max());
}

void placeWindow(TfDepthgauge &window, const WindowFit &fit)
{
    window.move(fit.fit.place);
    const QRect client = LayoutScale(fit.fit.factor).map(QRect(QPoint(0, 0), kClientSize));
    window.resize(client.width(), client.height() + fit.menuHeight);
}

} // namespace

TfDepthgauge::TfDepthgauge(QWidget *parent) : QMainWindow(parent)
{
    fDepthgauge = this;
    setupUi(this);
    addSeparator(*this);
    findUnitItems();
    setFrameButtons(*this);
    keepDesktopMenuFont(*this);
    const WindowFit fit = fitToScreen(*this);
    const QFont font = narrowToFit(*this, setTypeface(*this, fit), fit);
    setTitle(*this, font, fit);
    sizeToText(*this);
    setFixedColours(*this);
    takeTextsWhole(*this);
    keepTextWhole();
    placeWindow(*this, fit);
    bindEvents();
    FormCreate(this);
}

TfDepthgauge::~TfDepthgauge()
{
    if (fDepthgauge == this)
        fDepthgauge = nullptr;
}

void TfDepthgauge::FormCreate(QObject *)
{
    setBoxText(edDepth, QString::fromStdString(FixedNumberText(0, 2)));
    QString caption = laUDensity->text();
    const qsizetype three = caption.indexOf(QLatin1Char('3'));
    if (three >= 0)
        caption.replace(three, 1, QChar(0x00B3));
    setCaption(laUDensity, caption);
    rG = 9.81;
    sPUnit = kUnitHPa;
    iDecimals = 3;
    rWaterDensity = 1;
}

void TfDepthgauge::guarded(void (TfDepthgauge::*handler)(QObject *), QObject *sender)
{
    // Qt does not let an exception pass through its own frames, so every event
    // ends here, whatever went wrong inside the handler.
    try {
        (this->*handler)(sender);
    } catch (const std::exception &e) {
        MessageBoxes::reportUncaughtError(this, e);
    } catch (...) {
        MessageBoxes::reportError(this, QStringLiteral("Unknown error"));
    }
}

void TfDepthgauge::bindEvents()
{
    struct MenuBinding
    {
        QAction *item;
        void (TfDepthgauge::*handler)(QObject *);
    };
    const MenuBinding menu[] = {
            {mFileExit, &TfDepthgauge::mFileExitClick},
            {mOptionsG1, &TfDepthgauge::mOptionsG1Click},
            {mOptionsG2, &TfDepthgauge::mOptionsG2Click},
            {mOptionsG3, &TfDepthgauge::mOptionsG3Click},
            {mOptionsDecimals1, &TfDepthgauge::mOptionsDecimals1Click},
            {mOptionsDecimals2, &TfDepthgauge::mOptionsDecimals2Click},
            {mOptionsDecimals3, &TfDepthgauge::mOptionsDecimals3Click},
            {mOptionsWater1, &TfDepthgauge::mOptionsWater1Click},
            {mOptionsTrackbar, &TfDepthgauge::mOptionsTrackbarClick},
            {mHelpAbout, &TfDepthgauge::mHelpAboutClick},
    };
    std::vector<MenuBinding> bindings(std::begin(menu), std::end(menu));
    for (QAction *item : m_unitItems)
        bindings.push_back({item, &TfDepthgauge::unitItemClick});
    for (const MenuBinding &binding : bindings) {
        QAction *item = binding.item;
        const auto handler = binding.handler;
        connect(item, &QAction::triggered, this, [this, item, handler](bool checked) {
            // Qt has already flipped a checkable item's mark; the marks are state
            // that only the handlers set, so the flip is taken back first.
            if (item->isCheckable())
                item->setChecked(!checked);
            guarded(handler, item);
        });
    }
    connect(cobLiquids, &QComboBox::activated, this,
            [this] { guarded(&TfDepthgauge::cobLiquidsChange, cobLiquids); });
    connect(tbManometer, &QSlider::valueChanged, this,
            [this] { guarded(&TfDepthgauge::tbManometerChange, tbManometer); });
    connect(btCalc, &QPushButton::clicked, this,
            [this] { guarded(&TfDepthgauge::btCalcClick, btCalc); });
}

void TfDepthgauge::findUnitItems()
{
    for (std::size_t place = 0; place < kUnitCount; ++place) {
        const std::string_view name = kPressureUnits[place].menuItem;
        m_unitItems[place] = findChild<QAction *>(
                QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        // A unit of the table without its item in the layout is a build fault.
        Q_ASSERT(m_unitItems[place]);
    }
}

void TfDepthgauge::setSliderPosition(int position)
{
    const int before = tbManometer->value();
    {
        // The handler is called below, inside this setter, so that an error from
        // it reaches our caller; the signal would run it a second time, guarded.
        const QSignalBlocker blocker(tbManometer);
        tbManometer->setValue(position);
    }
    if (tbManometer->value() != before)
        tbManometerChange(tbManometer);
}

void TfDepthgauge::setBoxText(QLineEdit *box, const QString &text)
{
    if (box->text() != text) {
        box->setText(text);
        // What the pupil types is no news; what the program writes is.
        if (auto *window = qobject_cast<TfDepthgauge *>(box->window()))
            window->tell({.kind = LessonChange::Kind::BoxWritten, .control = box});
    }
    WholeText::fitBoxText(box);
}

void TfDepthgauge::keepTextWhole()
{
    for (QLineEdit *box : {edDensity, edDepth, edPressure})
        WholeText::keepBoxTextWhole(box);
    WholeText::keepEntriesWhole(cobLiquids);
    WholeText::keepCaptionWhole(btCalc);
}

void TfDepthgauge::writePressure(double value, int decimals)
{
    const QString text = QString::fromStdString(RFormat(value, decimals));
    setBoxText(edPressure, text);
    sShownPressureText = text;
}

void TfDepthgauge::clearPressure()
{
    setBoxText(edPressure, QString());
    sShownPressureText.clear();
}

void TfDepthgauge::hideKeepingFocus(QWidget *control, QWidget *successor)
{
    const QWidget *focus = control->window()->focusWidget();
    // Moved as Qt moves it off a hidden control where it can, as by Tab: a
    // box is entered with its text selected, so the depth typed next replaces
    // the one shown instead of running on from its end.
    if (focus && (focus == control || control->isAncestorOf(focus)))
        successor->setFocus(Qt::TabFocusReason);
    control->setVisible(false);
}

void TfDepthgauge::setInputLook(QLineEdit *box, bool locked)
{
    box->setReadOnly(locked);
    box->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
    // An empty palette resolves nothing of its own: the open box takes the
    // theme's colours again, ground and text alike.
    box->setPalette(locked ? creamPalette() : QPalette());
}

void TfDepthgauge::setGroupMark(QAction *chosen, std::initializer_list<QAction *> group)
{
    for (QAction *item : group)
        item->setChecked(item == chosen);
    chosen->setChecked(true);
}

void TfDepthgauge::setCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    label->adjustSize();
}
