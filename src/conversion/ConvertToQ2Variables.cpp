// Pin variables and pin symbols: the old chips' pin-variable words (pins, dirsc, pin3,
// input4, outpin5 ...) and the number symbols that stand in pin arguments become pin codes,
// recorded in pinUse, and in the output pass the Q2 form of the code.

#include "conversion/ConvertToQ2.h"

namespace conversion
{

namespace
{

// The digit 0 to 7 that ends a word such as PIN3 after the given stem, or -1.
int bitAfter(const QString &upper, QLatin1String stem)
{
    if (upper.size() != stem.size() + 1 || !upper.startsWith(stem))
        return -1;
    const char16_t digit = upper.at(stem.size()).unicode();
    return digit >= '0' && digit <= '7' ? digit - '0' : -1;
}

} // namespace

QString ConvertToQ2::ConvertXXX(const QString &word, const QString &kind, const QString &port)
{
    // Every pin-variable word begins with P, D, I or O: most names are rejected at once.
    if (word.size() < 4 || !QStringLiteral("PDIOpdio").contains(word.at(0)))
        return word;
    const QString upper = word.toUpper();
    QString used = word;
    QString direction = kind;
    QString usedPort = port.isEmpty() ? QStringLiteral("X") : port;

    if (upper == QLatin1String("PINSC") || upper == QLatin1String("DIRSC")) {
        used = upper.left(4);
        usedPort = QStringLiteral("C");
    } else if (upper == QLatin1String("PINS") || upper == QLatin1String("DIRS") ||
               bitAfter(upper, QLatin1String("PIN")) >= 0 ||
               bitAfter(upper, QLatin1String("DIR")) >= 0) {
        // The word as written.
    } else if (const int bit = bitAfter(upper, QLatin1String("INPUT")); bit >= 0) {
        used = QStringLiteral("pin") + QString::number(bit);
        direction = QStringLiteral("Get");
    } else if (const int bit = bitAfter(upper, QLatin1String("OUTPIN")); bit >= 0) {
        used = QStringLiteral("pin") + QString::number(bit);
        direction = QStringLiteral("Put");
    } else {
        return word;
    }

    const QChar role = used.startsWith(QLatin1Char('D'), Qt::CaseInsensitive)
                           ? QLatin1Char('D')
                           : direction.left(1).toUpper().at(0);
    const QString code = (role + usedPort + used.right(1)).toUpper();
    AddDesc(pinUse, code);
    if (pass == 1)
        return used + QLatin1Char('{') + code + QLatin1Char('}');
    return updatePinVarInline ? MapTo(code) : Readable(QStringLiteral("IO_"), code);
}

QString ConvertToQ2::ConvertVar(const QString &name, const QString &kind, const QString &port)
{
    const int i = SymbolIndex(name);
    if (i == 0)
        return name;
    const QString value = symVal.at(i);
    if (!value.startsWith(QLatin1Char('+')) && !value.startsWith(QLatin1Char('-')))
        return name;
    // A negative number is no pin: its code would have four characters that no header line
    // declares.
    const int number = value.mid(1).toInt();
    if (number < 0)
        return name;
    const QString code = kind.left(1).toUpper() + port + QString::number(number % 8);
    // A use the analysis pass did not see (the symbol defined after it) is not in the header
    // already written: the name stays as it is.
    if (pass == 0 && !symUse.at(i).contains(QLatin1Char(' ') + code + QLatin1Char(' ')))
        return name;

    symVal[i] = QLatin1Char('-') + value.mid(1);
    AddDesc(symUse[i], code);
    AddDesc(pinUse, code);
    if (kind.startsWith(QLatin1Char('A'), Qt::CaseInsensitive))
        UseAdcPin(code);
    if (pass == 1)
        return name + QLatin1Char('{') + code + QLatin1Char('}');
    if (symUse.at(i).trimmed().contains(QLatin1Char(' ')))
        return name + QLatin1Char('_') + Readable(QString(), code);
    return name;
}

} // namespace conversion
