/*
 * Feeds single source lines to the lexer through the probe and compares both the words read and
 * the output line they leave. Because the probe passes every word on unchanged, the output should
 * equal the input, and the table spells out an output only where blanks, tabs or a comment's
 * column change. A second test covers the small text functions for padding, blanks and word lists.
 */
#include "ConvertToQ2Probe.h"

#include <gtest/gtest.h>

namespace conversion
{
// gtest shows a word as (kind 'text' value).
void PrintTo(const ConvertToQ2Probe::Word &word, std::ostream *out)
{
    *out << "(" << word.kind << " '" << word.text.toStdString() << "' " << word.value << ")";
}
} // namespace conversion

using conversion::ConvertToQ2Probe;
using Word = ConvertToQ2Probe::Word;

namespace
{

// Word kinds as the lexer reports them, one bit each. Kind 4 is absent because it ends the probe's
// loop and is never stored as a word.
constexpr int kOther = 2, kNumber = 16, kName = 128, kText = 256, kDirective = 512;

struct LexCase {
    const char *line;
    QList<Word> words;
    const char *o = nullptr; // nullptr: the line itself
};


class LexerTable : public ::testing::TestWithParam<LexCase>
{
};

// Words compare by kind, text and value together, so a word that is not a number must have value 0
// in the table.
TEST_P(LexerTable, WordsAndOutputLine)
{
    const LexCase &c = GetParam();
    const QString line = QString::fromUtf8(c.line);
    const ConvertToQ2Probe::Lexed lexed = ConvertToQ2Probe::lex(line);
    EXPECT_EQ(lexed.words, c.words) << c.line;
    EXPECT_EQ(lexed.o, c.o ? QString::fromUtf8(c.o) : line) << c.line;
}

Word name(const char *text)
{
    return {kName, QString::fromUtf8(text), 0};
}
Word other(const char *text)
{
    return {kOther, QString::fromUtf8(text), 0};
}
Word number(const char *text, int value)
{
    return {kNumber, QString::fromUtf8(text), value};
}

// Number texts keep their spelling while the value is decoded: %1010 is 8 + 2 = 10. A prefix
// without a valid digit right after it becomes a word of its own, as in "% 1" and "%2". An
// unclosed text runs to the end of the line without its trailing blanks. The literal with \x01 is
// split in two because the c after it would otherwise be read as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Lines, LexerTable,
    ::testing::Values(
        LexCase{"b0=b0+1", {name("b0"), other("="), name("b0"), other("+"), number("1", 1)}},
        LexCase{"b1 <= 3", {name("b1"), other("<"), other("="), number("3", 3)}},
        LexCase{"x = %1010", {name("x"), other("="), number("%1010", 10)}},
        LexCase{"x = % 1", {name("x"), other("="), other("%"), number("1", 1)}},
        LexCase{"x = %2", {name("x"), other("="), other("%"), number("2", 2)}},
        LexCase{"$FF $ff $g", {number("$FF", 255), number("$ff", 255), other("$"), name("g")}},
        LexCase{"0x1F 0X1f 0xg", {number("0x1F", 31), number("0X1f", 31), other("0x"), name("g")}},
        LexCase{"0 007 12345", {number("0", 0), number("007", 7), number("12345", 12345)}},
        // Beyond 32 bits the value wraps around.
        LexCase{"4294967297 $FFFFFFFF", {number("4294967297", 1), number("$FFFFFFFF", -1)}},
        LexCase{"B.1", {name("B"), other("."), number("1", 1)}},
        LexCase{"_a1_ rem", {name("_a1_"), name("rem")}},
        LexCase{"serout \"hi there\", x",
                {name("serout"), {kText, "\"hi there\"", 0}, other(","), name("x")}},
        LexCase{"a = \"open to the end  ",
                {name("a"), other("="), {kText, "\"open to the end", 0}},
                "a = \"open to the end"},
        LexCase{"a # b", {name("a"), other("#"), name("b")}},
        LexCase{"   #define x 1", {{kDirective, "#definex1", 0}}},
        LexCase{"#kovrin 20q2 ' chip", {{kDirective, "#kovrin2q2", 0}}},
        // Comments keep their source column.
        LexCase{"high 4    ' lamp", {name("high"), number("4", 4)}},
        LexCase{"' only a comment", {}}, LexCase{"    ; indented comment", {}},
        LexCase{"x = 1 `grave", {name("x"), other("="), number("1", 1)}},
        LexCase{"x\t' tab before", {name("x")}, "x ' tab before"},
        // A comment start at the end of a line sits one column further left.
        LexCase{"abc'", {name("abc")}, "abc '"}, LexCase{"a'", {name("a")}, "a'"},
        LexCase{"x = 1   ", {name("x"), other("="), number("1", 1)}, "x = 1"},
        // Tabs, control and non-ASCII characters between words copy like blanks.
        LexCase{"a\tb\x01"
                "c",
                {name("a"), name("b"), name("c")}},
        LexCase{"a é b 😀 c", {name("a"), name("b"), name("c")}}, LexCase{"", {}}));

// Pad leaves at least one blank after the text, even when it already fills the width: "abcd" at
// width 4 becomes five characters.
TEST(ConvertToQ2Text, PadSpaceAndWordSets)
{
    EXPECT_EQ(ConvertToQ2Probe::pad("ab", 4), "ab  ");
    EXPECT_EQ(ConvertToQ2Probe::pad("abcd", 4), "abcd ");
    EXPECT_EQ(ConvertToQ2Probe::space(0), "");
    EXPECT_EQ(ConvertToQ2Probe::space(5), "     ");
    EXPECT_EQ(ConvertToQ2Probe::spaces(3), "   ");

    // The list keeps a blank on both sides of each word, neighbours sharing one. A word that
    // differs only in case counts as present, and the first spelling stays.
    QString list;
    ConvertToQ2Probe::addDesc(list, "PX3");
    EXPECT_EQ(list, " PX3 ");
    ConvertToQ2Probe::addDesc(list, "px3");
    EXPECT_EQ(list, " PX3 ");
    ConvertToQ2Probe::addDesc(list, "GXS");
    EXPECT_EQ(list, " PX3 GXS ");
}

} // namespace
