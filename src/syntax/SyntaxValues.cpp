/*
 * Turns attribute and element text into numbers and flags without reporting errors: unusable input
 * gives 0 or false.
 */
#include "syntax/SyntaxValues.h"

#include "platform/Regex.h"

#include <cmath>

namespace SyntaxValues
{

int colorFromText(const QString &text)
{
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    quint32 value = 0;
    // Reading stops at the first character that is no hexadecimal digit, so "#12G4" gives 0x12.
    for (QChar c : digits) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            break;
        // Only the low 24 bits make the colour; keeping them also avoids overflow.
        value = ((value << 4) | quint32(digit)) & 0xFFFFFFu;
    }
    return int(value);
}

bool styleFromText(const QString &text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

double leadingNumber(const QString &text)
{
    // The pattern is anchored at the start only: "12.5pt" gives 12.5.
    static const Regex number(
        QStringLiteral("^\\s*[-+]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    const auto match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    const double value = match.captured(0).trimmed().toDouble();
    // An overflowing number such as "1e999" converts to infinity and is returned as 0.
    return std::isfinite(value) ? value : 0.0;
}

} // namespace SyntaxValues
