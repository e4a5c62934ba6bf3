/*
 * Checks the text helpers and the keyboard queries. The text tests are mostly tables of input and
 * expected output, chosen around the edges: empty strings, positions outside the text, and
 * replacements that form new matches. They need no setup, as the results depend on the arguments
 * alone. The keyboard tests read key state shared through the test doubles, so they use a fixture
 * that resets it.
 */
#include "app/CrossPlatform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace CrossPlatform;

namespace
{

TEST(CrossPlatformText, LineBreakGlobals)
{
    EXPECT_EQ(lineBreak(), QString("\n"));
    EXPECT_EQ(lineBreak(), vbLf());
    EXPECT_EQ(vbCr(), QString("\r"));
    EXPECT_EQ(vbTab(), QString("\t"));
}

TEST(CrossPlatformText, AlphaNumericTellsNameCharactersFromSeparators)
{
    // Letters, digits, underscore, hyphen and dot count as name characters. "[", "`" and "{" sit
    // right beside the letter ranges in ASCII and would show a range that is one too wide. An
    // empty string is not a name character.
    const struct {
        const char *ch;
        bool expected;
    } cases[] = {{"\\", false}, {"/", false}, {":", false}, {" ", false}, {"a", true},
                 {"Q", true},   {"7", true},  {"_", true},  {"-", true},  {".", true},
                 {"[", false},  {"`", false}, {"{", false}, {"*", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(AlphaNumeric(QString::fromUtf8(c.ch)), c.expected) << '"' << c.ch << '"';
}

TEST(CrossPlatformText, CharIsAlphaNumericWithExtraCharacters)
{
    // Unlike AlphaNumeric, this accepts a hyphen only if the second argument lists it. An empty
    // first argument fails whatever is listed.
    EXPECT_TRUE(CharIsAlphaNumeric("Z", ""));
    EXPECT_FALSE(CharIsAlphaNumeric("-", ""));
    EXPECT_TRUE(CharIsAlphaNumeric("-", "-"));
    EXPECT_FALSE(CharIsAlphaNumeric("", "-"));
}

TEST(CrossPlatformText, IsSameFilenameIsCaseSensitive)
{
    EXPECT_TRUE(IsSameFilename("/home/ann/Blink.bas", "/home/ann/Blink.bas"));
    EXPECT_FALSE(IsSameFilename("/home/ann/Blink.bas", "/home/ann/blink.bas"));
}

TEST(CrossPlatformText, TrimsRemoveBlanksAndEveryControlCharacter)
{
    // LTrimCrLf works on the left end only, so the blank and line feed after "ab" stay in the next
    // case. Text made up of nothing but such characters becomes empty.
    EXPECT_EQ(LTrimCrLf(" \t\r\n \x01"), QString());
    EXPECT_EQ(LTrimCrLf("\tab \n"), QString("ab \n"));
    EXPECT_EQ(TrimCrLf(" ab "), QString("ab"));
    EXPECT_EQ(TrimCrLf("\r\n a b \t\n"), QString("a b"));
    EXPECT_EQ(TrimCrLf(""), QString());
}

TEST(CrossPlatformText, SetMidOverwritesInPlace)
{
    // Positions count from 1: "XY" at 3 in "abcdef" covers "cd". A replacement running past the
    // end makes the text longer. Position 0 acts like 1, and a position beyond the end, such as
    // 99, appends.
    const struct {
        const char *text;
        int position;
        const char *replacement;
        const char *expected;
    } cases[] = {
        {"abcdef", 3, "XY", "abXYef"}, {"abcdef", 6, "XYZ", "abcdeXYZ"},
        {"abcdef", 1, "", "abcdef"},   {"abcdef", 7, "Z", "abcdefZ"},
        {"", 1, "xy", "xy"},           {"abc", 0, "X", "Xbc"},
        {"abc", 99, "X", "abcX"},
    };
    for (const auto &c : cases) {
        QString text = c.text;
        SetMid(text, c.position, c.replacement);
        EXPECT_EQ(text, QString(c.expected)) << c.text << " @" << c.position;
    }
}

TEST(CrossPlatformText, SubstituteReplacesEveryOccurrenceOnceIgnoringCase)
{
    // Replaced text is not searched again: "aab" with "ab" to "b" gives "ab" and stops there. An
    // empty search text changes nothing. The last case splits its literals because "b" is a hex
    // digit and would otherwise become part of the \x escape.
    const struct {
        const char *text, *find, *replacement, *expected;
    } cases[] = {
        {"a{C}b{c}", "{C}", "x", "axbx"},
        {"aa", "a", "ba", "baba"},
        {"aab", "ab", "b", "ab"},
        {"no match", "xyz", "1", "no match"},
        {"abc", "", "X", "abc"},
        {"a\x01"
         "b",
         "b", "c",
         "a\x01"
         "c"}, // the code-1 character is an ordinary one
    };
    for (const auto &c : cases)
        EXPECT_EQ(Substitute(c.text, c.find, c.replacement), QString(c.expected)) << c.text;
}

TEST(CrossPlatformText, SubstituteAllRepeatsAndAlwaysEnds)
{
    // Repeats the replacement until nothing more changes: "aab" becomes "ab" and then "b", where
    // Substitute stops at "ab". If the replacement contains the search text, repeating would not
    // end, so there is just one pass.
    const struct {
        const char *text, *find, *replacement, *expected;
    } cases[] = {
        {"aab", "ab", "b", "b"}, // occurrence formed by a replacement
        {"x{CRLF}y{crlf}", "{CRLF}", "\n", "x\ny\n"},
        {"aa", "a", "ba", "baba"}, // replacement holds find: one pass
        {"abc", "B", "b", "abc"},  // a pass that changes nothing
        {"abc", "", "x", "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SubstituteAll(c.text, c.find, c.replacement), QString(c.expected)) << c.text;

    // A cascade that would grow for ever stops after a bounded number of passes.
    const QString grown = SubstituteAll("aab", "ab", "bbaa");
    // Each pass here finds one match and adds two characters: 3, 5, 7 and so on. Staying below 64
    // therefore allows at most 30 passes.
    EXPECT_LT(grown.size(), 64);
}

TEST(CrossPlatformText, ConvertUnixToWindowsCrLfMakesEveryLineEndCrLf)
{
    // A lone line feed, a lone carriage return and a CR LF pair each count as one line end. In the
    // next case "\r\r\n\n" is read as CR, CR LF, LF and gives three.
    EXPECT_EQ(ConvertUnixToWindowsCrLf("a\nb\rc\r\nd"), QString("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(ConvertUnixToWindowsCrLf("\r\r\n\n"), QString("\r\n\r\n\r\n"));
    EXPECT_EQ(ConvertUnixToWindowsCrLf(""), QString());
}

// The key state outlives a single test, so it is reset before and after; a key left down would
// change the results of others.
class CrossPlatformKeys : public ::testing::Test
{
protected:
    void SetUp() override { ostrel::test::resetTestDoubles(); }
    void TearDown() override { ostrel::test::resetTestDoubles(); }
};

TEST_F(CrossPlatformKeys, AsyncKeyDownFallsBackOnTheTypedCharacter)
{
    // With no key reported down, the typed character decides, and only for its own key code:
    // character 127 stands for 117 but not for 118. An empty character gives no such hint.
    EXPECT_TRUE(AsyncKeyDown(QString(QChar(127)), 117));
    EXPECT_FALSE(AsyncKeyDown(QString(QChar(127)), 118));
    EXPECT_FALSE(AsyncKeyDown("", 117));
    EXPECT_TRUE(AsyncKeyDown(QString(QChar(1)), 115));
    EXPECT_TRUE(AsyncKeyDown(QString(QChar(30)), 126));
    EXPECT_FALSE(AsyncKeyDown(QString(QChar(30)), 125));

    // A key reported as down is enough without a typed character.
    ostrel::test::setKeysDown({118});
    EXPECT_TRUE(AsyncKeyDown("", 118));
}

TEST_F(CrossPlatformKeys, ControlKeyHeldFollowsCtrl)
{
    EXPECT_FALSE(ControlKeyHeld());
    // Shift is added to show that other modifiers do not hide Ctrl.
    ostrel::test::setKeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ControlKeyHeld());
    // No key codes were set here, so the answer for 55 comes from the Ctrl modifier.
    EXPECT_TRUE(AsyncKeyDown("", 55));  // Command
    EXPECT_FALSE(AsyncKeyDown("", 58)); // Option
}

} // namespace
