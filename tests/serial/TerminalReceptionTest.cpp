// What one reception does to the received pane, fed directly: the byte rules and the
// 8000/2000 trimming, which holds per reception however much one brings.
#include "TerminalFixture.h"

#include <QTextCursor>

namespace
{

using ostrel::test::TerminalTest;

// One row of the table below: the receptions are fed in order to one terminal, and length is
// checked for every row, even where shown gives the text as well.
struct ReceptionCase {
    const char *name;
    QList<QByteArray> receptions;
    QString shown; // the pane afterwards, or its length alone when empty
    int length;
};

QByteArray Run(int count, char ch)
{
    return QByteArray(count, ch);
}

QByteArray Lines(int count, const QByteArray &line)
{
    return line.repeated(count);
}

class ReceptionRules : public TerminalTest, public ::testing::WithParamInterface<ReceptionCase>
{
};

// Each case starts with an empty pane and checks it only after the last reception, so a row states
// the sum of all its trims.
TEST_P(ReceptionRules, ShowsWhatTheRulesSay)
{
    const ReceptionCase &c = GetParam();
    KOVRINTerminal terminal;
    // The raw bytes of all receptions joined, so that the expected text can be worked out in one
    // piece and compared with the pane's remainder.
    QByteArray all;
    for (const QByteArray &bytes : c.receptions) {
        terminal.Receive(bytes);
        all += bytes;
    }
    EXPECT_EQ(terminal.DisplayLength(), c.length);
    if (!c.shown.isEmpty()) {
        EXPECT_EQ(terminal.DisplayText(), c.shown);
    } else {
        // A trim takes the oldest characters: what is left is the end of everything shown.
        EXPECT_TRUE(KOVRINTerminal::ReceivedText(all).endsWith(terminal.DisplayText()));
    }
    // Receiving leaves the insertion point at the end, also after a trim has shortened the text.
    EXPECT_EQ(terminal.txtDisplay->textCursor().position(), terminal.DisplayLength());
}

// The lengths follow from one rule: above 8000 characters, one reception drops 2000. 7990 + 11 =
// 8001 leaves 6001. 7990 + 5000 = 12990 leaves 10990, still above the limit, and one more
// character makes 10991 and leaves 8991. 2000 lines of "abc" plus a break are 2000 * 4 = 8000 and
// stay whole until the "d" makes 8001.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceptionRules,
    ::testing::Values(
        ReceptionCase{"CrLfIsOneLineBreak", {"AB\r\nC"}, "AB\nC", 4},
        ReceptionCase{"LoneLfIsNoLineBreak", {"A\nB"}, "AB", 2},
        ReceptionCase{"LoneCrIsALineBreak", {"A\rB\r"}, "A\nB\n", 4},
        ReceptionCase{"CrAndLfInTwoReceptions", {"A\r", "\nB"}, "A\nB", 3},
        ReceptionCase{"HighBytesAreWindows1252", {"\x80\xA0\xFF\x81"}, u"€\u00A0ÿ\u0081"_qs, 4},
        ReceptionCase{"ExactlyEightThousandStaysWhole", {Run(7990, 'a'), Run(10, 'b')}, {}, 8000},
        ReceptionCase{"OneMoreLosesTheOldestTwoThousand", {Run(7990, 'a'), Run(11, 'b')}, {}, 6001},
        ReceptionCase{"ABigReceptionIsTrimmedOnce", {Run(7990, 'a'), Run(5000, 'b')}, {}, 10990},
        ReceptionCase{"LineBreaksCountOneCharacter", {Lines(2000, "abc\r\n"), "d"}, {}, 6001},
        ReceptionCase{"TrimmingGoesOnAtLaterReceptions",
                      {Run(7990, 'a'), Run(5000, 'b'), Run(1, 'c')},
                      {},
                      8991}),
    [](const ::testing::TestParamInfo<ReceptionCase> &info) { return info.param.name; });

TEST_F(TerminalTest, ALineFeedOnlyReceptionMovesNothingNotEvenTheInsertionPoint)
{
    KOVRINTerminal terminal;
    terminal.Receive("xyz");
    QTextCursor cursor = terminal.txtDisplay->textCursor();
    // Position 1 is neither the start nor the end, so a move to either would show.
    cursor.setPosition(1);
    terminal.txtDisplay->setTextCursor(cursor);
    terminal.Receive("\n\n\n");
    EXPECT_EQ(terminal.DisplayText(), "xyz");
    EXPECT_EQ(terminal.txtDisplay->textCursor().position(), 1);
}

TEST_F(TerminalTest, AReceptionIsAppendedAtTheEndWhateverIsSelected)
{
    KOVRINTerminal terminal;
    terminal.Receive("one\r\n");
    QTextCursor cursor = terminal.txtDisplay->textCursor();
    // Anchor 0 and position 2 select "on"; inserting through this selection would replace it
    // instead of adding after the line break.
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    terminal.txtDisplay->setTextCursor(cursor);
    terminal.Receive("two");
    EXPECT_EQ(terminal.DisplayText(), "one\ntwo");
}

} // namespace
