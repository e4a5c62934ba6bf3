#pragma once
// Text helpers of the converter: its blanks are the space and the tab, and source lines end
// at LF, CR LF or a lone CR.

#include <QString>
#include <QStringList>

namespace conversion
{

inline bool isBlank(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t');
}

// The text without its trailing blanks.
QString trimEnd(const QString &text);
// The text without its leading and trailing blanks.
QString trimBlanks(const QString &text);
// The lines of a text; a line end at the very end starts no further line.
QStringList splitLines(const QString &text);

} // namespace conversion
