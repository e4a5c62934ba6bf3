/*
 * Turns the raw bytes of a program file into text with uniform line ends. DecodeProgramText asks
 * GuessEncoding for the encoding and, for the wide ones, whether the bytes are swapped against the
 * host; it then decodes, drops a byte-order mark and normalises the line ends. The guess is a
 * chain of tests in which the first match wins, so their order is part of the result. Nothing is
 * kept between calls.
 */
#include "app/File.h"

#include <QStringDecoder>
#include <QSysInfo>

namespace File
{

namespace
{

constexpr bool hostIsBigEndian = QSysInfo::ByteOrder == QSysInfo::BigEndian;

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < qsizetype(prefix.size()))
        return false;
    // Both sides are compared as unsigned char: at() returns char, which may be signed, and 0xFE
    // would then read as -2 and never match.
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

// Walks the bytes one UTF-8 sequence at a time; false at the first ill-formed sequence.
bool isWellFormedUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char lead = p[i];
        int follow = 0;
        unsigned char low = 0x80, high = 0xBF; // range of the first following byte
        if (lead <= 0x7F) {
            follow = 0;
        } else if (inRange(lead, 0xC2, 0xDF)) {
            // C0 and C1 are no valid leads: they could only spell 7-bit characters in two bytes.
            follow = 1;
        } else if (lead == 0xE0) {
            follow = 2;
            // E0 followed by 80 to 9F would spell a character below U+0800, which two bytes can
            // hold.
            low = 0xA0;
        } else if (inRange(lead, 0xE1, 0xEF)) {
            follow = 2;
        } else if (lead == 0xF0) {
            follow = 3;
            // F0 followed by 80 to 8F would spell a character below U+10000, which three bytes can
            // hold.
            low = 0x90;
        } else if (inRange(lead, 0xF1, 0xF3)) {
            follow = 3;
        } else if (lead == 0xF4) {
            follow = 3;
            // F4 8F BF BF is U+10FFFF, the last code point there is.
            high = 0x8F;
        } else {
            return false;
        }
        // The last byte needed is at i + follow: with n = 5, a two-byte lead at i = 4 needs index
        // 5 and fails.
        if (i + follow >= n)
            return false; // the sequence would run past the end
        for (int k = 1; k <= follow; ++k) {
            const unsigned char b = p[i + k];
            if (k == 1 ? !inRange(b, low, high) : !inRange(b, 0x80, 0xBF))
                return false;
        }
        i += follow + 1;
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
    // Must come before the UTF-16 test for FF FE, which these four bytes would also pass.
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
    // Empty input ends here too, so below n is at least 1 and some byte is above 0x7F.
    if (i == n)
        return Encoding::ASCII;

    qsizetype zeroEven = 0, zeroOdd = 0;
    for (qsizetype k = 0; k < n; ++k)
        if (p[k] == 0)
            ++(k % 2 == 0 ? zeroEven : zeroOdd);
    // The zeros must fill more than half the positions on one side. For E9 00 41 00 42 00, n is 6
    // and half is 2; zeroOdd is 3 and zeroEven 0, so the data is little-endian UTF-16.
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
    // On a little-endian host swapBytes true means big-endian data; on a big-endian host false
    // does.
    return swapBytes != hostIsBigEndian;
}

QString decodeWith(QStringConverter::Encoding encoding, const QByteArray &bytes)
{
    // The BOM is removed below, whichever encoding brought it.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString DecodeProgramText(const QByteArray &bytes)
{
    bool swapBytes = false;
    QString text;
    switch (GuessEncoding(bytes, swapBytes)) {
    case Encoding::UTF16:
        text = decodeWith(dataIsBigEndian(swapBytes) ? QStringConverter::Utf16BE
                                                     : QStringConverter::Utf16LE,
                          bytes);
        break;
    case Encoding::UTF32:
        text = decodeWith(dataIsBigEndian(swapBytes) ? QStringConverter::Utf32BE
                                                     : QStringConverter::Utf32LE,
                          bytes);
        break;
    case Encoding::UTF8:
    case Encoding::ASCII:
        text = decodeWith(QStringConverter::Utf8, bytes);
        break;
    case Encoding::SystemDefault:
        text = QString::fromLatin1(bytes);
        break;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CR LF goes first: were lone CRs replaced before it, each CR LF would become two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace File
