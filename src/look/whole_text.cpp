// SPDX-License-Identifier: MIT
#include "look/whole_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <QHash>
#include <QMargins>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace WholeText {

namespace {

// A line edit keeps this much room on each side of its text, inside the
// style's contents rectangle, and a pixel for the cursor; a text wider than
// what is left scrolls.
constexpr int kLineEditMargin = 2;
constexpr int kCursorWidth = 1;

// The font a control has of its own when nothing here has set one: the one
// it inherits from its parent.
QFont inheritedFont(const QWidget *control)
{
    return control->parentWidget() ? control->parentWidget()->font() : QApplication::font(control);
}

// The font with every property spelt out, so a child that is given it keeps
// it whatever its parent's font says.
QFont complete(const QFont &font)
{
    QFont whole = font;
    whole.setFamily(font.family());
    if (font.pixelSize() > 0)
        whole.setPixelSize(font.pixelSize());
    else
        whole.setPointSizeF(font.pointSizeF());
    whole.setStretch(font.stretch() > 0 ? font.stretch() : QFont::Unstretched);
    whole.setWeight(font.weight());
    whole.setItalic(font.italic());
    return whole;
}

// Gives a control `font`, or its inherited font back where that is the one.
void setFontOrInherit(QWidget *control, const QFont &font, const QFont &inherited)
{
    if (font == inherited) {
        if (control->testAttribute(Qt::WA_SetFont))
            control->setFont(QFont());
    } else {
        control->setFont(font);
    }
}

// The width a line edit lays the text out to: it uses a text layout, whose
// advances are fractional, and fits what it rounds to.
int layoutWidth(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? static_cast<int>(std::ceil(line.naturalTextWidth())) : 0;
}

int advance(const QFont &font, const QString &text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// What a box leaves for its text: the style's contents rectangle less the
// text margins, the line edit's own margins and its cursor.
int textRoom(const QLineEdit *box)
{
    // The box's own style option, as it paints itself with.
    struct Access : QLineEdit
    {
        using QLineEdit::initStyleOption;
    };
    QStyleOptionFrame option;
    (box->*&Access::initStyleOption)(&option);
    const QRect contents = box->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                   .marginsRemoved(box->textMargins());
    return contents.width() - 2 * kLineEditMargin - kCursorWidth;
}

// What the closed list leaves for the chosen entry's text beside its arrow:
// the style's field for it, less the inset at which the style starts the
// text there and a pixel at the end. Styles differ in that inset (a pixel in
// Fusion, several in Adwaita) and say nothing of it, so it is read from the
// style's own drawing of a label.
int entryRoom(const QComboBox *list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    option.iconSize = list->iconSize();
    const QString probe = QStringLiteral("M");
    option.currentText = probe;
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    QImage label(list->size(), QImage::Format_ARGB32_Premultiplied);
    label.fill(Qt::transparent);
    {
        QPainter painter(&label);
        painter.setFont(list->font());
        painter.setPen(Qt::black);
        list->style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, list);
    }
    int inset = 1;
    for (int x = field.left(); x <= field.right(); ++x) {
        bool ink = false;
        for (int y = 0; y < label.height() && !ink; ++y)
            ink = qAlpha(label.pixel(x, y)) > 0;
        if (ink) {
            inset = std::max(1, x - field.left() - QFontMetrics(list->font()).leftBearing(u'M'));
            break;
        }
    }
    return field.width() - inset - 1;
}

// What a button leaves for its caption: its width less what the style adds
// around a caption (measured on a caption wide enough that no minimum width
// of the style's comes into it).
int captionRoom(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.features = QStyleOptionButton::None;
    constexpr int kProbe = 400;
    const QSize around = button->style()->sizeFromContents(
            QStyle::CT_PushButton, &option, QSize(kProbe, button->fontMetrics().height()), button);
    return button->width() - (around.width() - kProbe);
}

void fitEntries(QComboBox *list)
{
    const QFont inherited = inheritedFont(list);
    const QFont fitted = fittedFont(inherited, entryRoom(list), &advance, list->currentText());
    setFontOrInherit(list, fitted, inherited);
    // The open list has the room of the screen: it keeps the window's font,
    // and so its entries' heights.
    if (fitted == inherited)
        list->view()->setFont(QFont());
    else
        list->view()->setFont(complete(inherited));
}

void fitCaption(QPushButton *button)
{
    const QFont inherited = inheritedFont(button);
    setFontOrInherit(
            button,
            fittedFont(inherited, captionRoom(button), &advance, button->text().remove(u'&')),
            inherited);
}

// Fits a control's text again when its style or size changes under it. The
// fit itself changes the control's font, which is no reason to fit again.
class Refit : public QObject
{
public:
    Refit(QWidget *control, void (*fit)(QWidget *)) : QObject(control), m_fit(fit)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!m_busy && (type == QEvent::StyleChange || type == QEvent::Resize)) {
            m_busy = true;
            m_fit(static_cast<QWidget *>(watched));
            m_busy = false;
        }
        return false;
    }

private:
    void (*m_fit)(QWidget *);
    bool m_busy = false;
};

// What a box's text was last fitted from, and what it came to, so that the
// same text written again (the depth box is written twice on every slider
// move) costs nothing, and a short number in the box's own font no layout.
class BoxFit : public QObject
{
public:
    static BoxFit &of(QLineEdit *box)
    {
        if (BoxFit *fit = s_fits.value(box))
            return *fit;
        return *new BoxFit(box);
    }
    ~BoxFit() override { s_fits.remove(m_box); }

    // The box shows the program's text, so a change of style or size fits
    // it again; false once the user edits the box.
    bool programText = false;

    // What the room depends on, besides the style's metrics.
    struct RoomKey
    {
        QSize size;
        const QStyle *style = nullptr;
        bool readOnly = false;
        bool frame = true;
        QMargins margins;
        bool operator==(const RoomKey &) const = default;
    };
    static RoomKey roomKey(const QLineEdit *box)
    {
        return {box->size(), box->style(), box->isReadOnly(), box->hasFrame(), box->textMargins()};
    }

    // The last fit: the text, the box's inherited font and room, and the font
    // the box was given for them (the inherited one where the text fitted).
    bool known = false;
    RoomKey key;
    int room = 0;
    QString text;
    QFont inherited;
    QFont given;

private:
    explicit BoxFit(QLineEdit *box) : QObject(box), m_box(box) { s_fits.insert(box, this); }

    const QLineEdit *m_box;
    static inline QHash<const QLineEdit *, BoxFit *> s_fits;
};

void refitBox(QWidget *control)
{
    auto *box = static_cast<QLineEdit *>(control);
    BoxFit &fit = BoxFit::of(box);
    if (fit.programText) {
        fit.known = false; // the style or the size is new: measure again
        fitBoxText(box);
    }
}

// The width of `text` from the font's cached advances of its characters, with
// no shaping and no layout; negative where a character needs more than its
// own advance to measure (one outside the basic plane).
qreal advancesWidth(const QFontMetricsF &metrics, const QString &text)
{
    qreal width = 0;
    for (const QChar c : text) {
        if (c.isSurrogate())
            return -1;
        width += metrics.horizontalAdvance(c);
    }
    return width;
}

} // namespace

QFont fittedFont(const QFont &font, int room, int (*needed)(const QFont &, const QString &),
                 const QString &text)
{
    const int width = needed(font, text);
    if (width <= room || room <= 0)
        return font;
    // The largest size in which the text fits: glyphs are hinted to whole
    // pixels, so widths grow in steps rather than in proportion to the size,
    // and the size is searched for between one that fits and one that does
    // not, to a quarter of a pixel. The first guess is the proportional one.
    const QFontInfo info(font);
    const double pointsPerPixel
            = info.pixelSize() > 0 ? info.pointSizeF() / info.pixelSize() : 0.75;
    const double step = pointsPerPixel / 4;
    constexpr double kSmallestPoints = 1;
    QFont sized = font;
    const auto fits = [&](double points) {
        sized.setPointSizeF(points);
        return needed(sized, text) <= room;
    };
    double tooLarge = info.pointSizeF();
    double fitting = std::max(kSmallestPoints, tooLarge * room / width);
    // Shrunk by what is still missing until it fits.
    for (int pass = 0; pass < 16 && fitting > kSmallestPoints && !fits(fitting); ++pass) {
        tooLarge = fitting;
        fitting = std::max(kSmallestPoints, fitting * double(room) / needed(sized, text) * 0.98);
    }
    while (tooLarge - fitting > step) {
        const double middle = (fitting + tooLarge) / 2;
        if (fits(middle))
            fitting = middle;
        else
            tooLarge = middle;
    }
    sized.setPointSizeF(fitting);
    return sized;
}

void fitBoxText(QLineEdit *box)
{
    BoxFit &fit = BoxFit::of(box);
    fit.programText = true;
    const QFont inherited = inheritedFont(box);
    const BoxFit::RoomKey key = BoxFit::roomKey(box);
    const QString text = box->text();
    const bool given = box->testAttribute(Qt::WA_SetFont);
    if (fit.known && fit.key == key && fit.text == text && fit.inherited == inherited
        && given == (fit.given != inherited) && (!given || box->font() == fit.given)) {
        return; // the same text in the same box: fitted already
    }
    if (!fit.known || fit.key != key) {
        fit.room = textRoom(box);
        fit.key = key;
    }
    const int room = fit.room;
    fit.known = true;
    fit.text = text;
    fit.inherited = inherited;
    // The common case, on every move of the slider: a short number in the
    // box's own font, with a few pixels to spare. The font's cached advances
    // of its characters tell it without shaping or laying the text out.
    constexpr int kSpare = 4;
    if (!given) {
        const qreal width = advancesWidth(QFontMetricsF(inherited), text);
        if (width >= 0 && std::ceil(width) + kSpare <= room) {
            fit.given = inherited;
            return;
        }
    }
    fit.given = fittedFont(inherited, room, &layoutWidth, text);
    setFontOrInherit(box, fit.given, inherited);
}

void keepBoxTextWhole(QLineEdit *box)
{
    new Refit(box, &refitBox);
    QObject::connect(box, &QLineEdit::textEdited, box, [box] {
        BoxFit &fit = BoxFit::of(box);
        fit.programText = false;
        fit.known = false;
        if (box->testAttribute(Qt::WA_SetFont))
            box->setFont(QFont());
    });
    fitBoxText(box);
}

void keepEntriesWhole(QComboBox *list)
{
    new Refit(list, [](QWidget *control) { fitEntries(static_cast<QComboBox *>(control)); });
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list] { fitEntries(list); });
    fitEntries(list);
}

void keepCaptionWhole(QPushButton *button)
{
    new Refit(button, [](QWidget *control) { fitCaption(static_cast<QPushButton *>(control)); });
    fitCaption(button);
}

void keepTitleWhole(QMessageBox &box)
{
    // A title bar drawn by the window itself (Wayland) centres the title over
    // the whole width but shows it only between the icon on the left and the
    // three buttons on the right, about 80 pixels of each side with their
    // margins; window managers' bars are alike. The title's face is the
    // desktop's, bold, at least 14 pixels high.
    constexpr int kTitleBarSide = 80;
    constexpr int kTitlePixels = 14;
    QFont face = QApplication::font();
    face.setBold(true);
    if (QFontInfo(face).pixelSize() < kTitlePixels)
        face.setPixelSize(kTitlePixels);
    const int needed = advance(face, box.windowTitle()) + 2 * kTitleBarSide;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

} // namespace WholeText
