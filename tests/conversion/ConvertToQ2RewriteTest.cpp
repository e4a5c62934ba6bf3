// Whole statements converted: pin variables, symbol lines, the command conversions and every
// time value, each program converted with its switches and its body compared.

#include "ConversionTestSupport.h"
#include "ConvertToQ2Probe.h"
#include "ConvertedBody.h"

#include "conversion/ConvertToQ2.h"

using namespace ostrel::test;

namespace
{


// One program with its expected result. source has no final line break, since convertBody adds one
// and takes it off the body again. codes is the whole pinUse text in the order the codes were
// recorded, blanks included, and is empty when the program maps no pin.
struct Case {
    const char *source;
    const char *switches;
    const char *converted;
    const char *codes;
};

// Each case gets its own folder and converter, so symbols, clocks and pin use cannot leak into the
// next. The checks do not stop the loop, and the source and switches in the message tell which
// case failed. Calls of the failure hook are not compared here; a case that has to prove one needs
// its own test, as the broken symbol lines have.
void expectCases(std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        const Converted result = convertBody(c.source, QLatin1String(c.switches));
        EXPECT_EQ(result.body, QByteArray(c.converted)) << c.source << " " << c.switches;
        EXPECT_EQ(result.pinUse, QLatin1String(c.codes)) << c.source << " " << c.switches;
    }
}

// The bare words pins and pinsc are outputs when assigned to and inputs when read, so "pins = 255"
// records PXS and "b1 = pins" records GXS. Words that name their direction keep it on either side:
// input3 stays an input even when assigned, outpin3 an output even when read. Pin numbers end at
// 7, so pin8 and dir9 are copied as ordinary names.
TEST(ConvertToQ2Rewrite, PinVariablesByWordSidePortAndSwitch)
{
    // Inline forms still record their codes. With both 28Q2 and 40Q2 as targets, -INLINEVAR falls
    // back to the header name, because the default input port differs between them and one inline
    // text could not fit both.
    expectCases({
        {"b1 = pins", "-28Q2", "b1 = IO_inpins", " GXS "},
        {"let pins = 0", "-28Q2", "let IO_outpins = 0", " PXS "},
        {"pins = 255", "-28Q2", "IO_outpins = 255", " PXS "},
        {"b0 = pinsc", "-28Q2", "b0 = IO_inpinsc", " GCS "},
        {"PinsC = b0", "-28Q2", "IO_outpinsc = b0", " PCS "},
        {"dirsc = 255", "-28Q2", "IO_dirsc = 255", " DCS "},
        {"b0 = dirs", "-28Q2", "b0 = IO_dirs", " DXS "},
        {"dir5 = 1", "-28Q2", "IO_dir5 = 1", " DX5 "},
        {"b0 = pin7", "-28Q2", "b0 = IO_inpin7", " GX7 "},
        {"if INPUT4 = 1 then x", "-28Q2", "if IO_inpin4 = 1 then x", " GX4 "},
        {"input3 = 1", "-28Q2", "IO_inpin3 = 1", " GX3 "},
        {"b0 = outpin3", "-28Q2", "b0 = IO_outpin3", " PX3 "},
        {"if portB pin5 = 1 then x", "-28Q2", "if IO_inpinb5 = 1 then x", " GB5 "},
        {"b0 = pin8 + input8 + dir9 + pinsx", "-28Q2", "b0 = pin8 + input8 + dir9 + pinsx", ""},
        {"b1 = pins", "-28Q2-INLINEVAR", "b1 = pinsC", " GXS "},
        {"pin3 = pin2", "-20Q2-INLINEVAR", "pinB.3 = pinC.2", " PX3 GX2 "},
        {"b1 = pins", "-28Q2-NOHUMAN", "b1 = IO_GXS", " GXS "},
        {"b1 = pins", "-28Q2-40Q2-INLINEVAR", "b1 = IO_inpins", " GXS "},
        {"#REM\npins = 1\n#ENDREM", "-28Q2", "#REM\npins = 1\n#ENDREM", ""},
    });
}

// A symbol's definition depends on how later lines use it, so the uses must be known before the
// definition is written. One role replaces the number by the header name, with 11 counting as pin
// 3 (11 - 8). Two roles split the symbol: LED used by high and readadc becomes LED_out3 and
// LED_adc3, and each use takes the matching one. A definition that refers to such a symbol is
// worked out to a number, since LED + 1 would no longer be arithmetic: 3 + 1 gives 4.
TEST(ConvertToQ2Rewrite, SymbolsUsedAsPins)
{
    expectCases({
        {"symbol LED = 3\nhigh LED", "-28Q2", "symbol LED = IO_out3\nhigh LED", " OX3 "},
        {"symbol led = 11 ' red\nhigh LED", "-28Q2", "symbol led = IO_out3 ' red\nhigh LED",
         " OX3 "},
        {"symbol LED = 3\nhigh LED\nreadadc LED, b0", "-28Q2",
         "symbol LED_adc3 = IO_adc3\nsymbol LED_out3 = IO_out3\nhigh LED_out3\n"
         "readadc LED_adc3, b0",
         " OX3 AX3 "},
        {"symbol LED = 3\nhigh LED", "-28Q2-INLINENUM", "symbol LED = B.3\nhigh LED", " OX3 "},
        {"symbol LED = 3\nsymbol LED2 = LED + 1\nhigh LED", "-28Q2",
         "symbol LED = IO_out3\nsymbol LED2 = 4\nhigh LED", " OX3 "},
        {"symbol A = 1\nsymbol A = 2\nlow A", "-28Q2", "symbol A = IO_out1\nsymbol A = IO_out1\nlow A",
         " OX1 "},
        {"symbol counter = b0\nhigh counter", "-28Q2", "symbol counter = b0\nhigh counter", ""},
        {"symbol LED 3\nhigh LED", "-28Q2", "symbol LED 3\nhigh LED", ""},
        // A negative value is no pin.
        {"symbol N = 0 - 3\nhigh N", "-28Q2", "symbol N = 0 - 3\nhigh N", ""},
        // A use before the definition: the header, written first, knows nothing of it.
        {"high LED\nsymbol LED = 3", "-28Q2", "high LED\nsymbol LED = 3", ""},
        // The definition ends at a colon; the statement after it is converted.
        {"symbol LED = 3 : high LED", "-28Q2", "symbol LED = IO_out3 : high LED", " OX3 "},
        {"symbol X = 2 : pins = 1", "-28Q2", "symbol X = 2 : IO_outpins = 1", " PXS "},
        {"symbol X = pins + 1", "-28Q2", "symbol X = IO_inpins + 1", " GXS "},
    });
}

// The rows break the statement at successive points: name, equals sign, value, operand after an
// operator, and the operator itself. A colon ends the statement just as the end of the line does,
// so "symbol X = : b0 = 1" lacks its value. Messages are compared exactly as spelled.
TEST(ConvertToQ2Rewrite, BrokenSymbolLinesCallTheHookAndAreCopied)
{
    const std::pair<const char *, const char *> cases[] = {
        {"symbol", "Symbol name*"},       {"symbol : b0 = 1", "Symbol name*"},
        {"symbol X", "=*"},               {"symbol X 3", "=*"},
        {"symbol X =", "Symbol definition*"}, {"symbol X = : b0 = 1", "Symbol definition*"},
        {"symbol X = 1 +", "Constant*"},  {"symbol X = 1 <<", "Uknown Operator"},
    };
    for (const auto &[source, failure] : cases) {
        const Converted result = convertBody(source, "-28Q2");
        EXPECT_EQ(result.body, QByteArray(source));
        // Stops before first() is called on an empty list. Only the first message is compared
        // because the hook can be called again for the same line in the second pass.
        ASSERT_FALSE(result.failures.isEmpty()) << source;
        EXPECT_EQ(result.failures.first(), QLatin1String(failure)) << source;
    }
}

// Channel numbers above 7 wrap as pins do, so servopos 10 is channel 2. Inline analogue channels
// follow the target's own numbering: channel 1 is 9 on the 20Q2, the same move that the remapped
// set-up mask makes. Commands with nothing to map, such as hpwm or a switch without on or off, are
// copied.
TEST(ConvertToQ2Rewrite, CommandConversions)
{
    // The pulsin correction is a statement of its own, put after a colon and before whatever
    // follows on the line. It needs a plain result variable: "(w1)" or a missing variable gets
    // none, and neither does a program converted with -4MHz.
    expectCases({
        {"readadc 1, b0", "-28Q2", "readadc IO_adc1, b0", " AX1 "},
        {"readadc10 1, w0", "-20Q2-INLINENUM", "readadc10 9, w0", " AX1 "},
        {"readadc portc 1, b0", "-28Q2", "readadc portc 1, b0", ""},
        {"servo 2, 150", "-28Q2", "servo IO_servo2, 150", " SX2 "},
        {"servopos 10, 150", "-28Q2", "servopos IO_servo2, 150", " SX2 "},
        {"pwmout 2, 99, 200", "-28Q2", "pwmout IO_pwm2, 99, 200", " WX2 "},
        {"pwmout 2, off", "-28Q2", "pwmout IO_pwm2, off", " WX2 "},
        {"pwmout pwmdiv16, 2, 99, 200", "-28Q2", "pwmout pwmdiv16, IO_pwm2, 99, 200", " WX2 "},
        {"pwmduty 2, 150", "-28Q2", "pwmduty IO_pwm2, 150", " WX2 "},
        {"hpwm 0, 0, %0000, 150, 50", "-28Q2", "hpwm 0, 0, %0000, 150, 50", ""},
        {"hpwmduty 150", "-28Q2", "hpwmduty 150", ""},
        {"switch on 1, 2", "-28Q2", "switch on IO_out1, IO_out2", " OX1 OX2 "},
        {"switch off portc 1", "-28Q2", "switch off IO_outc1", " OC1 "},
        {"switch 1", "-28Q2", "switch 1", ""},
        {"switch", "-28Q2", "switch", ""},
        {"keyin", "-28Q2", "kbin keyvalue", ""},
        {"keyled %111", "-28Q2", "kbled %111", ""},
        {"infrain", "-28Q2", "irin IO_irin,infra", " IR0 "},
        {"infrain2 : b0 = infra", "-28Q2", "irin IO_irin,infra : b0 = infra", " IR0 "},
        {"infrain", "-28Q2-INLINENUM", "irin C.0,infra", " IR0 "},
        {"infraout 1,5", "-28Q2", "irout IO_irout,1,5", " OR0 "},
        {"infraout 1,5", "-28Q2-INLINENUM", "irout B.0,1,5", " OR0 "},
        {"hserin [1000, lbl], b1", "-28Q2", "hserin [2000, lbl], b1", ""},
        {"kbin [100, lbl], b0", "-28Q2-4MHz", "kbin [100, lbl], b0", ""},
        {"serrxd [50], b0", "-28Q2", "serrxd [100], b0", ""},
        {"pulsin 3, 1, w1", "-28Q2", "pulsin IO_in3, 1, w1 : w1 = w1 * 2", " IX3 "},
        {"pulsin 3, 1, w1 : b0 = pins", "-28Q2",
         "pulsin IO_in3, 1, w1 : w1 = w1 * 2 : b0 = IO_inpins", " IX3 GXS "},
        {"pulsin 3, 1, w1", "-28Q2-4MHz", "pulsin IO_in3, 1, w1", " IX3 "},
        {"pulsin portb 3, 1, (w1)", "-28Q2", "pulsin IO_inb3, 1, (w1)", " IB3 "},
        {"pulsin 3, 1", "-28Q2", "pulsin IO_in3, 1", " IX3 "},
        // A source clock above 4 MHz: both clocks are the setfreq's, nothing to multiply.
        {"setfreq m16\npulsin 3, 1, w1", "-28Q2", "setfreq m16\npulsin IO_in3, 1, w1", " IX3 "},
    });
}

// Clock switches act on commands differently: without one, pulsout 150 becomes 300 while pause 500
// stays, and with -4MHz it is the other way round. Pause numbers come out in decimal, so $10
// becomes 16, but pwmout's $63 keeps its spelling because it is not converted as a time. Baud
// names keep the ratio of rate to clock: T2400_16 becomes T600_4, as 2400 / 16 = 600 / 4.
TEST(ConvertToQ2Rewrite, TimesByClockSwitch)
{
    expectCases({
        {"pause 500 : pauseus 7", "-28Q2", "pause 500 : pauseus 7", ""},
        {"pause 500 : pauseus 7", "-28Q2-4MHz", "pause 1000 : pauseus 14", ""},
        {"wait 5 : sleep 3 : nap 4 : doze 2", "-28Q2-8MHz", "wait 5 : sleep 3 : nap 4 : doze 2", ""},
        {"wait 5 : sleep 3 : nap 4 : doze 2", "-28Q2-4MHz", "wait 10 : sleep 6 : nap 8 : doze 4",
         ""},
        {"pulsout 1, 150", "-28Q2", "pulsout IO_out1, 300", " OX1 "},
        {"pulsout 1, 150", "-28Q2-4MHz", "pulsout IO_out1, 150", " OX1 "},
        {"count 2, 1000, w1", "-28Q2", "count IO_in2, 2000, w1", " IX2 "},
        {"serin [1000, lbl], 1, N2400, b0", "-28Q2", "serin [2000, lbl], IO_in1, N2400, b0",
         " IX1 "},
        {"serin [1000, lbl], 1, N2400, b0", "-28Q2-8MHz",
         "serin [2000, lbl], IO_in1, N2400_8, b0", " IX1 "},
        {"pause 0 : pause b1 : pause $10 : pause %11 + 1", "-28Q2",
         "pause 0 : pause b1 : pause 16 : pause 3 + 1", ""},
        {"settimer 3036 : settimer t1s_4 : settimer count 5 : settimer off", "-28Q2",
         "settimer 3036 : settimer t1s : settimer count 5 : settimer off", ""},
        {"pwmout 2, $63, 200", "-28Q2", "pwmout IO_pwm2, $63, 200", " WX2 "},
        {"b0 = bit5 + b1 : toggle 1 : hi2csetup i2cmaster, %10100000, i2cslow_8, i2cbyte", "-28Q2",
         "b0 = bit5 + b1 : toggle IO_out1 : hi2csetup i2cmaster, %10100000, i2cslow_16, i2cbyte",
         " OX1 "},
        {"serout 1, T2400_16, (b0)", "-28Q2-4MHz", "serout IO_out1, T600_4, (b0)", " OX1 "},
        {"pause 4294967295", "-28Q2", "pause 1", ""},
    });
}

// The first setfreq counts for the whole program, including lines above it, so it has to be found
// before any time is rewritten; a later m4 does not replace m8. Unsuffixed baud names assume 4
// MHz: at m8, T2400 becomes T4800_8, and at K32 the rate is 2400 * 0.03125 / 4 = 18.75, cut to 18.
// A wait that turns into a pause keeps the case of the source word.
TEST(ConvertToQ2Rewrite, SetFreqSetsBothClocksForTheWholeProgram)
{
    expectCases({
        {"pause 1000\nsetfreq m8\npulsout 1, 100\nserout 1, T2400, (b0)", "-28Q2",
         "pause 500\nsetfreq m8\npulsout IO_out1, 100\nserout IO_out1, T4800_8, (b0)", " OX1 "},
        {"setfreq m64\npause 10", "-28Q2", "setfreq m64\npause 1", ""},
        {"setfreq m16\nwait 5\nWAIT 4", "-28Q2", "setfreq m16\npause 500\nPAUSE 500", ""},
        {"setfreq m8\nsetfreq m4\npause 1000", "-28Q2", "setfreq m8\nsetfreq m4\npause 500", ""},
        {"setfreq m8\npause 1000", "-28Q2-4MHz", "setfreq m8\npause 2000", ""},
        {"setfreq k31\npause 1000", "-28Q2", "setfreq k31\npause 1000", ""},
        {"setfreq K32\nserout 1, T2400, (b0)", "-28Q2",
         "setfreq K32\nserout IO_out1, T18_0.03125, (b0)", " OX1 "},
        {"setfreq k125\nhi2csetup i2cmaster, 1, i2cfast, i2cbyte", "-28Q2",
         "setfreq k125\nhi2csetup i2cmaster, 1, i2cfast_4, i2cbyte", ""},
        {"setfreq em32\nsettimer t1s_4 : settimer t1s", "-28Q2", "setfreq em32\nsettimer t1s_4 : settimer t1s_4", ""},
    });
}

} // namespace
