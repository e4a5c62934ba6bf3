/*
 * Turns a chip type, a sensor type and a pin into the text of a short test program, and supplies
 * the pin choices that go with it. PinRows picks one of two tables by sensor type, PinIndex finds
 * a stored pin among the resulting rows, and CreateProgram writes the pin it is given into the
 * loop unchanged. The pin tables and the directive lines are each chosen by comparing chip names
 * in a separate chain, so a new chip type has to be considered in every one of them.
 */
#include "wizards/AdcProgram.h"

#include "app/CrossPlatform.h"
#include "app/Foreign.h"

namespace AdcProgram
{

namespace
{

// Whole names are compared, letter case ignored: "08" does not match "08G", and "28Q / 40Q" counts
// as one name.
bool isOneOf(const QString &chipType, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (chipType.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void LoadRange(QStringList &rows, int first, int last)
{
    // Both ends are included and the rows are appended, so calls can be chained around a gap: 1 to
    // 2, then 4 to 4, gives 1, 2, 4.
    for (int n = first; n <= last; ++n)
        rows << QString::number(n);
}

void LoadNameRange(QStringList &rows, const char *port, int first, int last)
{
    // Port "B" with 1 to 5 gives B.1, B.2, B.3, B.4 and B.5.
    for (int n = first; n <= last; ++n)
        rows << QLatin1String(port) + u'.' + QString::number(n);
}

// The order of the rows matters: the first one is what PinIndex falls back to when the stored pin
// is not in the list.
QStringList LoadPinNames_ReadAdc(const QString &chipType)
{
    QStringList rows;
    if (isOneOf(chipType, {"08"})) {
        LoadRange(rows, 1, 1);
    } else if (isOneOf(chipType, {"08G", "08G2", "08G2LP"})) {
        LoadRange(rows, 1, 2);
        LoadRange(rows, 4, 4);
    } else if (isOneOf(chipType, {"14G"})) {
        LoadRange(rows, 0, 0);
        LoadRange(rows, 4, 4);
    } else if (isOneOf(chipType, {"14G2"})) {
        LoadNameRange(rows, "B", 1, 5);
        LoadNameRange(rows, "C", 0, 0);
        LoadNameRange(rows, "C", 4, 4);
    } else if (isOneOf(chipType, {"18", "18E", "18G", "18Q"})) {
        LoadRange(rows, 0, 2);
    } else if (isOneOf(chipType, {"18G2"})) {
        LoadNameRange(rows, "B", 1, 7);
        LoadNameRange(rows, "C", 0, 2);
    } else if (isOneOf(chipType, {"20G"})) {
        LoadRange(rows, 1, 3);
        LoadRange(rows, 7, 7);
    } else if (isOneOf(chipType, {"20G2"})) {
        LoadNameRange(rows, "B", 0, 6);
        LoadNameRange(rows, "C", 1, 3);
        LoadNameRange(rows, "C", 7, 7);
    } else if (isOneOf(chipType, {"20Q2"})) {
        LoadRange(rows, 1, 11);
    } else if (isOneOf(chipType, {"28", "28E"})) {
        LoadRange(rows, 0, 3);
    } else if (isOneOf(chipType, {"28Q / 40Q", "28Q1 / 40Q1"})) {
        LoadRange(rows, 0, 3);
        LoadRange(rows, 5, 7);
    } else if (isOneOf(chipType, {"28Q2 / 40Q2"})) {
        // Number 4 is left out, so the list has twelve rows and a row's index is not its number:
        // row 4 reads 5.
        LoadRange(rows, 0, 3);
        LoadRange(rows, 5, 12);
    } else {
        // A name that no branch lists still gets rows, 0 to 7, so the result is never empty.
        LoadRange(rows, 0, 7);
    }
    return rows;
}

// The same chip can have other pins and another notation here than in the readadc table. A 20Q2
// has 1 to 11 there but B.0 to C.7 here, so a stored 5 is not found after a switch to readtemp and
// PinIndex selects B.0.
QStringList LoadPinNames_ReadTemp(const QString &chipType)
{
    QStringList rows;
    if (isOneOf(chipType, {"08G", "08G2", "08G2LP"})) {
        LoadRange(rows, 1, 2);
        LoadRange(rows, 4, 4);
    } else if (isOneOf(chipType, {"14G"})) {
        LoadRange(rows, 0, 2);
        LoadRange(rows, 4, 4);
    } else if (isOneOf(chipType, {"14G2"})) {
        LoadNameRange(rows, "B", 1, 5);
        LoadNameRange(rows, "C", 0, 2);
        LoadNameRange(rows, "C", 4, 4);
    } else if (isOneOf(chipType, {"18E", "18G", "18Q"})) {
        LoadRange(rows, 0, 2);
        LoadRange(rows, 6, 7);
    } else if (isOneOf(chipType, {"18G2"})) {
        LoadNameRange(rows, "B", 0, 7);
        LoadNameRange(rows, "C", 0, 2);
        LoadNameRange(rows, "C", 6, 7);
    } else if (isOneOf(chipType, {"20G"})) {
        LoadRange(rows, 0, 5);
        LoadRange(rows, 7, 7);
    } else if (isOneOf(chipType, {"20G2", "20Q2"})) {
        LoadNameRange(rows, "B", 0, 7);
        LoadNameRange(rows, "C", 0, 5);
        LoadNameRange(rows, "C", 7, 7);
    } else if (isOneOf(chipType, {"28Q2 / 40Q2"})) {
        LoadNameRange(rows, "A", 0, 3);
        LoadNameRange(rows, "A", 5, 7);
        LoadNameRange(rows, "B", 0, 7);
        LoadNameRange(rows, "C", 0, 7);
        LoadNameRange(rows, "D", 0, 7);
    } else {
        // 28E, 28Q / 40Q, 28Q1 / 40Q1 and every other name; 08, 18 and 28 never ask.
        LoadRange(rows, 0, 7);
    }
    return rows;
}

} // namespace

QString CreateProgram(const QString &chipType, int sensorType, const QString &pin)
{
    const QString lf = CrossPlatform::lineBreak();
    // The table's text alone: the test-language id prefix would turn the REM line into
    // something the compiler refuses.
    const QString english = QStringLiteral("REM Analogue Sensor Calibration for KOVRIN-");
    QString rem = Foreign::Foreign(11555, english, true);
    // An empty table text would leave the chip name alone on the first line, no longer a remark,
    // so the English text steps in.
    if (rem.isEmpty())
        rem = english;
    QString text = rem + chipType + lf;
    const QString noData = QStringLiteral("#No_Data") + lf;
    const QString noTable = QStringLiteral("#No_Table") + lf;
    const QString adcSetup = QStringLiteral("adcsetup = %0000111111111111") + lf;
    // The directives have to be in the text before the loop starts. Chip types outside these
    // branches, such as 08 or 14G, go straight from the REM line to Do.
    if (isOneOf(chipType, {"18E", "18Q", "28", "28E", "28Q / 40Q"})) {
        text += noData;
    } else if (isOneOf(chipType, {"28Q1 / 40Q1"})) {
        text += noData + noTable;
    } else if (isOneOf(chipType, {"08G2", "08G2LP", "14G2", "18G2", "20G2"})) {
        // These chips get the adcsetup line for ReadAdc only; for touch and readtemp they get the
        // directive alone.
        text += noData;
        if (sensorType == ReadAdc)
            text += adcSetup;
    } else if (isOneOf(chipType, {"20Q2", "28Q2 / 40Q2"})) {
        text += noData + noTable;
        if (sensorType == ReadAdc)
            text += adcSetup;
    }
    // For 14G2, ReadAdc and B.1 the loop becomes Do, ReadAdc B.1, b0, Debug, Pause 1000, Loop, one
    // statement to a line.
    text += QStringLiteral("Do") + lf;
    if (sensorType == ReadAdc)
        text += QStringLiteral("  ReadAdc ") + pin + QStringLiteral(", b0") + lf;
    else if (sensorType == Touch)
        text += QStringLiteral("  Touch16 ") + pin + QStringLiteral(", w0") + lf;
    else
        text += QStringLiteral("  ReadTemp ") + pin + QStringLiteral(", b0") + lf;
    text += QStringLiteral("  Debug") + lf + QStringLiteral("  Pause 1000") + lf +
            QStringLiteral("Loop") + lf;
    return text;
}

QStringList PinRows(const QString &chipType, int sensorType)
{
    return sensorType == ReadAdc || sensorType == Touch ? LoadPinNames_ReadAdc(chipType)
                                                        : LoadPinNames_ReadTemp(chipType);
}

int PinIndex(const QStringList &rows, const QString &storedPin)
{
    int found = -1;
    // The search runs on after a match, which is why the last equal row wins. With rows 1, 2, 4 a
    // stored 4 gives index 2, and a stored 3 leaves -1, which becomes 0 below.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).compare(storedPin, Qt::CaseInsensitive) == 0)
            found = int(i);
    if (found < 0 && !rows.isEmpty())
        found = 0;
    return found;
}

} // namespace AdcProgram
