/*
 * Strips the converter's blanks from the ends of a text and cuts a text into lines without their
 * line ends.
 */
#include "conversion/ConvertToQ2Text.h"

namespace conversion
{

QString trimEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString trimBlanks(const QString &text)
{
    const QString right = trimEnd(text);
    qsizetype start = 0;
    while (start < right.size() && isBlank(right.at(start)))
        ++start;
    return right.mid(start);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one line end; without the skip its LF would add an empty line.
        if (ch == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // "a\n\nb" gives a, an empty line and b, but "a\n" gives just a.
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

} // namespace conversion
