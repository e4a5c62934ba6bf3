/*
 * Collects the analogue channels a program reads in a 16-character mask and turns the mask into
 * digits or a count for one target. UseAdcPin fills the mask in place. Both Get functions pass it
 * through ReMappedAdcSetup themselves, so callers hand over the source's numbering; remapping
 * twice would lose a channel 1 already moved to 9.
 */
#include "conversion/Q2AdcSetup.h"

#include "app/CrossPlatform.h"
#include "conversion/Q2PinMaps.h"

#include <algorithm>

namespace conversion::Q2AdcSetup
{

namespace
{

constexpr int kMaskSize = 16;

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

bool isTarget(const QString &target, const char *name)
{
    return target.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

void UseAdcPin(QString &adcSetup, const QString &code)
{
    const int channel = Q2PinMaps::bitValue(code);
    // A last digit of 0 to 9 marks position 16 down to 7. A mask of another length stays as it is.
    if (adcSetup.size() == kMaskSize)
        CrossPlatform::SetMid(adcSetup, kMaskSize - channel, QStringLiteral("1"));
}

QString ReMappedAdcSetup(const QString &adcSetup, const QString &target)
{
    if (!isTarget(target, "20Q2") || adcSetup.size() != kMaskSize)
        return adcSetup;
    // Every read comes from the unchanged mask, so channels 3 and 7 swap cleanly.
    QString moved = adcSetup;
    // Positions count from 1: take(7, 15) puts channel 1 on channel 9.
    const auto take = [&](int to, int from) { moved[to - 1] = adcSetup.at(from - 1); };
    take(7, 15);
    take(8, 14);
    take(9, 13);
    take(13, 9);
    moved[14] = QLatin1Char(' ');
    moved[13] = QLatin1Char(' ');
    return moved;
}

QString GetAdcSetupMask(const QString &adcSetup, const QString &target)
{
    QString s = withoutLeadingBlanks(ReMappedAdcSetup(adcSetup, target));
    if (s.isEmpty())
        return QStringLiteral("0");
    // Channels 3 and 0 leave "1  1", which becomes "1001" and then "%00001001".
    s.replace(QLatin1Char(' '), QLatin1Char('0'));
    s = s.rightJustified(s.size() > 8 ? 16 : 8, QLatin1Char('0'));
    return QLatin1Char('%') + s;
}

QString GetAdcSetupValue(const QString &adcSetup, const QString &target)
{
    // Without its leading blanks the mask is as long as its highest channel plus 1. A highest
    // channel of 9 gives 10, which becomes 9 on 20Q2, 6 on 28Q2 and 9 on 40Q2.
    int d = int(withoutLeadingBlanks(ReMappedAdcSetup(adcSetup, target)).size());
    if (isTarget(target, "20Q2")) {
        if (d > 3)
            d = std::min(d - 1, 11);
    } else if (isTarget(target, "28Q2")) {
        if (d > 4)
            d = std::clamp(d - 4, 4, 9);
    } else if (d > 3) {
        d = std::clamp(d - 1, 3, 12);
    }
    return QString::number(d);
}

} // namespace conversion::Q2AdcSetup
