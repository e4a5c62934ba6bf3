// The converter's lexer: cuts the current line into words and copies everything it passes
// over (blanks, comments, directive lines) into the output line unchanged.

#include "conversion/ConvertToQ2.h"

#include "conversion/ConvertToQ2Text.h"

namespace conversion
{

namespace
{

// The classes are single bits, so one mask can test for several and xAlso can hold several for one
// character. The bare 2 used below is the class of other printable characters.
constexpr int kBlank = 1;
constexpr int kComment = 4;
constexpr int kZero = 8;
constexpr int kDigit = 16;
constexpr int kBinary = 32;
constexpr int kHex = 64;
constexpr int kLetter = 128;
constexpr int kQuote = 256;
constexpr int kDirective = 512;
// Equal to kComment on purpose of use: callers that stop at the end of a line stop at a comment
// too, without a second test.
constexpr int kEnd = 4;

// The code range a table string names: "a..z" is a range, anything else its characters.
template <class Apply> void forEachCode(const QString &chars, Apply apply)
{
    if (chars.size() == 4 && chars.mid(1, 2) == QLatin1String("..")) {
        for (int code = chars.at(0).unicode(); code <= chars.at(3).unicode(); ++code)
            apply(code);
        return;
    }
    for (const QChar ch : chars)
        apply(ch.unicode());
}

// Gives 0 for anything that is not a hexadecimal digit, so callers check the character class
// first.
int digitValue(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code >= '0' && code <= '9')
        return code - '0';
    if (code >= 'a' && code <= 'f')
        return code - 'a' + 10;
    if (code >= 'A' && code <= 'F')
        return code - 'A' + 10;
    return 0;
}

} // namespace

// xType says what a character starts, xAlso what it may continue. SetCharType overwrites both
// tables, so the SetCharAlso calls have to come last. The digit 1 ends with type 16 and also-bits
// 16 + 32 + 64 + 128 = 240, which lets it continue a decimal, binary or hexadecimal number or a
// name. Codes up to 32 and from 127 keep 0 and are read as blanks.
void ConvertToQ2::GetWordInit()
{
    xType.fill(0);
    xAlso.fill(0);
    for (int code = 33; code <= 126; ++code)
        xType[code] = xAlso[code] = 2;
    SetCharType(QStringLiteral("0"), kZero);
    SetCharType(QStringLiteral("1..9"), kDigit);
    SetCharType(QStringLiteral("A..Z"), kLetter);
    SetCharType(QStringLiteral("a..z"), kLetter);
    SetCharType(QStringLiteral("_"), kLetter);
    SetCharType(QStringLiteral("'`;"), kComment);
    SetCharType(QStringLiteral("%"), kBinary);
    SetCharType(QStringLiteral("$"), kHex);
    SetCharType(QStringLiteral("#"), kDirective);
    SetCharType(QStringLiteral("\""), kQuote);
    SetCharAlso(QStringLiteral("0..9"), kDigit);
    SetCharAlso(QStringLiteral("0..9"), kLetter);
    SetCharAlso(QStringLiteral("0..1"), kBinary);
    SetCharAlso(QStringLiteral("0..9"), kHex);
    SetCharAlso(QStringLiteral("A..F"), kHex);
    SetCharAlso(QStringLiteral("a..f"), kHex);
}

void ConvertToQ2::SetCharType(const QString &chars, int charClass)
{
    forEachCode(chars, [&](int code) {
        if (code < 256)
            xType[code] = xAlso[code] = charClass;
    });
}

void ConvertToQ2::SetCharAlso(const QString &chars, int bits)
{
    forEachCode(chars, [&](int code) {
        if (code < 256)
            xAlso[code] |= bits;
    });
}

int ConvertToQ2::ClassOf(QChar ch) const
{
    // Codes above the table copy like blanks, as the codes 127 to 255 do.
    return ch.unicode() < 256 ? xType[ch.unicode()] : 0;
}

// xPtr counts from 1 and points at the character after c. cEol becomes true only on the call after
// the last character, so c is still valid while it is false.
void ConvertToQ2::GetChar()
{
    if (cLen < xPtr) {
        c = QChar();
        cEol = true;
        return;
    }
    c = l.at(xPtr - 1);
    ++xPtr;
}

int ConvertToQ2::GetType() const
{
    if (cEol)
        return kBlank;
    const int type = ClassOf(c);
    return type == 0 ? kBlank : type;
}

int ConvertToQ2::GetAlso() const
{
    if (cEol)
        return kBlank;
    const int also = c.unicode() < 256 ? xAlso[c.unicode()] : 0;
    return also == 0 ? kBlank : also;
}

bool ConvertToQ2::IsType(int mask) const
{
    // GetType also answers kBlank at the end of the line. Without the cEol test, loops that skip
    // blanks would never finish there.
    return !cEol && (GetType() & mask) != 0;
}

bool ConvertToQ2::IsAlso(int mask) const
{
    return !cEol && (GetAlso() & mask) != 0;
}

// Measures the line without its trailing blanks, so those are not copied. A # counts as a
// directive only while directiveExpected is set, that is, as the first word.
void ConvertToQ2::GetWordFirst()
{
    directiveExpected = true;
    cLen = int(trimEnd(l).size());
    xPtr = 1;
    cEol = false;
    GetChar();
    GetWord();
    directiveExpected = false;
}

// Reads the next word into w, its capitals into u, its class into t and a number's value into v.
// Blanks before the word go to o at once, but the word itself does not: the caller has to add it
// or a replacement. Comments and directives are the exception and are copied here.
void ConvertToQ2::GetWord()
{
    while (IsType(kBlank)) {
        o += c;
        GetChar();
    }
    w = cEol ? QString() : QString(c);
    u.clear();
    v = 0;
    t = GetType();
    // The loop above has used up all blanks, so this class can only mean the end of the line.
    if (t == kBlank) {
        t = kEnd;
        return;
    }
    GetChar();

    switch (t) {
    case kComment: {
        // The number of characters before the mark when text follows it, used to keep the comment
        // in its column. In "high 1 ' on" the mark is the eighth character, xPtr is 10 and p is 7,
        // so "high 1" is padded to seven. Converted text that already reaches p gets one blank
        // instead.
        const int p = xPtr - 3;
        o = trimEnd(o);
        if (p > 0) {
            if (o.size() < p)
                o = o.leftJustified(p, QLatin1Char(' '));
            else
                o += QLatin1Char(' ');
        }
        o += w;
        while (!cEol) {
            o += c;
            GetChar();
        }
        w.clear();
        break;
    }
    case kDirective:
        if (!directiveExpected) {
            t = 2;
            break;
        }
        o += w;
        while (!cEol && GetType() != kComment) {
            // Only o keeps the exact text; w leaves out the blanks, so "# rem" is still recognised
            // as #REM.
            if (IsType(kDigit | kLetter))
                w += c;
            o += c;
            GetChar();
        }
        while (!cEol) {
            o += c;
            GetChar();
        }
        break;
    case kLetter:
        while (IsAlso(kDigit | kLetter)) {
            w += c;
            GetChar();
        }
        break;
    case kZero:
        // "0x1F" is read as hexadecimal and gives 31, while "007" is decimal and gives 7. A lone 0
        // skips ParseNumber and keeps the value 0.
        if (c == QLatin1Char('x') || c == QLatin1Char('X')) {
            w += c;
            GetChar();
            t = kHex;
            ParseNumber(kHex);
        } else {
            t = kDigit;
            if (IsAlso(kDigit))
                ParseNumber(kDigit);
        }
        break;
    case kDigit:
        v = digitValue(w.at(0));
        // A single digit is already complete; ParseNumber would find no further digit and turn it
        // into punctuation.
        if (IsAlso(kDigit))
            ParseNumber(kDigit);
        break;
    case kBinary:
        ParseNumber(kBinary);
        break;
    case kHex:
        ParseNumber(kHex);
        break;
    case kQuote:
        // Text in quotes is taken as it is, so an apostrophe inside doesn't start a comment.
        // Without a closing quote the string runs to the end of the line.
        while (!cEol && c != w.at(0)) {
            w += c;
            GetChar();
        }
        if (!cEol) {
            w += c;
            GetChar();
        }
        break;
    default:
        break;
    }
    u = w.toUpper();
}

// The caller has to set t to the same class as base, because t selects the digits and base only
// the radix. Reading continues from v: for "25", v is 2 and becomes 2 * 10 + 5. A % or $ with no
// digit after it becomes punctuation; otherwise t ends as kDigit for every notation.
void ConvertToQ2::ParseNumber(int base)
{
    if (!IsAlso(t)) {
        t = 2;
        return;
    }
    const quint32 radix = base == kBinary ? 2 : base == kHex ? 16 : 10;
    // Values beyond 32 bits wrap around, computed without sign so nothing overflows.
    quint32 value = quint32(v);
    while (IsAlso(t)) {
        value = value * radix + quint32(digitValue(c));
        w += c;
        GetChar();
    }
    v = int(value);
    t = kDigit;
}

// Only names go through the conversions; numbers, strings and punctuation are copied as they
// stand. At the end of the line w is empty, so nothing is added.
void ConvertToQ2::AddThenGetWord()
{
    if (t == kLetter) {
        w = FixSpeedConstant(w);
        w = FixBaudRate(w);
        o += ConvertXXX(w, QStringLiteral("Get"), portName);
    } else {
        o += w;
    }
    GetWord();
}

void ConvertToQ2::SkipSpaces()
{
    while (IsType(kBlank)) {
        o += c;
        GetChar();
    }
}

QString ConvertToQ2::Space(int n)
{
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

QString ConvertToQ2::Spaces(int n)
{
    return Space(n);
}

QString ConvertToQ2::Pad(const QString &text, int n)
{
    // Adds at least one blank, so the next text cannot touch this one: for width 5, "abc" gets two
    // blanks and "abcde" one.
    return text.size() < n ? text.leftJustified(n, QLatin1Char(' ')) : text + QLatin1Char(' ');
}

QString ConvertToQ2::PinCase(const QString &text) const
{
    return lowercaseVar ? text.toLower() : text;
}

QString ConvertToQ2::NumCase(const QString &text) const
{
    return lowercaseNum ? text.toLower() : text;
}

void ConvertToQ2::AddDesc(QString &list, const QString &word)
{
    // The list begins and ends with a blank, so each word can be searched for with a blank on both
    // sides. "B1" is therefore not mistaken for part of "B10", and a repeat in other letter case
    // is not added.
    if (list.isEmpty()) {
        list = QLatin1Char(' ') + word + QLatin1Char(' ');
        return;
    }
    if (!list.contains(QLatin1Char(' ') + word + QLatin1Char(' '), Qt::CaseInsensitive))
        list += word + QLatin1Char(' ');
}

} // namespace conversion
