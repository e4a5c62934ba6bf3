#include "app/ProgramFile.h"

#include <QStringDecoder>
#include <QSysInfo>

namespace ProgramFile
{

namespace
{

constexpr bool hostIsBigEndian = QSysInfo::ByteOrder == QSysInfo::BigEndian;

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : prefix)
        if (static_cast<unsigned char>(bytes.at(i++)) != b)
            return false;
    return true;
}

bool inRange(unsigned char b, unsigned char low, unsigned char high)
{
    return b >= low && b <= high;
}

// The length of the well-formed UTF-8 sequence that starts at p[i], or 0 when none does (a
// stray byte). An encoded surrogate (ED A0 80 .. ED BF BF) counts as well-formed only with
// allowSurrogates: it is no character, so a decode cannot keep it.
int sequenceLength(const unsigned char *p, qsizetype i, qsizetype n, bool allowSurrogates)
{
    const unsigned char lead = p[i];
    int follow = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the first following byte
    if (lead <= 0x7F) {
        return 1;
    } else if (inRange(lead, 0xC2, 0xDF)) {
        follow = 1;
    } else if (lead == 0xE0) {
        follow = 2;
        low = 0xA0;
    } else if (inRange(lead, 0xE1, 0xEF)) {
        follow = 2;
        if (lead == 0xED && !allowSurrogates)
            high = 0x9F;
    } else if (lead == 0xF0) {
        follow = 3;
        low = 0x90;
    } else if (inRange(lead, 0xF1, 0xF3)) {
        follow = 3;
    } else if (lead == 0xF4) {
        follow = 3;
        high = 0x8F;
    } else {
        return 0;
    }
    if (i + follow >= n)
        return 0; // the sequence would run past the end
    for (int k = 1; k <= follow; ++k) {
        const unsigned char b = p[i + k];
        if (k == 1 ? !inRange(b, low, high) : !inRange(b, 0x80, 0xBF))
            return 0;
    }
    return follow + 1;
}

// Walks the bytes one UTF-8 sequence at a time; false at the first ill-formed sequence.
bool isWellFormedUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const int length = sequenceLength(p, i, n, true);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace

Encoding GuessEncoding(const QByteArray &bytes, bool &swapBytes)
{
    if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
        swapBytes = !hostIsBigEndian;
        return Encoding::UTF32;
    }
    if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
        swapBytes = hostIsBigEndian;
        return Encoding::UTF32;
    }
    if (startsWith(bytes, {0xFE, 0xFF})) {
        swapBytes = !hostIsBigEndian;
        return Encoding::UTF16;
    }
    if (startsWith(bytes, {0xFF, 0xFE})) {
        swapBytes = hostIsBigEndian;
        return Encoding::UTF16;
    }
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return Encoding::UTF8;

    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n && p[i] <= 0x7F)
        ++i;
    if (i == n)
        return Encoding::ASCII;

    qsizetype zeroEven = 0, zeroOdd = 0;
    for (qsizetype k = 0; k < n; ++k)
        if (p[k] == 0)
            ++(k % 2 == 0 ? zeroEven : zeroOdd);
    const qsizetype half = (n - 1) / 2;
    if (2 * zeroOdd < zeroEven && half < zeroEven) {
        swapBytes = !hostIsBigEndian; // zero bytes first: big-endian data
        return Encoding::UTF16;
    }
    if (2 * zeroEven < zeroOdd && half < zeroOdd) {
        swapBytes = hostIsBigEndian;
        return Encoding::UTF16;
    }

    return isWellFormedUtf8(bytes) ? Encoding::UTF8 : Encoding::SystemDefault;
}

namespace
{

// Big-endian data decodes big-endian: swapBytes says the data's order is not the host's.
bool dataIsBigEndian(bool swapBytes)
{
    return swapBytes != hostIsBigEndian;
}

// Makes each half of a surrogate pair that stands alone a replacement character; true when
// there was one. The UTF-16 decoder lets them through, and the UTF-8 writer cannot save them.
bool replaceLoneSurrogates(QString &text)
{
    bool replaced = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        text[i] = QChar::ReplacementCharacter;
        replaced = true;
    }
    return replaced;
}

// The decoder's text, and whether some of the bytes decoded as nothing.
QString decodeWith(QStringConverter::Encoding encoding, const QByteArray &bytes,
                   bool &undecodable)
{
    // The BOM is removed below, whichever encoding brought it.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    undecodable = replaceLoneSurrogates(text) || decoder.hasError();
    return text;
}

// Each well-formed UTF-8 sequence as its character and every stray byte as the Latin-1
// character of that byte, so that a UTF-8 file with a few bytes of another encoding keeps its
// UTF-8 text, and a Latin-1 file (where no sequence is well-formed) reads as Latin-1. A save
// writes each stray as the two bytes of its character's UTF-8 form.
QString decodeUtf8OrLatin1(const QByteArray &bytes, bool &strays)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text;
    qsizetype runStart = 0;
    strays = false;
    for (qsizetype i = 0; i < n;) {
        if (p[i] <= 0x7F) {
            ++i;
            continue;
        }
        const int length = sequenceLength(p, i, n, false);
        if (length > 0) {
            i += length;
            continue;
        }
        if (!strays)
            text.reserve(n); // the first stray: the text is built a run at a time
        text += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
        text += QChar(p[i]);
        strays = true;
        runStart = ++i;
    }
    // Without a stray the decode is one pass into one string (no second copy of a large file).
    if (!strays)
        return QString::fromUtf8(bytes);
    text += QString::fromUtf8(bytes.constData() + runStart, n - runStart);
    return text;
}

} // namespace

QString DecodeProgramText(const QByteArray &bytes, bool *notText)
{
    bool swapBytes = false;
    bool undecodable = false;
    QString text;
    switch (GuessEncoding(bytes, swapBytes)) {
    case Encoding::UTF16:
        text = decodeWith(dataIsBigEndian(swapBytes) ? QStringConverter::Utf16BE
                                                     : QStringConverter::Utf16LE,
                          bytes, undecodable);
        break;
    case Encoding::UTF32:
        text = decodeWith(dataIsBigEndian(swapBytes) ? QStringConverter::Utf32BE
                                                     : QStringConverter::Utf32LE,
                          bytes, undecodable);
        break;
    case Encoding::UTF8:
    case Encoding::ASCII:
    case Encoding::SystemDefault:
        text = decodeUtf8OrLatin1(bytes, undecodable);
        break;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (notText)
        *notText = undecodable;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace ProgramFile
