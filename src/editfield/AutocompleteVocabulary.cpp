/*
 * Offers the words of one built-in text for completion. The text is a single string with blanks
 * between the words; words() turns it into a list without repeats, adding four one-letter words,
 * and fill() puts that list into a trie. The order of the text carries through: a word stands in
 * the list where it first appears. No list is kept between calls, so words() and fill() split the
 * text again each time.
 */
#include "editfield/AutocompleteVocabulary.h"

#include "editfield/PaTrie.h"

#include <QSet>

namespace AutocompleteVocabulary
{

namespace
{

// Commands, then variables and pins, directives and chip names, operators and functions,
// and last the constants (baud rates, modes, pin members).
const char *const Keywords =
    "adcconfig backward bcdtoascii bcdtobin bintoascii bintobcd booti2c branch button "
    "calibadc calibadc10 calibfreq call case clearbit compsetup count daclevel dacsetup "
    "data debug dec disablebod disabletime disconnect do doze eeprom else elseif enablebod "
    "enabletime end endif endselect exit for forward fvrsetup get gosub goto halt hi2cin "
    "hi2cout hi2csetup hibernate high hintsetup hpwm hpwmduty hpwmout hserin hserout "
    "hsersetup hshin hshout hspiin hspiout hspisetup i2cmaster i2cread i2cslave i2cwrite "
    "if inc infrain infrain2 infraout input inputtype irin irout kbin kbled keyin keyled "
    "let lookdown lookup loop low nap next off on output owin owout pause pauseus "
    "pause_int peek peeksfr play poke pokesfr porta portb portc portd pot pullup pulsin "
    "pulsout put pwm pwmdiv4 pwmdiv16 pwmdiv64 pwmduty pwmout random read readadc "
    "readadc10 readdac readdac10 readfirmware readi2c readinternaltemp readmem readoutputs "
    "readowclk readowsn readpinsc readportc readrevision readsilicon readtable readtemp "
    "readtemp12 reconnect reset resetowclk restart resume return reverse rfin rfout run "
    "select sensor serin serout serrxd sertxd servo servopos setbit setfreq setint "
    "setintflags settimer shiftin shiftout shin shout sleep sound spiin spiout srlatch "
    "srreset srset step stop suspend swap switch switchoff switchon symbol table tablecopy "
    "then tmr3setup to toggle togglebit touch touch16 tune ultra uniin uniout until "
    "vartoascii wait while word write writei2c writemem adcsetup adcsetup2 b0 b1 b2 b3 b4 "
    "b5 b6 b7 b8 b9 b10 b11 b12 b13 b14 b15 b16 b17 b18 b19 b20 b21 b22 b23 b24 b25 b26 "
    "b27 b28 b29 b30 b31 b32 b33 b34 b35 b36 b37 b38 b39 b40 b41 b42 b43 b44 b45 b46 b47 "
    "b48 b49 b50 b51 b52 b53 b54 b55 bit0 bit1 bit2 bit3 bit4 bit5 bit6 bit7 bit8 bit9 "
    "bit10 bit11 bit12 bit13 bit14 bit15 bit16 bit17 bit18 bit19 bit20 bit21 bit22 bit23 "
    "bit24 bit25 bit26 bit27 bit28 bit29 bit30 bit31 bptr bptr0 bptr1 bptr2 bptr3 bptr4 "
    "bptr5 bptr6 bptr7 bptrdec bptrinc compflag compvalue dir0 dir1 dir2 dir3 dir4 dir5 "
    "dir6 dir7 dira.0 dira.1 dira.2 dira.3 dira.4 dira.5 dira.6 dira.7 dirb.0 dirb.1 "
    "dirb.2 dirb.3 dirb.4 dirb.5 dirb.6 dirb.7 dirc.0 dirc.1 dirc.2 dirc.3 dirc.4 dirc.5 "
    "dirc.6 dirc.7 dird.0 dird.1 dird.2 dird.3 dird.4 dird.5 dird.6 dird.7 dirs dirsa "
    "dirsb dirsc dirsd flag0 flag1 flag2 flag3 flag4 flag5 flag6 flag7 flag8 flag9 flag10 "
    "flag11 flag12 flag13 flag14 flag15 flags flagsh flagsl hi2cflag hi2clast hint0flag "
    "hint1flag hint2flag hintflag hserflag hserinflag hserinptr hserptr infra input0 "
    "input1 input2 input3 input4 input5 input6 input7 keyvalue outpin0 outpin1 outpin2 "
    "outpin3 outpin4 outpin5 outpin6 outpin7 outpina.0 outpina.1 outpina.2 outpina.3 "
    "outpina.4 outpina.5 outpina.6 outpina.7 outpinb.0 outpinb.1 outpinb.2 outpinb.3 "
    "outpinb.4 outpinb.5 outpinb.6 outpinb.7 outpinc.0 outpinc.1 outpinc.2 outpinc.3 "
    "outpinc.4 outpinc.5 outpinc.6 outpinc.7 outpind.0 outpind.1 outpind.2 outpind.3 "
    "outpind.4 outpind.5 outpind.6 outpind.7 outpins outpinsa outpinsb outpinsc outpinsd "
    "pin0 pin1 pin2 pin3 pin4 pin5 pin6 pin7 pina.0 pina.1 pina.2 pina.3 pina.4 pina.5 "
    "pina.6 pina.7 pinb.0 pinb.1 pinb.2 pinb.3 pinb.4 pinb.5 pinb.6 pinb.7 pinc.0 pinc.1 "
    "pinc.2 pinc.3 pinc.4 pinc.5 pinc.6 pinc.7 pind.0 pind.1 pind.2 pind.3 pind.4 pind.5 "
    "pind.6 pind.7 pins pinsa pinsb pinsc pinsd port ptr ptr0 ptr1 ptr2 ptr3 ptr4 ptr5 "
    "ptr6 ptr7 ptr8 ptr9 ptr10 ptr11 ptr12 ptr13 ptr14 ptr15 ptrh ptrl ptrdec ptrinc s_w0 "
    "s_w1 s_w2 s_w3 s_w4 s_w5 s_w6 s_w7 task time timer timer3 toflag trisc w0 w1 w2 w3 w4 "
    "w5 w6 w7 w8 w9 w10 w11 w12 w13 w14 w15 w16 w17 w18 w19 w20 w21 w22 w23 w24 w25 w26 "
    "w27 com define end endrem error freq gosubs ifdef ifndef include no_data no_end "
    "no_table kovrin kovrin08 kovrin08g kovrin08g2 kovrin08g2lp kovrin14g kovrin14g2 "
    "kovrin18 kovrin18e kovrin18g kovrin18g2 kovrin18g2_c kovrin18q kovrin20g kovrin20g2 "
    "kovrin20q2 kovrin28 kovrin28e kovrin28q kovrin28q1 kovrin28q2 kovrin40q kovrin40q1 "
    "kovrin40q2 rem sim simspeed simtask slot terminal undefine and andnot atan bit clear "
    "cos dcd dig inv is max min mod nand ncd nob nor not or ornot rev set sin sqr xnor xor "
    "xornot a.0 a.1 a.2 a.3 a.4 a.5 a.6 a.7 b.0 b.1 b.2 b.3 b.4 b.5 b.6 b.7 c.0 c.1 c.2 "
    "c.3 c.4 c.5 c.6 c.7 d.0 d.1 d.2 d.3 d.4 d.5 d.6 d.7 b300_4 b300_8 b300_16 b300_20 "
    "b300_32 b300_40 b300_64 b600_4 b600_8 b600_16 b600_20 b600_32 b600_40 b600_64 b1200_4 "
    "b1200_8 b1200_16 b1200_20 b1200_32 b1200_40 b1200_64 b2400_4 b2400_8 b2400_16 "
    "b2400_20 b2400_32 b2400_40 b2400_64 b4800_4 b4800_8 b4800_16 b4800_20 b4800_32 "
    "b4800_40 b4800_64 b9600_4 b9600_8 b9600_16 b9600_20 b9600_32 b9600_40 b9600_64 "
    "b14400_4 b14400_8 b14400_16 b14400_20 b14400_32 b14400_40 b14400_64 b19200_4 b19200_8 "
    "b19200_16 b19200_20 b19200_32 b19200_40 b19200_64 b28800_4 b28800_8 b28800_16 "
    "b28800_20 b28800_32 b28800_40 b28800_64 b31250_4 b31250_8 b31250_16 b31250_20 "
    "b31250_32 b31250_40 b31250_64 b38400_4 b38400_8 b38400_16 b38400_20 b38400_32 "
    "b38400_40 b38400_64 b57600_4 b57600_8 b57600_16 b57600_20 b57600_32 b57600_40 "
    "b57600_64 b76800_4 b76800_8 b76800_16 b76800_20 b76800_32 b76800_40 b76800_64 "
    "b115200_4 b115200_8 b115200_16 b115200_20 b115200_32 b115200_40 b115200_64 cls cr em4 "
    "em8 em16 em20 em32 em40 em64 fvr1024 fvr2048 fvr4096 i2cbyte i2cword i2cfast i2cfast4 "
    "i2cfast8 i2cfast16 i2cfast20 i2cfast32 i2cfast40 i2cfast64 i2cfast_4 i2cfast_8 "
    "i2cfast_16 i2cfast_20 i2cfast_32 i2cfast_40 i2cfast_64 i2cslow i2cslow4 i2cslow8 "
    "i2cslow16 i2cslow20 i2cslow32 i2cslow40 i2cslow64 i2cslow_4 i2cslow_8 i2cslow_16 "
    "i2cslow_20 i2cslow_32 i2cslow_40 i2cslow_64 it_raw_h it_raw_l it_5v0 it_4v5 it_3v5 "
    "it_4v0 it_3v3 it_3v0 k31 k62 k125 k250 k500 lf lsbfirst lsbfirst_h lsbfirst_l lsbpost "
    "lsbpost_h lsbpost_l lsbpre lsbpre_h lsbpre_l msbfirst_h msbfirst_l msbfirst msbpost "
    "msbpost_h msbpost_l msbpre msbpre_h msbpre_l m1 m2 m4 m8 m16 m32 m64 n300 n300_4 n600 "
    "n600_4 n600_8 n1200 n1200_4 n1200_8 n2400 n2400_4 n2400_8 n2400_16 n4800 n4800_4 "
    "n4800_8 n4800_16 n4800_32 n9600 n9600_8 n9600_16 n9600_32 n9600_64 n19200 n19200_16 "
    "n19200_32 n19200_64 n38400 n38400_32 n38400_64 n76800 n76800_64 output0 output1 "
    "output2 output3 output4 output5 output6 output7 ownoreset ownoreset_bit owresetafter "
    "owresetafter_bit owresetbefore owresetbefore_bit owresetboth owresetboth_bit "
    "owresetfirst owresetfirst_bit pwmfull_f pwmfull_r pwmhalf pwmsingle pwmhhhh pwmhlhl "
    "pwmlhlh pwmllll s.0 s.1 s.2 s.3 s.4 s.5 s.6 s.7 s.8 s.9 s.10 s.11 s.12 s.13 s.a0 s.a1 "
    "s.a2 s.a3 s.a4 s.a5 spifast spimedium spislow spimode00 spimode00e spimode01 "
    "spimode01e spimode10 spimode10e spimode11 spimode11e t1s_4 t1s_8 t1s_16 t1s_20 t1s_32 "
    "t1s_40 t1s_64 t300 t300_4 t600 t600_4 t600_8 t1200 t1200_4 t1200_8 t2400 t2400_4 "
    "t2400_8 t2400_16 t4800 t4800_4 t4800_8 t4800_16 t4800_32 t9600 t9600_8 t9600_16 "
    "t9600_32 t9600_64 t19200 t19200_16 t19200_32 t19200_64 t38400 t38400_32 t38400_64 "
    "t76800 t76800_64 uni_crrd uni_eral uni_rdsr uni_read uni_setal uni_wren uni_wrdi "
    "uni_write uni_wrsr";

} // namespace

// Gives the raw text, with its repeats and without the one-letter words that words() adds. A
// caller that wants one entry per word needs words() instead.
QString keywordText()
{
    // The literals are joined with nothing between them, so the blank at the end of a piece is
    // what separates its last word from the next piece's first. Without the one after button, the
    // text would hold buttoncalibadc as one word. Latin-1 turns each byte into one character, so a
    // letter written as two UTF-8 bytes would come out as two characters.
    return QString::fromLatin1(Keywords);
}

// Completes the text first and splits it afterwards, so the added letters go through the same
// trimming and repeat check as the rest. As they are appended, a, b, c and d come last in the
// result, after uni_wrsr.
QStringList words()
{
    QString text = keywordText();
    // The one-letter port names carry members ("a.0" ... "d.7"); the words themselves are
    // offered too.
    for (const char *letter : {"a", "b", "c", "d"}) {
        const QString word = QString::fromLatin1(letter);
        // The blanks on both sides make this a test for a whole word: the a in a.0 does not count.
        // A word at the very start or end of the text lacks one of those blanks and is not seen; a
        // letter standing there would be added again, and the loop below would drop the repeat.
        if (!text.contains(QLatin1Char(' ') + word + QLatin1Char(' '), Qt::CaseInsensitive))
            text += QLatin1Char(' ') + word;
    }
    // The list keeps the order, and the set answers quickly whether a word was seen. A QSet alone
    // would lose the order.
    QStringList result;
    QSet<QString> added;
    // Only blanks separate words, so a dotted name such as dira.0 stays one entry. Two blanks in a
    // row give an empty piece, which is skipped below.
    for (const QString &piece : text.split(QLatin1Char(' '))) {
        // Takes other white space off the ends, such as a line break; a tab in the middle of a
        // piece would stay in the word.
        const QString word = piece.trimmed();
        // The text does hold repeats: end stands among the commands and again after define, and
        // the second one is passed over. The comparison ignores case, so End after end would be
        // dropped as well.
        if (word.isEmpty() || added.contains(word.toLower()))
            continue;
        added.insert(word.toLower());
        // The word goes in as written, not in lower case, so of two spellings the first is kept.
        result.append(word);
    }
    return result;
}

// Adds to whatever trie already holds, as nothing is emptied here. One call hands each word over
// once, in the order of the list.
void fill(PaTrie &trie)
{
    for (const QString &word : words())
        trie.addKey(word, QVariant());
}

} // namespace AutocompleteVocabulary
