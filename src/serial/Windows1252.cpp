/*
 * Converts between bytes and UTF-16 text with one table for 0x80 to 0x9F. Decode indexes the
 * table, and Encode searches it in reverse through ByteOf.
 */
#include "serial/Windows1252.h"

#include <array>

namespace Windows1252
{

namespace
{

// The bytes 0x80 to 0x9F; every other byte is the character of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kUnmappable = '?';

char ByteOf(char16_t unit)
{
    // U+0080 to U+009F must go through the table: U+0081 is found there and gives 0x81, while
    // U+0080 has no entry and gives "?".
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return char(unit);
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return char(0x80 + i);
    }
    return kUnmappable;
}

} // namespace

QChar ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kHighControls[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString Decode(const QByteArray &bytes)
{
    // The characters start unset; the loop writes each of them, one per byte.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes)
        *out++ = ToUnicode(static_cast<unsigned char>(byte));
    return text;
}

QByteArray Encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append(kUnmappable);
            // Skips the low half, which would otherwise add a second "?". A lone surrogate gets
            // its "?" from ByteOf.
            ++i;
            continue;
        }
        bytes.append(ByteOf(unit.unicode()));
    }
    return bytes;
}

} // namespace Windows1252
