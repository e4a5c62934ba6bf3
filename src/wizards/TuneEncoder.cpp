/*
 * Cuts a ring-tone text into words at colons and commas and turns each into a name, a default or a
 * note byte. ParseTune resets the state and feeds the words in text order to ParseCommand, which
 * sorts them by their punctuation. Defaults are kept in members, so a d= or o= affects only the
 * notes that follow it, while the tempo is one value for the whole tune and the last b= wins. The
 * static tables map text to bit fields that can simply be added.
 */
#include "wizards/TuneEncoder.h"

#include "app/Parser.h"

#include <climits>

namespace
{

bool startsWithAny(const QString &text, const char *characters)
{
    if (text.isEmpty())
        return false;
    return QLatin1String(characters).contains(text.at(0), Qt::CaseInsensitive);
}

// ASCII digits only: QChar::isDigit also accepts digits of other scripts, for which subtracting
// '0' in Val would not give the digit's value.
bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

} // namespace

double TuneEncoder::Val(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    constexpr double limit = 2147483648.0;
    double value = 0;
    for (; i < n && isDigit(text.at(i)); ++i) {
        // From 2^31 on, further digits are passed over without being added, so a very long number
        // cannot overflow and ends at the clamp below.
        if (value < limit)
            value = value * 10 + (text.at(i).unicode() - u'0');
    }
    if (i < n && text.at(i) == u'.') {
        double scale = 0.1;
        for (++i; i < n && isDigit(text.at(i)) && scale > 1e-300; ++i) {
            value += (text.at(i).unicode() - u'0') * scale;
            scale /= 10;
        }
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return value;
}

QString TuneEncoder::HexByte(int byte)
{
    return QLatin1Char('$') +
           QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// 4 has no case of its own: it gives 0, as does each value not listed, including text without a
// number.
int TuneEncoder::GetDuration(const QString &value)
{
    const double n = Val(value);
    if (n == 1)
        return 128;
    if (n == 2)
        return 192;
    if (n == 8 || n == 16 || n == 32)
        return 64;
    return 0;
}

int TuneEncoder::GetOctave(const QString &value)
{
    const double n = Val(value);
    if (n == 3 || n == 4 || n == 5)
        return 32;
    if (n == 7 || n == 8 || n == 9)
        return 16;
    return 0;
}

int TuneEncoder::GetNote(const QString &name)
{
    static const char *const names[] = {"C", "C#", "D", "D#", "E", "F", "F#",
                                        "G", "G#", "A", "A#", "B", "P"};
    for (int value = 0; value < 13; ++value)
        if (name.compare(QLatin1String(names[value]), Qt::CaseInsensitive) == 0)
            return value;
    return 0;
}

// The comparison is strict: 120 is not above 120 but is above 110, which gives 6, and
// ParseDirective stores 7. A tempo of 56 or less gives 14.
int TuneEncoder::GetBpm(const QString &value)
{
    // The first threshold the tempo lies above gives its index.
    static const int above[] = {450, 300, 240, 180, 150, 120, 110, 95, 80, 75, 70, 65, 60, 56};
    const double bpm = Val(value);
    for (int index = 0; index < 14; ++index)
        if (bpm > above[index])
            return index;
    return 14;
}

TuneEncoder::Outcome TuneEncoder::ParseTune(const QString &text)
{
    tune.clear();
    noteCount = 0;
    if (text.isEmpty())
        return Outcome::Empty;
    // Without this reset the defaults and name of the previous tune would carry over into this
    // one.
    default_duration = 0;
    default_octave = 0;
    default_bpm = 14;
    tuneName.clear();

    Parser parser;
    parser.SetParseLine(text, QString());
    const QString separators = QStringLiteral(":,");
    QString word = parser.GetWordTo(separators);
    if (word.isEmpty())
        return Outcome::NoTune;
    while (!word.isEmpty()) {
        ParseCommand(word);
        word = parser.GetWordTo(separators);
    }
    return tune.isEmpty() ? Outcome::NoTune : Outcome::Tune;
}

void TuneEncoder::ParseCommand(const QString &word)
{
    // The equals sign is tested before the colon, so "b=120:" at the end of the defaults is not
    // taken for a name. The separator stays on the value, where Val stops reading at it.
    const qsizetype equals = word.indexOf(u'=');
    if (equals >= 0) {
        ParseDirective(word.left(equals), word.mid(equals + 1));
        return;
    }
    if (word.endsWith(u':')) {
        if (tuneName.isEmpty())
            tuneName = word.chopped(1);
        return;
    }
    ParseNote(word.endsWith(u',') ? word.chopped(1) : word);
}

void TuneEncoder::ParseDirective(const QString &key, const QString &value)
{
    if (key.compare(QLatin1String("d"), Qt::CaseInsensitive) == 0)
        default_duration = GetDuration(value);
    else if (key.compare(QLatin1String("o"), Qt::CaseInsensitive) == 0)
        default_octave = GetOctave(value);
    else if (key.compare(QLatin1String("b"), Qt::CaseInsensitive) == 0)
        default_bpm = GetBpm(value) + 1;
}

void TuneEncoder::ParseNote(const QString &note)
{
    QString rest = note;
    int duration = default_duration;
    // The two-digit lengths come first: "16g" would otherwise be read as length 1 with "6g" left
    // over, and "32g" would have no note letter in front.
    if (rest.startsWith(QLatin1String("16")) || rest.startsWith(QLatin1String("32"))) {
        duration = GetDuration(rest.left(2));
        rest.remove(0, 2);
    } else if (startsWithAny(rest, "1248")) {
        duration = GetDuration(rest.left(1));
        rest.remove(0, 1);
    }
    // An empty element (two commas in a row) or one without a note letter adds nothing.
    if (!startsWithAny(rest, "ABCDEFGP"))
        return;
    const qsizetype nameLength = (rest.size() > 1 && rest.at(1) == u'#') ? 2 : 1;
    const int noteValue = GetNote(rest.left(nameLength));
    rest.remove(0, nameLength);
    // The dot is dropped here so that the octave digit of "a.7" comes to the front; a dot after
    // the octave is never looked at.
    if (rest.startsWith(u'.'))
        rest.remove(0, 1);
    const int octave = startsWithAny(rest, "5678") ? GetOctave(rest.left(1)) : default_octave;

    if (!tune.isEmpty())
        tune += QLatin1Char(',');
    // The three parts use separate bits, so adding them cannot carry. "16g#7" gives 64 + 8 + 16 =
    // 88, written $58.
    tune += HexByte(duration + noteValue + octave);
    ++noteCount;
}
