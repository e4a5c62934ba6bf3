#include "app/Parser.h"

namespace
{

// Blanks and control characters at either end go, as does Unicode whitespace.
bool IsTrimmed(QChar ch)
{
    return ch.unicode() <= 32 || ch.isSpace();
}

QString Trim(const QString &s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && IsTrimmed(s.at(first)))
        ++first;
    while (last > first && IsTrimmed(s.at(last - 1)))
        --last;
    return s.mid(first, last - first);
}

bool Between(const QString &ch, char low, char high)
{
    if (ch.size() != 1)
        return false;
    const char16_t u = ch.at(0).unicode();
    return u >= char16_t(low) && u <= char16_t(high);
}

} // namespace

void Parser::GetChar()
{
    // The end is sticky: cPtr stays one past the last character.
    if (cPtr >= cLen) {
        c.clear();
        return;
    }
    // A surrogate pair is one character: never hand out half of it.
    const int len =
        (l.at(cPtr).isHighSurrogate() && cPtr + 1 < cLen && l.at(cPtr + 1).isLowSurrogate()) ? 2
                                                                                             : 1;
    c = l.mid(cPtr, len);
    cPtr += len;
    if (c.at(0).unicode() < 32)
        c = QStringLiteral(" ");
}

bool Parser::IsLetter() const
{
    return Between(c, 'A', 'Z') || Between(c, 'a', 'z') || c == QLatin1String("_");
}

bool Parser::IsDigit() const
{
    return Between(c, '0', '9');
}

bool Parser::IsComment() const
{
    return !commentChars.isEmpty() && !c.isEmpty() && commentChars.contains(c, Qt::CaseInsensitive);
}

void Parser::SkipSpaces()
{
    while (IsSpace())
        GetChar();
}

void Parser::SetParseLine(const QString &line, const QString &comments)
{
    l = Trim(line);
    commentChars = Trim(comments);
    cPtr = 0;
    cLen = int(l.size());
    w.clear();
    GetChar();
}

QString Parser::GetWord()
{
    SkipSpaces();
    w = c;
    if (IsLetter()) {
        GetChar();
        while (IsLetter() || IsDigit()) {
            w += c;
            GetChar();
        }
        return w;
    }
    if (IsDigit()) {
        GetChar();
        while (IsDigit()) {
            w += c;
            GetChar();
        }
        return w;
    }
    if (c == QLatin1String("\"")) {
        // No escapes: the string ends at the first quote after the opening one.
        GetChar();
        while (!c.isEmpty() && c != QLatin1String("\"")) {
            w += c;
            GetChar();
        }
        w += c;
        GetChar();
        return w;
    }
    if (IsComment())
        return QString();
    GetChar();
    return w;
}

QString Parser::GetWordOrSpace()
{
    if (IsSpace()) {
        SkipSpaces();
        return QStringLiteral(" ");
    }
    return GetWord();
}

QString Parser::GetWordTo(const QString &terminators)
{
    SkipSpaces();
    w = c;
    // The advance comes before the append, so the terminator ends up in w.
    while (!c.isEmpty() && !terminators.contains(c, Qt::CaseInsensitive)) {
        GetChar();
        w += c;
    }
    if (!c.isEmpty())
        GetChar();
    return w;
}

bool Parser::SkipComment()
{
    SkipSpaces();
    if (IsComment()) {
        GetChar();
        return true;
    }
    return false;
}
