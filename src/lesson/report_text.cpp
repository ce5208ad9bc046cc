// SPDX-License-Identifier: MIT
#include "lesson/report_text.h"

#include <QChar>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace ReportText {

namespace {

// What a shortened text keeps of each end before it is fitted to the line.
constexpr qsizetype kKeptEnd = 400;

// A line width no text here reaches: a paragraph laid out in it is one line.
constexpr qreal kUnbounded = 1 << 24;

constexpr char32_t kDelete = 0x7F;
constexpr char32_t kControlPictures = 0x2400; // U+2400 stands for U+0000, and on
constexpr char32_t kDeletePicture = 0x2421;

// A tab and a line feed are marked too: a tab would show as a blank no one
// tells from spaces, and a pasted line feed as a line break that was never
// typed as one.
bool isInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString markFor(char32_t c, const QFontMetrics &metrics)
{
    char32_t picture = 0;
    if (c < 0x20)
        picture = kControlPictures + c;
    else if (c == kDelete)
        picture = kDeletePicture;
    if (picture && metrics.inFontUcs4(picture))
        return QString::fromUcs4(&picture, 1);
    const QString code = QString::number(static_cast<uint>(c), 16).toUpper();
    return QStringLiteral("\u2039U+%1\u203A").arg(code.rightJustified(4, u'0'));
}

// The text laid out in lines of at most `width`, each paragraph on its own,
// wrapped at blanks and, where `anywhere`, inside a run too long for a line:
// each line's start, the height, the widest line and the widest part that
// cannot be broken.
struct Lines
{
    QList<qsizetype> starts;
    qreal height = 0;
    qreal widest = 0;
    qreal widestRun = 0;
};

Lines layOut(const QString &text, const QFont &font, qreal width, bool anywhere)
{
    Lines lines;
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                : QTextOption::WordWrap);
    const qreal lineSpacing = QFontMetricsF(font).lineSpacing();
    qsizetype paragraphStart = 0;
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.starts.append(paragraphStart + line.textStart());
            lines.widest = std::max(lines.widest, line.naturalTextWidth());
            // The box's label lays its lines out in whole pixels, each as tall
            // as its tallest face with that face's leading: a mark the font
            // lacks is drawn from a fallback face, which may stand taller.
            lines.height += std::max(lineSpacing,
                                     std::ceil(line.ascent() + line.descent() + line.leading()));
        }
        layout.endLayout();
        lines.widestRun = std::max(lines.widestRun, layout.minimumWidth());
        paragraphStart += paragraph.size() + 1;
    }
    return lines;
}

// The text with a line break wherever the layout broke a run with no blank,
// so the box, which breaks at blanks only, breaks there too.
QString withRunBreaks(const QString &text, const Lines &lines)
{
    QString broken;
    broken.reserve(text.size() + lines.starts.size());
    qsizetype from = 0;
    for (qsizetype start : lines.starts) {
        if (start <= from)
            continue;
        broken += QStringView(text).mid(from, start - from);
        const QChar before = text[start - 1];
        if (before != u'\n' && !before.isSpace())
            broken += u'\n';
        from = start;
    }
    broken += QStringView(text).mid(from);
    return broken;
}

// The most characters any message that fits the room can have: a line of
// the narrowest printable character, as many lines as the height holds.
qsizetype mostThatFits(const QFont &font, Room room)
{
    const QFontMetrics metrics(font);
    int narrowest = metrics.horizontalAdvance(QLatin1Char('!'));
    for (char c = '!'; c <= '~'; ++c)
        narrowest = std::min(narrowest, metrics.horizontalAdvance(QLatin1Char(c)));
    const qsizetype perLine = room.lineWidth / std::max(1, narrowest) + 1;
    const qsizetype lines = room.height / std::max(1, metrics.lineSpacing()) + 1;
    return perLine * lines;
}

// The text with its middle left out, both ends kept as far as the line
// allows: the start of a quote and the message's end stay readable.
QString shortened(const QString &text, const QFont &font, int width)
{
    QString head = text.left(kKeptEnd);
    QString tail = text.right(kKeptEnd);
    // Never cut between the two halves of a character outside the BMP.
    if (!head.isEmpty() && head.back().isHighSurrogate())
        head.chop(1);
    if (!tail.isEmpty() && tail.front().isLowSurrogate())
        tail.remove(0, 1);
    const QString kept = visible(head, font) + QChar(0x2026) + visible(tail, font);
    return QFontMetrics(font).elidedText(kept, Qt::ElideMiddle, width);
}

} // namespace

QString visible(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        if (isInvisible(c))
            shown += markFor(c, metrics);
        else
            shown += QStringView(text).mid(i, units);
        i += units - 1;
    }
    return shown;
}

Shown forRoom(const QString &message, const QFont &font, Room room)
{
    Shown shown;
    if (message.size() <= mostThatFits(font, room)) {
        const QString text = visible(message, font);
        // Runs longer than the widest line are broken where it ends; then the
        // box lays the text out on one line a paragraph, or, wider than it
        // begins to wrap, wrapped at blanks at the widest of that width and
        // the longest run.
        // A line may end in a glyph that reaches past its advance (the
        // marks' closing "›"); the box makes room for that overhang, so the
        // runs leave it too.
        const qreal overhang = std::max<qreal>(0, -QFontMetricsF(font).minRightBearing());
        const QString broken
                = withRunBreaks(text, layOut(text, font, room.lineWidth - overhang, true));
        const Lines unwrapped = layOut(broken, font, kUnbounded, false);
        const qreal height = unwrapped.widest <= room.wrapsFrom
                ? unwrapped.height
                : layOut(broken, font, std::max<qreal>(room.wrapsFrom, unwrapped.widestRun), false)
                          .height;
        if (std::ceil(height) <= room.height) {
            shown.text = broken;
            shown.whole = true;
            return shown;
        }
    }
    shown.text = shortened(message, font, room.lineWidth);
    return shown;
}

} // namespace ReportText
