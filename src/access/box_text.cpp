// SPDX-License-Identifier: MIT
#include "access/box_text.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

// Characters measured in one piece: the width to any offset costs at most
// one piece's measure, and a text of n characters keeps n / kPiece widths.
constexpr int kPiece = 64;

bool sameStorage(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.isEmpty() || a.constData() == b.constData());
}

int finderIndex(QTextBoundaryFinder::BoundaryType type)
{
    switch (type) {
    case QTextBoundaryFinder::Grapheme:
        return 0;
    case QTextBoundaryFinder::Word:
        return 1;
    default:
        return 2;
    }
}

// A boundary that starts or ends an item: a word, not the gap between two
// spaces; Qt's own reading stops only at these.
bool endsItem(const QTextBoundaryFinder &f)
{
    return f.boundaryReasons()
            & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// The last item edge at or before position, or 0.
int edgeAtOrBefore(QTextBoundaryFinder &f, int position)
{
    f.setPosition(position);
    while (f.position() > 0 && !endsItem(f))
        f.toPreviousBoundary();
    return std::max(0, int(f.position()));
}

// The first item edge after position, or the text's end.
int edgeAfter(QTextBoundaryFinder &f, int position, int size)
{
    if (position >= size)
        return size;
    f.setPosition(position);
    do {
        f.toNextBoundary();
    } while (f.position() >= 0 && f.position() < size && !endsItem(f));
    return f.position() < 0 ? size : int(f.position());
}

// The last item edge before position, or 0.
int edgeBefore(QTextBoundaryFinder &f, int position)
{
    return position <= 0 ? 0 : edgeAtOrBefore(f, position - 1);
}

} // namespace

void BoxText::take(const QString &text, const QFont &font)
{
    if (sameStorage(text, m_text) && font == m_font)
        return;
    m_text = text;
    m_font = font;
    m_pieceStarts.clear();
    m_pieceWidths.clear();
    m_found.fill(false);
}

QTextBoundaryFinder &BoxText::finder(QTextBoundaryFinder::BoundaryType type)
{
    const int i = finderIndex(type);
    if (!m_found[i]) {
        m_finders[i] = QTextBoundaryFinder(type, m_text);
        m_found[i] = true;
    }
    return m_finders[i];
}

// The line that holds offset, its newline included.
QString BoxText::line(int offset, int *startOffset, int *endOffset) const
{
    const int size = int(m_text.size());
    *startOffset = offset > 0 ? int(m_text.lastIndexOf(QChar::LineFeed, offset - 1)) + 1 : 0;
    const int newline = int(m_text.indexOf(QChar::LineFeed, std::min(offset, size - 1)));
    *endOffset = newline < 0 ? size : newline + 1;
    return m_text.mid(*startOffset, *endOffset - *startOffset);
}

QString BoxText::item(Where where, int offset, QAccessible::TextBoundaryType type, int *startOffset,
                      int *endOffset)
{
    *startOffset = *endOffset = -1;
    const int size = int(m_text.size());
    // -1 names the text's end, as in Qt's own reading.
    if (offset == -1)
        offset = size;
    if (size == 0 || offset < 0 || offset > size)
        return QString();
    if ((where == Where::Before && offset == 0) || (where == Where::After && offset == size))
        return QString();

    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
        int at = offset;
        if (where == Where::After) {
            at = int(m_text.indexOf(QChar::LineFeed, std::min(offset, size - 1)));
            if (at < 0)
                return QString();
            ++at;
        } else if (where == Where::Before) {
            at = int(m_text.lastIndexOf(QChar::LineFeed, std::max(offset - 1, 0)));
            if (at < 0)
                return QString();
        }
        return line(at, startOffset, endOffset);
    }

    QTextBoundaryFinder::BoundaryType finderType;
    switch (type) {
    case QAccessible::CharBoundary:
        finderType = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        finderType = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        finderType = QTextBoundaryFinder::Sentence;
        break;
    default:
        if (where != Where::At)
            return QString();
        *startOffset = 0;
        *endOffset = size;
        return m_text;
    }
    QTextBoundaryFinder &f = finder(finderType);
    int start = 0;
    int end = 0;
    switch (where) {
    case Where::At:
        // Qt 6.4: never returns from here when the item starts at the text's end.
        // There is none.
        start = edgeAtOrBefore(f, offset);
        end = edgeAfter(f, start, size);
        break;
    case Where::Before:
        end = edgeAtOrBefore(f, offset);
        if (end == 0) {
            // Nothing before: Qt's own reading says so with these.
            *endOffset = 0;
            return QString();
        }
        start = edgeBefore(f, end);
        break;
    case Where::After:
        start = edgeAfter(f, offset, size);
        end = edgeAfter(f, start, size);
        break;
    }
    if (start >= end)
        return QString();
    *startOffset = start;
    *endOffset = end;
    return m_text.mid(start, end - start);
}

void BoxText::measure()
{
    if (!m_pieceStarts.empty())
        return;
    const QFontMetricsF metrics(m_font);
    const int size = int(m_text.size());
    qreal width = 0;
    int start = 0;
    do {
        m_pieceStarts.push_back(start);
        m_pieceWidths.push_back(width);
        int end = std::min(size, start + kPiece);
        // A piece never ends inside a surrogate pair.
        if (end < size && m_text.at(end - 1).isHighSurrogate() && m_text.at(end).isLowSurrogate())
            ++end;
        width += metrics.horizontalAdvance(m_text.mid(start, end - start));
        start = end;
    } while (start < size);
    m_pieceStarts.push_back(size);
    m_pieceWidths.push_back(width);
}

qreal BoxText::widthTo(int offset)
{
    measure();
    offset = std::clamp(offset, 0, size());
    const auto piece = std::upper_bound(m_pieceStarts.begin(), m_pieceStarts.end(), offset) - 1;
    const auto i = std::size_t(piece - m_pieceStarts.begin());
    if (*piece == offset)
        return m_pieceWidths[i];
    return m_pieceWidths[i]
            + QFontMetricsF(m_font).horizontalAdvance(m_text.mid(*piece, offset - *piece));
}

int BoxText::offsetNearest(qreal width)
{
    measure();
    // The piece that holds the width, then the offset inside it; widths
    // grow with the offset.
    const auto after = std::upper_bound(m_pieceWidths.begin(), m_pieceWidths.end(), width);
    if (after == m_pieceWidths.begin())
        return 0;
    if (after == m_pieceWidths.end())
        return size();
    const auto i = std::size_t(after - m_pieceWidths.begin()) - 1;
    int low = m_pieceStarts[i];      // widthTo(low) <= width
    int high = m_pieceStarts[i + 1]; // widthTo(high) > width
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (widthTo(middle) <= width)
            low = middle;
        else
            high = middle;
    }
    return width - widthTo(low) <= widthTo(high) - width ? low : high;
}
