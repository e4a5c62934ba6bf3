#pragma once
// The analogue-channel mask of a conversion and the two forms the header writes it in. The
// mask is 16 characters: channel n (0 to 15) is position 16 - n counted from 1, "1" when the
// program reads the channel and a blank when not, so it reads like a binary number.

#include <QString>

namespace conversion::Q2AdcSetup
{

// Marks the channel of an analogue pin code (its last character) in the mask.
void UseAdcPin(QString &adcSetup, const QString &code);

// A copy of the mask numbered as the target numbers its channels: the 20Q2 moves 1 to 9,
// 2 to 8, 3 to 7 and 7 to 3; the other targets keep the mask.
QString ReMappedAdcSetup(const QString &adcSetup, const QString &target);

// "%" and the target's mask in 8 digits, or 16 past channel 7; "0" when no channel is used.
QString GetAdcSetupMask(const QString &adcSetup, const QString &target);

// The number of channels the target's 5-volt variant is set to; "0" when none is used.
QString GetAdcSetupValue(const QString &adcSetup, const QString &target);

} // namespace conversion::Q2AdcSetup
