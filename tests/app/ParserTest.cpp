/*
 * Checks how Parser cuts one line into tokens and where a comment character stops it. A table of
 * TokenCase rows drives the parameterized test: the row's line and comment set go to SetParseLine,
 * ReadAll pulls tokens with the chosen reader, and the whole list is compared. The plain tests
 * after it follow state that a token list can't show: the position SkipComment leaves behind, and
 * what a second SetParseLine does to a Parser already in use.
 */
#include "app/Parser.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace
{

const QString kBasicComments = QStringLiteral("`';");

enum class Reader { Word, WordOrSpace, WordToColonComma };

struct TokenCase {
    const char *line;
    const char *comments;
    Reader reader;
    QStringList tokens; // every token before the first ""
};

// Reads until the first "" and checks the end is sticky: two further reads give "" too.
QStringList ReadAll(Parser &p, Reader reader)
{
    auto next = [&] {
        switch (reader) {
        case Reader::Word:
            return p.GetWord();
        case Reader::WordOrSpace:
            return p.GetWordOrSpace();
        case Reader::WordToColonComma:
            break;
        }
        return p.GetWordTo(QStringLiteral(":,"));
    };
    QStringList tokens;
    // The bound turns a parser that never reports the end into a failed comparison instead of an
    // endless loop.
    for (int guard = 0; guard < 100; ++guard) {
        const QString t = next();
        if (t.isEmpty())
            break;
        tokens << t;
    }
    EXPECT_EQ(next(), QString());
    EXPECT_EQ(next(), QString());
    return tokens;
}

class ParserTokens : public testing::TestWithParam<TokenCase>
{
};

TEST_P(ParserTokens, GivesTheTokensThenSticksAtTheEnd)
{
    const TokenCase &tc = GetParam();
    Parser p;
    p.SetParseLine(QString::fromUtf8(tc.line), QString::fromUtf8(tc.comments));
    EXPECT_EQ(ReadAll(p, tc.reader), tc.tokens) << tc.line;
}

const char *const B = "`';";

// The rows pin the splitting rules by example. Leading digits part from letters, so "10ms" gives
// "10" and "ms", while "_x1" stays whole. A quoted text is one token even without its closing
// quote, and a tab in it comes back as a blank. GetWordOrSpace gives one " " for a run of blanks,
// but nothing for a line of blanks alone. GetWordTo keeps the delimiter on its token, drops line
// breaks after it and does not stop at comment characters.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParserTokens,
    testing::Values(
        TokenCase{"   main:   ' start", B, Reader::Word, {"main", ":"}},
        TokenCase{"b0 = b0 + 1", B, Reader::Word, {"b0", "=", "b0", "+", "1"}},
        TokenCase{"pinC.1", B, Reader::Word, {"pinC", ".", "1"}},
        TokenCase{"3.5", B, Reader::Word, {"3", ".", "5"}},
        TokenCase{"10ms", B, Reader::Word, {"10", "ms"}},
        TokenCase{"9abc", B, Reader::Word, {"9", "abc"}},
        TokenCase{"_x1", B, Reader::Word, {"_x1"}},
        TokenCase{"let b1 = $FF", B, Reader::Word, {"let", "b1", "=", "$", "FF"}},
        TokenCase{"%1010", B, Reader::Word, {"%", "1010"}},
        TokenCase{
            "serout 1,\"a;b 'c\" ; note", B, Reader::Word, {"serout", "1", ",", "\"a;b 'c\""}},
        TokenCase{"x = \"open; ended", B, Reader::Word, {"x", "=", "\"open; ended"}},
        TokenCase{"\"\"\"", B, Reader::Word, {"\"\"", "\""}},
        TokenCase{"s=\"a\tb\"", B, Reader::Word, {"s", "=", "\"a b\""}},
        TokenCase{"", B, Reader::Word, {}}, TokenCase{" \t  \t", B, Reader::Word, {}},
        TokenCase{" \t  \t", B, Reader::WordOrSpace, {}},
        TokenCase{"a\t  b", B, Reader::WordOrSpace, {"a", " ", "b"}},
        TokenCase{"if  b0 =\"x ;y\"  ; tail",
                  B,
                  Reader::WordOrSpace,
                  {"if", " ", "b0", " ", "=", "\"x ;y\"", " "}},
        TokenCase{"'a", "", Reader::Word, {"'", "a"}},
        TokenCase{"a;b", " ", Reader::Word, {"a", ";", "b"}},
        TokenCase{"name:d=4,o=5,b=63:8e6,p",
                  "",
                  Reader::WordToColonComma,
                  {"name:", "d=4,", "o=5,", "b=63:", "8e6,", "p"}},
        TokenCase{"::x", "", Reader::WordToColonComma, {":", ":", "x"}},
        TokenCase{"a b,c", "", Reader::WordToColonComma, {"a b,", "c"}},
        TokenCase{"t:\n8e,\r\np", "", Reader::WordToColonComma, {"t:", "8e,", "p"}},
        TokenCase{"a';b,c", B, Reader::WordToColonComma, {"a';b,", "c"}},
        // A character beyond the basic plane stays whole.
        TokenCase{"x\xF0\x9F\x8E\xB5y", B, Reader::Word, {"x", "\xF0\x9F\x8E\xB5", "y"}}));

TEST(Parser, SkipCommentConsumesOneCommentCharacter)
{
    Parser p;
    p.SetParseLine(QStringLiteral("   main:   ' start"), kBasicComments);
    EXPECT_EQ(p.GetWord(), "main");
    EXPECT_EQ(p.GetWord(), ":");
    EXPECT_EQ(p.GetWord(), "");
    EXPECT_EQ(p.GetWord(), "");
    // GetWord stays in front of the "'" however often it is called. SkipComment steps over that
    // one character, and the text behind it then reads as ordinary words.
    EXPECT_TRUE(p.SkipComment());
    EXPECT_EQ(p.GetWord(), "start");

    p.SetParseLine(QStringLiteral("'';x"), kBasicComments);
    EXPECT_TRUE(p.SkipComment());
    EXPECT_TRUE(p.SkipComment());
    EXPECT_TRUE(p.SkipComment());
    // At "x" the call returns false and leaves the position alone, so GetWord still gives "x".
    EXPECT_FALSE(p.SkipComment());
    EXPECT_EQ(p.GetWord(), "x");
    EXPECT_FALSE(p.SkipComment());

    p.SetParseLine(QStringLiteral("label: 'x"), kBasicComments);
    // The "'" further on does not count: SkipComment tests the current position and does not
    // search ahead.
    EXPECT_FALSE(p.SkipComment());
    EXPECT_EQ(p.GetWord(), "label");
}

TEST(Parser, CommentLettersCompareIgnoringCase)
{
    Parser p;
    p.SetParseLine(QStringLiteral("ab Rem"), QStringLiteral("r"));
    EXPECT_EQ(p.GetWord(), "ab");
    // The "r" in the comment set matches "R", and just that letter is consumed, which leaves "em".
    EXPECT_TRUE(p.SkipComment());
    EXPECT_EQ(p.GetWord(), "em");
}

TEST(Parser, ReusedObjectStartsOverOnEachLine)
{
    Parser p;
    p.SetParseLine(QStringLiteral("first line"), QString());
    EXPECT_EQ(p.GetWord(), "first");
    // The unread rest of the first line is dropped here.
    p.SetParseLine(QStringLiteral("  next"), QString());
    EXPECT_EQ(p.GetWord(), "next");
    EXPECT_EQ(p.GetWord(), "");
}

} // namespace
