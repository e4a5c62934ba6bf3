// Automatic indentation: a new line copies the indentation of the line above and adds (or
// takes away) the levels of a block start; a block-end line takes the indentation of its block
// start. Every change goes through Replace, so it is undone with the key that caused it.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "syntax/HighlightDefinition.h"
#include "text/GapBuffer.h"

namespace
{

int textEnd(const TextLine &line)
{
    return line.offset() + line.length() - line.delimiterLength;
}

} // namespace

int CodeEditField::indentationEnd(const TextLine &line) const
{
    // The scan looks at offset on, within the line's text without its line ending.
    return nextNonWhitespace(line.offset() - 1, textEnd(line));
}

QString CodeEditField::indentationOf(const TextLine &line) const
{
    return TextStorage()->getText(line.offset(), indentationEnd(line) - line.offset());
}

QString CodeEditField::lineText(const TextLine &line) const
{
    return TextStorage()->getText(line.offset(), line.length());
}

QString CodeEditField::indentAfter(const TextLine &previous) const
{
    QString indent = indentationOf(previous);
    if (!SyntaxDefinition())
        return indent;
    const int value = SyntaxDefinition()->IsBlockStart(lineText(previous));
    if (value > 0)
        indent += indentStr(value);
    else if (value < 0)
        indent = indent.left(std::max<qsizetype>(0, indent.size() + value));
    return indent;
}

int CodeEditField::IndentNewLine(int line, std::shared_ptr<TextLine> textLine, bool moveCaret)
{
    if (!AutoIndentNewLines || line <= 0 || !textLine)
        return 0;
    const auto previous = lines()->getLine(line - 1);
    if (!previous)
        return 0;
    const QString indent = indentAfter(*previous);
    if (indent.isEmpty())
        return 0;
    const int caret = CaretPos();
    Replace(textLine->offset(), textLine->length(), indent + lineText(*textLine), -1);
    // Refused (read-only): nothing was inserted and the caret stays.
    if (ReadOnly())
        return 0;
    if (moveCaret)
        changeSelection(caret + int(indent.size()), 0, false);
    return int(indent.size());
}

int CodeEditField::IndentBlockEndLine(int line, bool moveCaret)
{
    if (!AutoIndentNewLines || !SyntaxDefinition())
        return 0;
    const auto blockEnd = lines()->getLine(line);
    if (!blockEnd || !SyntaxDefinition()->IsBlockEnd(lineText(*blockEnd)))
        return 0;
    const auto start = lines()->getLine(lines()->previousBlockStartLine(line, false));
    if (!start)
        return 0;
    const QString newIndent = indentationOf(*start);
    const int s = indentationEnd(*blockEnd);
    const QString oldIndent = TextStorage()->getText(blockEnd->offset(), s - blockEnd->offset());
    if (newIndent == oldIndent)
        return 0;
    const int caret = CaretPos();
    const int end = blockEnd->offset() + blockEnd->length();
    Replace(blockEnd->offset(), blockEnd->length(),
            newIndent + TextStorage()->getText(s, end - s), -1);
    if (ReadOnly())
        return 0;
    if (moveCaret)
        setCaretPos(caret + int(newIndent.size()) - int(oldIndent.size()));
    return int(newIndent.size());
}

QString CodeEditField::indentStr(int levels)
{
    return levels > 0 ? QString(levels, QLatin1Char('\t')) : QString();
}

int CodeEditField::ReindentLine(int line)
{
    const auto previous = lines()->getLine(line - 1);
    auto current = lines()->getLine(line);
    if (line <= 0 || !previous || !current)
        return 0;
    const int own = indentationEnd(*current) - current->offset();
    // An empty removal would still count as an edit and move the caret.
    if (own > 0) {
        Replace(current->offset(), own, QString(), -1);
        current = lines()->getLine(line);
    }
    const QString indent = indentAfter(*previous);
    if (indent.isEmpty() || !current)
        return 0;
    Replace(current->offset(), current->length(), indent + lineText(*current), -1);
    return ReadOnly() ? 0 : int(indent.size());
}

void CodeEditField::ReindentText()
{
    ReindentText(0, lines()->Count() - 1);
}

void CodeEditField::ReindentText(int first, int last)
{
    const int caret = CaretPos();
    const RepaintPause pause(*this);
    for (int i = first; i <= last; ++i) {
        if (lines()->getLine(i)) {
            ReindentLine(i);
            IndentBlockEndLine(i, false);
        }
    }
    changeSelection(std::min(caret, TextLength()), 0, false);
}
