/*
 * Checks how the bytes of a program file become text, in two steps tested apart. GuessEncoding
 * names an encoding and, for UTF-16 and UTF-32 only, sets a byte-order flag. DecodeProgramText
 * gives the text with its line ends unified and says whether the bytes were text at all. Both
 * tables concentrate on byte-order marks, sequences cut short and byte values at the limits of
 * UTF-8.
 */
#include "app/ProgramFile.h"

#include <QSysInfo>
#include <gtest/gtest.h>

namespace
{

using ProgramFile::Encoding;

// The flag is relative to the host, so the expected values depend on the machine running the test.
constexpr bool littleEndianHost = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

// Untouched means that the caller's value must survive the call, which differs from being set to
// No.
enum class Flag { Untouched, Yes, No };

struct GuessCase {
    const char *name;
    QByteArray bytes;
    Encoding expected;
    // Written for a little-endian host; the test inverts Yes and No on a big-endian one.
    Flag flagOnLittleEndian;
};

// Takes a list of numbers because several cases contain zero bytes, and a QByteArray made from a
// plain literal would end at the first of them.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

TEST(GuessEncoding, CasesOfTheGuess)
{
    // The longer mark wins: FF FE 00 00 is UTF-32 although it starts with the UTF-16 mark, while
    // FF FE 00 stays UTF-16. Without a mark, 41 00 42 00 counts as ASCII, since no byte is above
    // 7F; zero bytes point to UTF-16 only once a byte such as E9 is present. Overlong forms (E0 9F
    // 80) and values above U+10FFFF (F4 90 80 80) are not taken as UTF-8, but F4 8F BF BF, the
    // highest value, is.
    const GuessCase cases[] = {
        {"empty", {}, Encoding::ASCII, Flag::Untouched},
        {"FF FE", bytes({0xFF, 0xFE}), Encoding::UTF16, Flag::No},
        {"FF FE 00", bytes({0xFF, 0xFE, 0x00}), Encoding::UTF16, Flag::No},
        {"FF FE 00 00", bytes({0xFF, 0xFE, 0x00, 0x00}), Encoding::UTF32, Flag::No},
        {"00 00 FE FF", bytes({0x00, 0x00, 0xFE, 0xFF}), Encoding::UTF32, Flag::Yes},
        {"FE FF", bytes({0xFE, 0xFF}), Encoding::UTF16, Flag::Yes},
        {"lone FE", bytes({0xFE}), Encoding::SystemDefault, Flag::Untouched},
        {"BOM then junk", bytes({0xEF, 0xBB, 0xBF, 0xFF, 0xC0}), Encoding::UTF8, Flag::Untouched},
        {"lone BOM", bytes({0xEF, 0xBB, 0xBF}), Encoding::UTF8, Flag::Untouched},
        {"EF BB", bytes({0xEF, 0xBB}), Encoding::SystemDefault, Flag::Untouched},
        {"UTF-16 ASCII", bytes({0x41, 0x00, 0x42, 0x00}), Encoding::ASCII, Flag::Untouched},
        {"00 E9 00 41", bytes({0x00, 0xE9, 0x00, 0x41}), Encoding::UTF16, Flag::Yes},
        {"E9 00 41 00", bytes({0xE9, 0x00, 0x41, 0x00}), Encoding::UTF16, Flag::No},
        {"odd-length E9 00 41", bytes({0xE9, 0x00, 0x41}), Encoding::SystemDefault,
         Flag::Untouched},
        {"odd-length 00 E9 00", bytes({0x00, 0xE9, 0x00}), Encoding::UTF16, Flag::Yes},
        {"C3 A9", bytes({0xC3, 0xA9}), Encoding::UTF8, Flag::Untouched},
        {"E9", bytes({0xE9}), Encoding::SystemDefault, Flag::Untouched},
        {"C0 80", bytes({0xC0, 0x80}), Encoding::SystemDefault, Flag::Untouched},
        {"F5 80 80 80", bytes({0xF5, 0x80, 0x80, 0x80}), Encoding::SystemDefault, Flag::Untouched},
        {"ED A0 80", bytes({0xED, 0xA0, 0x80}), Encoding::UTF8, Flag::Untouched},
        {"F4 90 80 80", bytes({0xF4, 0x90, 0x80, 0x80}), Encoding::SystemDefault, Flag::Untouched},
        {"F4 8F BF BF", bytes({0xF4, 0x8F, 0xBF, 0xBF}), Encoding::UTF8, Flag::Untouched},
        {"E0 9F 80", bytes({0xE0, 0x9F, 0x80}), Encoding::SystemDefault, Flag::Untouched},
        {"F0 8F 80 80", bytes({0xF0, 0x8F, 0x80, 0x80}), Encoding::SystemDefault, Flag::Untouched},
        {"E2 82 at end", bytes({0x41, 0xE2, 0x82}), Encoding::SystemDefault, Flag::Untouched},
        {"text with euro", QByteArray("Price \xe2\x82\xac 5"), Encoding::UTF8, Flag::Untouched},
    };
    for (const GuessCase &c : cases) {
        // Runs each case from both starting values; with only one, a flag wrongly written could
        // match the expected value by chance.
        for (bool initial : {false, true}) {
            bool flag = initial;
            EXPECT_EQ(ProgramFile::GuessEncoding(c.bytes, flag), c.expected) << c.name;
            bool expectedFlag = initial;
            // For FE FF the table says Yes: true on a little-endian host, false on a big-endian
            // one.
            if (c.flagOnLittleEndian != Flag::Untouched)
                expectedFlag = (c.flagOnLittleEndian == Flag::Yes) == littleEndianHost;
            EXPECT_EQ(flag, expectedFlag) << c.name << " starting " << initial;
        }
    }
}

// The decode keeps every well-formed UTF-8 sequence and reads only the other bytes as
// Latin-1; it says "not text" for every such stray byte and for broken UTF-16 units, never
// for control characters.
TEST(DecodeProgramText, TextAndWhetherTheBytesAreText)
{
    // A stray byte becomes the character with the same number: E2 82 at the end turns into U+00E2
    // and U+0082, while the complete sequences before it are kept. A byte-order mark is dropped,
    // CR LF and a lone CR become a line feed, and the lone UTF-16 unit D800 becomes U+FFFD. Cases
    // with zero bytes pass an explicit length so that the array does not stop there.
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
        bool notText;
    } cases[] = {
        {"UTF-8", QByteArray("\xe2\x82\xac caf\xc3\xa9"), QStringLiteral("\u20ac caf\u00e9"), false},
        {"UTF-8 and a stray byte", QByteArray("\xe2\x82\xac \xc3\xa9 \xb0"),
         QStringLiteral("\u20ac \u00e9 \u00b0"), true},
        {"strays of a sequence cut at the end", QByteArray("\xc3\xa9\xc3\xa9\xe2\x82"),
         QStringLiteral("\u00e9\u00e9\u00e2\u0082"), true},
        {"Latin-1", QByteArray("caf\xe9 \xe8t\xe9"), QStringLiteral("caf\u00e9 \u00e8t\u00e9"), true},
        {"byte-order mark and a stray byte", QByteArray("\xef\xbb\xbf\xe9t\xc3\xa9"),
         QStringLiteral("\u00e9t\u00e9"), true},
        {"an encoded surrogate is three strays", QByteArray("a\xed\xa0\x80"),
         QStringLiteral("a\u00ed\u00a0\u0080"), true},
        {"tab, form feed, line ends", QByteArray("a\tb\fc\r\nd\re"), QStringLiteral("a\tb\fc\nd\ne"),
         false},
        {"NUL", QByteArray("a\0b", 3), QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {"escape", QByteArray("a\x1b[0m"), QStringLiteral("a\u001b[0m"), false},
        {"mostly undecodable", QByteArray("\xc3\xa9\xfa\xfb\xfc"),
         QStringLiteral("\u00e9\u00fa\u00fb\u00fc"), true},
        {"UTF-16 with a lone surrogate", QByteArray("\xff\xfe\x00\xd8\x41\x00", 6),
         QStringLiteral("\ufffdA"), true},
    };
    for (const auto &c : cases) {
        // Starts as the opposite of the expected answer, so the test fails if the decode leaves it
        // unwritten, for true and false alike.
        bool notText = !c.notText;
        EXPECT_EQ(ProgramFile::DecodeProgramText(c.bytes, &notText), c.text) << c.name;
        EXPECT_EQ(notText, c.notText) << c.name;
    }
}

} // namespace
