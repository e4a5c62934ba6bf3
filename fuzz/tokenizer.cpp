// The line tokenizer on arbitrary lines and comment characters. The tokens GetWordOrSpace
// gives, put together, are the line as the tokenizer sees it (trimmed, control characters as
// blanks, blank runs outside strings as one blank) up to a comment outside a string; the end and a
// comment are sticky; every reader stops. GetWordTo hands out the line piece by piece, each piece
// ending in a terminator unless it is the last.

#include "FuzzInput.h"

#include "app/Parser.h"

namespace
{

bool trimmedAway(QChar ch)
{
    return ch.unicode() <= 32 || ch.isSpace();
}

// The line as the word readers walk it.
QString normalised(const QString &line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && trimmedAway(line.at(first)))
        ++first;
    while (last > first && trimmedAway(line.at(last - 1)))
        --last;
    QString out;
    bool inString = false;
    for (qsizetype i = first; i < last; ++i) {
        const QChar ch = line.at(i).unicode() < 32 ? QChar(u' ') : line.at(i);
        if (ch == u'"')
            inString = !inString;
        // A quoted string keeps its blanks as they are.
        if (ch == u' ' && !inString && out.endsWith(u' '))
            continue;
        out += ch;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const int mode = in.byte();
    const QString comments = (mode & 1) ? in.text(3) : QString();
    const QString terminators = in.text(3);
    const QString line = (mode & 2) ? in.restAsUtf16() : in.restAsUtf8();
    const QString expected = normalised(line);

    Parser parser;
    parser.SetParseLine(line, comments);
    QString joined;
    int calls = 0;
    for (QString token = parser.GetWordOrSpace(); !token.isEmpty();
         token = parser.GetWordOrSpace()) {
        joined += token;
        FUZZ_CHECK(++calls <= line.size() + 1);
    }
    FUZZ_CHECK(parser.GetWord().isEmpty());
    FUZZ_CHECK(parser.GetWordOrSpace().isEmpty());
    FUZZ_CHECK(expected.startsWith(joined));
    if (comments.trimmed().isEmpty())
        FUZZ_CHECK(joined == expected);

    // GetWordTo skips the blanks before each piece and nothing else.
    parser.SetParseLine(line, QString());
    QString pieces;
    calls = 0;
    for (QString piece = parser.GetWordTo(terminators); !piece.isEmpty();
         piece = parser.GetWordTo(terminators)) {
        FUZZ_CHECK(++calls <= line.size() + 1);
        pieces += piece;
    }
    QString withoutBlanks = expected;
    withoutBlanks.remove(u' ');
    QString piecesWithoutBlanks = pieces;
    piecesWithoutBlanks.remove(u' ');
    FUZZ_CHECK(piecesWithoutBlanks == withoutBlanks);
    return 0;
}
