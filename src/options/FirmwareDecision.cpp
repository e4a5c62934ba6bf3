/*
 * Recognises a chip name in a firmware report and looks for its row, comparing without regard to
 * case throughout. It only returns a decision; the caller has to act on it.
 */
#include "options/FirmwareDecision.h"

#include "app/Foreign.h"
#include "programming/ChipTypes.h"

namespace
{

const QString kRowPrefix = QStringLiteral("KOVRIN-");

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

FirmwareDecision DecideFirmwareReport(const QString &report, bool autoChange,
                                      const QStringList &rows, int currentRow)
{
    if (report.isEmpty())
        return {};
    const FirmwareDecision show{FirmwareDecision::Show};
    // The same words the firmware check put in front of the chip's name.
    const QString found = Foreign::Foreign(11597, QStringLiteral("Found")) + u' ' + kRowPrefix;
    if (!autoChange || !sameText(report.left(found.size()), found))
        return show;

    // With the English word, "Found KOVRIN-28X2 ok" leaves "28X2 ok" here and "28X2" after the
    // cut; without a blank the whole rest is the chip.
    QString chip = report.mid(found.size());
    const qsizetype blank = chip.indexOf(u' ');
    if (blank >= 0)
        chip.truncate(blank);
    const QString wanted = kRowPrefix + Kovrin::NormalisePairName(chip);

    // An index outside the list gives an empty text, which cannot equal the prefixed name, so the
    // search still runs.
    const QString current =
        currentRow >= 0 && currentRow < rows.size() ? rows.at(currentRow) : QString();
    if (sameText(current, wanted))
        return show;
    for (int row = 0; row < rows.size(); ++row)
        if (sameText(rows.at(row), wanted))
            return {FirmwareDecision::Ask, row};
    return show;
}
