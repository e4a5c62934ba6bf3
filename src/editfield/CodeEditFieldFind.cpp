// Find and the read-only text queries: a literal search that selects what it finds, line and
// offset conversions, the word at the caret, and the one-character class tests the word moves
// use.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "platform/Regex.h"
#include "platformgui/Beep.h"
#include "text/GapBuffer.h"

int CodeEditField::Find(const QString &text, bool ignoreCase, bool wrapAround, bool redraw,
                        int start)
{
    if (text.isEmpty())
        return -1;
    try {
        if (start < 0)
            start = SelStart() + SelLength();
        // The text to find is taken literally: no character of it is a pattern character.
        const int found = TextStorage()->indexOf(
            text, start, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
        if (found < 0) {
            if (!wrapAround)
                return -1;
            platform::beep();
            return Find(text, ignoreCase, false, redraw, 0);
        }
        const int line = lines()->getLineNumberForOffset(found, 0);
        if (const auto textLine = lines()->getLine(line); textLine && !textLine->visible)
            lines()->revealLine(line);
        changeSelection(found, int(text.size()), false);
        if (redraw)
            Redraw(false);
        return SelStart();
    } catch (...) {
        // A failing search is no match; nothing is shown.
        return -1;
    }
}

QString CodeEditField::GetLine(int line) const
{
    const auto textLine = const_cast<CodeEditField *>(this)->lines()->getLine(line);
    if (!textLine)
        return QString();
    return TextStorage()->getText(textLine->offset(), textLine->length());
}

int CodeEditField::CharPosAtLineNum(int line) const
{
    const auto textLine = const_cast<CodeEditField *>(this)->lines()->getLine(line);
    return textLine ? textLine->offset() : -1;
}

int CodeEditField::LineNumAtCharPos(int offset) const
{
    return const_cast<CodeEditField *>(this)->lines()->getLineNumberForOffset(offset, 0);
}

int CodeEditField::LineCount() const
{
    return const_cast<CodeEditField *>(this)->lines()->Count();
}

TextSegment CodeEditField::CurrentWord() const
{
    static const QString outsideWord = QStringLiteral("[^\\w\\.]");
    const int start = previousCharInSet(CaretPos() + 1, outsideWord);
    const int end = nextCharInSet(CaretPos() - 1, outsideWord);
    return TextSegment(start, std::max(0, end - start));
}

bool CodeEditField::matchesRegex(const QString &pattern, const QString &text)
{
    RegexOptions options;
    options.caseSensitive = true;
    return Regex(pattern, options).match(text).hasMatch();
}

bool CodeEditField::IsAlpha(const QString &text)
{
    return matchesRegex(QStringLiteral("\\w"), text);
}

bool CodeEditField::IsWhitespace(const QString &text)
{
    return matchesRegex(QStringLiteral("\\s"), text);
}
