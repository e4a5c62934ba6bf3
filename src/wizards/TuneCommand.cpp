/*
 * Turns a chip type into the pins and LEDs a tune can use, and an encoded tune plus the window's
 * choices into two lines of program text. The tables are blank-separated strings that the window
 * asks about entry by entry through HasEntry, and a dot in the pin string marks a type addressed
 * by port. Text puts NameLine above CommandLine; neither changes the encoder or the choices, so a
 * command can be built again after each change of pin or LED.
 */
#include "wizards/TuneCommand.h"

#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "wizards/TuneEncoder.h"

namespace TuneCommand
{

namespace
{

QString range(char port, int from, int to)
{
    QStringList entries;
    for (int bit = from; bit <= to; ++bit)
        entries << QStringLiteral("%1.%2").arg(QLatin1Char(port)).arg(bit);
    return entries.join(QLatin1Char(' '));
}

// The whole name has to match, so 08G does not also catch 08G2 and the order of the tests in
// ForChipType does not matter.
bool isType(const QString &chipType, const char *name)
{
    return chipType.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

bool LedNumberIsPin(const QString &chipType)
{
    return isType(chipType, "08G") || isType(chipType, "08G2") || isType(chipType, "08G2LP");
}

// The first letter of a port list is also the port the window selects at first: the 28Q2 / 40Q2
// list starts with B, so B is chosen although port A is in it too.
PinLists ForChipType(const QString &t)
{
    const QString star = QStringLiteral("*");
    const QString zeroToSeven = QStringLiteral("0 1 2 3 4 5 6 7");
    if (LedNumberIsPin(t))
        return {QStringLiteral("2"), QStringLiteral("0 4")};
    if (isType(t, "14G"))
        return {QStringLiteral("0 1 2 3 4 5"), {}};
    if (isType(t, "14G2"))
        return {QStringLiteral("B.0 B.1 B.2 B.3 B.4 B.5 C.0 C.1 C.2 C.4"), star};
    if (isType(t, "18G") || isType(t, "20G") || isType(t, "28Q1 / 40Q1"))
        return {zeroToSeven, {}};
    if (isType(t, "18G2"))
        return {range('B', 0, 7) + QStringLiteral(" C.0 C.1 C.2 C.3 C.6 C.7"), star};
    if (isType(t, "20G2"))
        return {range('B', 0, 7) + u' ' + range('C', 0, 5) + QStringLiteral(" C.7"), star};
    if (isType(t, "20Q2"))
        return {range('B', 0, 7) + u' ' + range('C', 0, 5) + QStringLiteral(" C.7 A.0"), {}};
    if (isType(t, "28Q2 / 40Q2"))
        return {range('B', 0, 7) + u' ' + range('A', 0, 7) + u' ' + range('C', 0, 7) + u' ' +
                    range('D', 0, 7),
                {}};
    return {};
}

bool HasEntry(const QString &list, const QString &entry)
{
    // Whole entries are compared, so "1" is not found inside "C.1", and an empty list holds
    // nothing.
    const QStringList entries = list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &e : entries)
        if (e.compare(entry, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString NameLine(const QString &tuneName)
{
    if (!tuneName.isEmpty())
        return QStringLiteral("' ") + tuneName;
    // The table's text alone: the id prefix of the test-language mode would make the line
    // something the compiler refuses.
    const QString english = QStringLiteral("' Untitled");
    QString line = Foreign::Foreign(11521, english, true);
    if (line.isEmpty())
        line = english;
    if (!line.startsWith(u'\''))
        line = QStringLiteral("' ") + line;
    return line;
}

QString CommandLine(const TuneEncoder &encoded, const Choices &choices)
{
    QString pinPart;
    QString mask;
    if (choices.numbered) {
        // Boxes 0 and 4 count 1 and 2, so the number runs from 0 to 3: only LED 4 checked gives 2,
        // both give 3.
        if (choices.ledNumberIsPin) {
            pinPart =
                QString::number((choices.ledChecked[0] ? 1 : 0) + (choices.ledChecked[4] ? 2 : 0));
        } else {
            for (int bit = 0; bit < 8; ++bit)
                if (choices.pinSelected[bit])
                    pinPart += QString::number(bit);
        }
    } else {
        // Bit 7 is written first. With pin 3 selected and LEDs 0 and 2 checked the mask is
        // 00000101; the selected pin's bit stays 0 even if its LED box is checked.
        for (int bit = 7; bit >= 0; --bit)
            mask += (!choices.pinSelected[bit] && choices.ledChecked[bit]) ? u'1' : u'0';
        pinPart = choices.port + u'.';
        for (int bit = 0; bit < 8; ++bit)
            if (choices.pinSelected[bit])
                pinPart += QString::number(bit);
    }
    QString line = QStringLiteral("tune ") + pinPart + u',' + QString::number(encoded.default_bpm);
    // The mask is still empty in the numbered arrangement, so this one test leaves the field out
    // there as well.
    if (mask.contains(u'1'))
        line += QStringLiteral(",%") + mask;
    return line + QStringLiteral(",(") + encoded.tune + u')';
}

QString Text(const TuneEncoder &encoded, const Choices &choices)
{
    return NameLine(encoded.tuneName) + CrossPlatform::lineBreak() + CommandLine(encoded, choices);
}

} // namespace TuneCommand
