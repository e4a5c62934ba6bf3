/*
 * Checks the Windows-1252 conversion against two independent references, a table typed in here and
 * the system's iconv program. The table decides what each of the 256 byte values must read as, and
 * every byte must also survive the way back. The iconv comparison pins down the exact set of bytes
 * where the two converters part. The last test covers the other direction, for text that has no
 * byte in the code page.
 */
#include "serial/Windows1252.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace
{

// The high half of the WHATWG Encoding Standard's index-windows-1252.txt as it stands there
// (pointer, then code point); pointers 32 to 127 are U+00A0 to U+00FF, and bytes below 0x80
// are ASCII.
constexpr std::pair<int, char16_t> kWhatwgIndex[] = {
    {0, 0x20AC},  {1, 0x0081},  {2, 0x201A},  {3, 0x0192},  {4, 0x201E},  {5, 0x2026},
    {6, 0x2020},  {7, 0x2021},  {8, 0x02C6},  {9, 0x2030},  {10, 0x0160}, {11, 0x2039},
    {12, 0x0152}, {13, 0x008D}, {14, 0x017D}, {15, 0x008F}, {16, 0x0090}, {17, 0x2018},
    {18, 0x2019}, {19, 0x201C}, {20, 0x201D}, {21, 0x2022}, {22, 0x2013}, {23, 0x2014},
    {24, 0x02DC}, {25, 0x2122}, {26, 0x0161}, {27, 0x203A}, {28, 0x0153}, {29, 0x009D},
    {30, 0x017E}, {31, 0x0178},
};

// Byte 0x80 gives pointer 0 and so U+20AC from the table; byte 0xE9 gives pointer 105 and so 0xA0
// + 73 = U+00E9, the byte's own value.
char16_t WhatwgCodePoint(int byte)
{
    if (byte < 0x80)
        return char16_t(byte);
    const int pointer = byte - 0x80;
    if (pointer >= 32)
        return char16_t(0xA0 + pointer - 32);
    // Indexing by pointer works because the table lists 0 to 31 in order without a gap.
    return kWhatwgIndex[pointer].second;
}

TEST(Windows1252, EveryByteReadsAsTheWhatwgIndexSaysAndWritesBack)
{
    for (int byte = 0; byte < 256; ++byte) {
        const QChar ch = Windows1252::ToUnicode(static_cast<unsigned char>(byte));
        EXPECT_EQ(ch.unicode(), WhatwgCodePoint(byte)) << "byte " << byte;
        EXPECT_EQ(Windows1252::Encode(QString(ch)), QByteArray(1, char(byte))) << "byte " << byte;
    }
    // The whole range in one array includes the zero byte, so a conversion that stopped at a
    // terminator would fail here.
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    EXPECT_EQ(Windows1252::Encode(Windows1252::Decode(all)), all);
}

// The system's converter agrees on every byte but the five the code page leaves unassigned,
// which it refuses to convert.
TEST(Windows1252, DiffersFromIconvExactlyAtTheUnassignedBytes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("iconv")).isEmpty())
        GTEST_SKIP() << "no iconv";
    QList<int> differ;
    for (int byte = 0; byte < 256; ++byte) {
        QProcess iconv;
        iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1252"),
                                              QStringLiteral("-t"), QStringLiteral("UTF-16LE")});
        iconv.write(QByteArray(1, char(byte)));
        // iconv reads until its input ends, so without this it would wait for more and the wait
        // below would time out.
        iconv.closeWriteChannel();
        ASSERT_TRUE(iconv.waitForFinished(5000));
        const QByteArray out = iconv.readAllStandardOutput();
        const QString theirs =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(out.constData()), out.size() / 2);
        // One input byte must give exactly one UTF-16 unit; this also guards theirs[0] below,
        // which is not evaluated when the output is empty.
        const bool converted = iconv.exitCode() == 0 && theirs.size() == 1;
        if (!converted || theirs[0] != Windows1252::ToUnicode(static_cast<unsigned char>(byte)))
            differ.append(byte);
    }
    EXPECT_EQ(differ, (QList<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_EQ(Windows1252::Encode(u"a€b"), QByteArray("a\x80"
                                                      "b"));
    EXPECT_EQ(Windows1252::Encode(u"Ωx"), QByteArray("?x"));
    // A character outside the BMP is two UTF-16 units but gives one question mark; the unpaired
    // surrogate below gives one too.
    EXPECT_EQ(Windows1252::Encode(QString::fromUcs4(U"\U0001F600!")), QByteArray("?!"));
    EXPECT_EQ(Windows1252::Encode(QString(QChar(0xD800)) + "z"), QByteArray("?z"));
}

} // namespace
