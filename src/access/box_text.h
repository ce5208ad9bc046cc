// SPDX-License-Identifier: MIT
// Qt 6.4: a line edit's text reads cost the whole text and can hang; this reading stands in.
// An edit box's text as assistive technology reads it: the characters,
// words, sentences and lines around an offset, and where each character
// stands, at a cost in proportion to what is read however long the text.
// Qt 6.4 measures a line edit's characters across the whole text on every
// call and looks for words across the whole text on every call, and its
// reading of the word or sentence at the text's end never returns.
#pragma once

#include <QAccessible>
#include <QFont>
#include <QString>
#include <QTextBoundaryFinder>

#include <array>
#include <vector>

class BoxText
{
public:
    // Takes the text and font the box shows now. What was measured or
    // looked up stays while both are the same: the same characters, held
    // here, so a changed text can never be taken for the one before.
    void take(const QString &text, const QFont &font);

    int size() const { return int(m_text.size()); }

    // The item (character, word, sentence, line or the whole text) at,
    // before or after offset, with its start and end, as Qt's own text
    // interface gives it; start = end = -1 and no text for an offset outside
    // 0..size() and where there is no such item. The character, word or
    // sentence "at" the text's end is none.
    enum class Where { Before, At, After };
    QString item(Where where, int offset, QAccessible::TextBoundaryType type, int *startOffset,
                 int *endOffset);

    // The width, in the box's font, of the text before offset
    // (0 <= offset <= size()), and the offset (0..size()) whose width is
    // nearest a given one. Measured once per text, in pieces.
    qreal widthTo(int offset);
    int offsetNearest(qreal width);

private:
    void measure();
    QTextBoundaryFinder &finder(QTextBoundaryFinder::BoundaryType type);
    QString line(int offset, int *startOffset, int *endOffset) const;

    QString m_text;
    QFont m_font;
    // Where each measured piece starts, and the text's width before it.
    std::vector<int> m_pieceStarts;
    std::vector<qreal> m_pieceWidths;
    // The grapheme, word and sentence boundaries, found once per text.
    std::array<QTextBoundaryFinder, 3> m_finders;
    std::array<bool, 3> m_found {};
};
