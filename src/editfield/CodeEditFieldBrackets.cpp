// Bracket matching and highlighted ranges. The pairs are fixed, "(" ")", "[" "]" and "{" "}";
// a search counts only brackets of its own kind and does not parse the text, so brackets in
// strings and comments count like all others. The partner is marked once: as an oval, or as a
// coloured character while HighlightMatchingBracketsMode is not 0.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "platformgui/Beep.h"
#include "text/CharSelection.h"
#include "text/CharSelectionManager.h"
#include "text/GapBuffer.h"

#include <algorithm>

namespace
{

// The offset of the partner of a bracket, scanning from `from` one character at a time in the
// direction step (+1 or -1); brackets of the same kind in between nest. The text is read in
// chunks, so a partner near the bracket costs no copy of the whole document. -1 when none.
int scanForPartner(const GapBuffer &text, QChar self, QChar partner, int from, int step)
{
    constexpr int chunk = 4096;
    const int length = text.Length();
    int depth = 0;
    for (int at = from; at >= 0 && at < length;) {
        const int start = step > 0 ? at : std::max(0, at - chunk + 1);
        const int end = step > 0 ? std::min(length, at + chunk) : at + 1;
        const QString piece = text.getText(start, end - start);
        for (; at >= start && at < end; at += step) {
            const QChar c = piece.at(at - start);
            if (c == partner) {
                if (depth == 0)
                    return at;
                --depth;
            } else if (c == self) {
                ++depth;
            }
        }
    }
    return -1;
}

const QString &openingBrackets()
{
    static const QString list = QStringLiteral("([{");
    return list;
}

const QString &closingBrackets()
{
    static const QString list = QStringLiteral(")]}");
    return list;
}

} // namespace

bool CodeEditField::IsBlockChar(const QString &text)
{
    for (const QChar c : text)
        if (openingBrackets().contains(c) || closingBrackets().contains(c))
            return true;
    return false;
}

int CodeEditField::NextBlockChar(const QString &openChar, int pos, QString &closeChar)
{
    if (openChar.size() == 1)
        if (const int i = int(openingBrackets().indexOf(openChar.at(0))); i >= 0)
            closeChar = closingBrackets().at(i);
    if (closeChar.isEmpty() || openChar.isEmpty())
        return -1;
    return scanForPartner(*TextStorage(), openChar.at(0), closeChar.at(0), std::max(pos + 1, 0),
                          +1);
}

int CodeEditField::PreviousBlockChar(const QString &closeChar, int pos, QString &openChar)
{
    if (closeChar.size() == 1)
        if (const int i = int(closingBrackets().indexOf(closeChar.at(0))); i >= 0)
            openChar = openingBrackets().at(i);
    if (openChar.isEmpty() || closeChar.isEmpty())
        return -1;
    return scanForPartner(*TextStorage(), closeChar.at(0), openChar.at(0),
                          std::min(pos, TextLength()) - 1, -1);
}

QString CodeEditField::Reverse(const QString &text)
{
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    // A surrogate pair stays in its order.
    for (int i = 0; i + 1 < reversed.size(); ++i)
        if (reversed.at(i).isLowSurrogate() && reversed.at(i + 1).isHighSurrogate()) {
            std::swap(reversed[i], reversed[i + 1]);
            ++i;
        }
    return reversed;
}

void CodeEditField::HighlightClosingBlock(const QString &opening, int offset)
{
    QString closing;
    const int m = NextBlockChar(opening, offset, closing);
    if (m < 0)
        return;
    const int line = lines()->getLineNumberForOffset(m, 0);
    if (HighlightMatchingBracketsMode != 0) {
        MatchingBlockHighlight =
            std::make_shared<CharSelection>(m, 1, line, line, BracketHighlightColor);
        InvalidateLine(line);
    } else {
        XYAtCharPos(m, line, blockBeginPosX, blockBeginPosY);
    }
    emit events()->BlockCharsMatched(opening, offset, closing, m);
}

void CodeEditField::HighlightOpeningBlock(const QString &closing, int offset)
{
    QString opening;
    const int m = PreviousBlockChar(closing, offset, opening);
    if (m < 0) {
        // An unmatched closing bracket is worth a beep; an unmatched opening one is not.
        platform::beep();
        return;
    }
    const int line = lines()->getLineNumberForOffset(m, 0);
    if (HighlightMatchingBracketsMode != 0) {
        MatchingBlockHighlight =
            std::make_shared<CharSelection>(m, 1, line, line, BracketHighlightColor);
        InvalidateLine(line);
    } else {
        XYAtCharPos(m, line, blockBeginPosX, blockBeginPosY);
    }
    emit events()->BlockCharsMatched(opening, m, closing, offset);
}

void CodeEditField::HighlightCharacterRange(int offset, int length, const QColor &color,
                                            bool rounded)
{
    const int size = TextLength();
    if (offset < 0 || offset >= size || length <= 0)
        return;
    length = std::min(length, size - offset);
    const auto table = lines();
    auto range = std::make_shared<CharSelection>(offset, length);
    range->StartLine = table->getLineNumberForOffset(offset, 0);
    range->EndLine = table->getLineNumberForOffset(offset + length, 0);
    range->SelectionColor = color;
    range->Rounded = rounded;
    range->LosesFocus = false;
    const auto stored = HighlightedRanges().AddSelection(range);
    const auto &marked = stored ? *stored : *range;
    for (int line = marked.StartLine; line <= marked.EndLine; ++line)
        InvalidateLine(line);
}
