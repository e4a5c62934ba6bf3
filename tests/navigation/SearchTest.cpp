/*
 * Drives the static Search calls against a fake editor field and checks the selection, the beeps,
 * the shown messages and the remembered place. Search keeps its state between calls, so most tests
 * are sequences: one jump records where and what it found, and the next one starts from there or
 * from the caret, depending on whether the caret has moved. FindAnyFromCodeExplorer steps through
 * occurrences of a name, while FindFirstFromCodeExplorer looks for the line that defines a label.
 * The fixture resets Search around each test, so the order of jumps matters only within one test.
 */
#include "FakeSearchField.h"
#include "TestSupport.h"
#include "navigation/Search.h"
#include "navigation/TreeNode.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace ostrel::test;

namespace
{

const QString kHint = QStringLiteral("Check Syntax to synchronise with KOVRIN program source code");

class SearchJumps : public ::testing::Test
{
protected:
    // Search's state is static and outlives the fixture object. Without a reset, a place or text
    // recorded by one test would change where the first jump of the next one starts.
    void SetUp() override { Search::Reset(); }
    void TearDown() override { Search::Reset(); }

    // The explorer's double-click on a variable or constant, and on a label.
    static void jumpToSymbol(FakeSearchField &field, const QString &kind, const QString &name)
    {
        Search::FindAnyFromCodeExplorer(field, nullptr, 0, kind, QStringLiteral("symbol"), name);
    }
    static void jumpToLabelUse(FakeSearchField &field, const QString &name)
    {
        Search::FindAnyFromCodeExplorer(field, nullptr, 0, QStringLiteral("Label"), name,
                                        QStringLiteral(":"));
    }
    // A line of 0 gives no hint, so the text is scanned for the definition. The node may be null;
    // when there is one, its tag receives the 1-based line that was found. With force, a repeated
    // jump looks for the definition again instead of acting as a find-next.
    static void jumpToLabel(FakeSearchField &field, const QString &name, TreeNode *node = nullptr,
                            int line = 0, bool force = false)
    {
        Search::FindFirstFromCodeExplorer(field, node, line, QStringLiteral("Label"), name,
                                          QStringLiteral(":"), force);
    }

    // Start and length in one string, so a single comparison checks both: four characters selected
    // at offset 7 give "7+4".
    static QString selected(const FakeSearchField &field)
    {
        return QString::number(field.selStart) + u'+' + QString::number(field.selLength);
    }

    // GoogleTest builds a new fixture object for each test, so this member is also constructed
    // anew each time, before SetUp runs.
    FreshDoubles doubles;
};

TEST_F(SearchJumps, ExplorerJumpsStepThroughOccurrencesAndWrapWithABeep)
{
    //                       0         1         2         3
    //                       0123456789012345678901234567890123
    FakeSearchField field(QStringLiteral("count = 1\nlet COUNT = 2\nCounter\n"));
    QList<int> starts;
    // Three occurrences and four jumps: the last one has to wrap to the start of the text, which
    // accounts for the single beep expected below.
    for (int i = 0; i < 4; ++i) {
        jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("count"));
        starts << field.selStart;
        // The length is that of the name, not of the word around it: in "Counter" only the five
        // characters from offset 24 are selected.
        EXPECT_EQ(field.selLength, 5);
    }
    EXPECT_EQ(starts, (QList<int>{0, 14, 24, 0})) << "any case, inside longer words, wrapped";
    EXPECT_EQ(field.beeps, 1);
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(Search::foundAtSelStart(), 0);
    EXPECT_EQ(Search::findNextTitle(), QStringLiteral("Find Variable"));
    EXPECT_EQ(Search::codeExplorerFoundLast(), QStringLiteral("Variable symbol count"));
}

TEST_F(SearchJumps, TheOnlyOccurrenceAlreadyFoundHasNoFurther)
{
    FakeSearchField field(QStringLiteral("symbol PINS = 5\nlet b0 = 1\n"));
    // The caret sits at offset 7, on the name itself, and no place is recorded yet, so the first
    // jump finds the match under the caret instead of stepping past it.
    field.caretAt(QStringLiteral("PINS"));
    jumpToSymbol(field, QStringLiteral("Constant"), QStringLiteral("pins"));
    EXPECT_EQ(selected(field), QStringLiteral("7+4")) << "found at the caret, said nothing";
    EXPECT_TRUE(shownMessages().isEmpty());

    // Two rounds, because the fruitless step must leave the recorded place alone. If it were
    // forgotten, the second round would find the match at the caret afresh and show no message.
    for (int again = 0; again < 2; ++again) {
        jumpToSymbol(field, QStringLiteral("Constant"), QStringLiteral("pins"));
        ASSERT_EQ(shownMessages().size(), again + 1);
        const ShownMessage m = shownMessages().last();
        EXPECT_EQ(m.text, QStringLiteral("No further occurances of 'pins' found"));
        EXPECT_EQ(m.title, QStringLiteral("Find Constant"));
        EXPECT_EQ(m.code, 64);
        EXPECT_EQ(selected(field), QStringLiteral("7+4"));
        EXPECT_TRUE(Search::CanFindNext(field));
    }
}

// The user puts the caret on the start of another occurrence: the jump takes that one.
TEST_F(SearchJumps, ACaretMovedOntoAnotherOccurrenceFindsIt)
{
    FakeSearchField field(QStringLiteral("b0 = 1\nb0 = 2\nb0 = 3\n"));
    jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("b0"));
    EXPECT_EQ(field.selStart, 0);
    // The remembered match is at 0, so stepping on from it would give 7. The caret now stands at
    // 14, the start of another match, and that one wins.
    field.caretAt(QStringLiteral("b0 = 3"));
    jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("b0"));
    EXPECT_EQ(selected(field), QStringLiteral("14+2"));
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(Search::foundAtSelStart(), 14);
    jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("b0"));
    EXPECT_EQ(field.selStart, 0) << "steps on from there";

    // A caret moved anywhere else: the search starts at the caret, not past the match.
    field.select(3, 0);
    // The last match is at 0 but the caret is at 3, so the search runs from 3 and reaches the
    // second line's name at 7.
    jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("b0"));
    EXPECT_EQ(field.selStart, 7);
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(SearchJumps, ANameThatOccursNowhereIsReportedAndForgetsThePlace)
{
    FakeSearchField field(QStringLiteral("main:\n  goto main\n"));
    // A successful jump comes first so that there is a place to lose; otherwise the CanFindNext
    // check after the failure would prove nothing.
    jumpToLabelUse(field, QStringLiteral("main"));
    ASSERT_TRUE(Search::CanFindNext(field));
    jumpToSymbol(field, QStringLiteral("Constant"), QStringLiteral("LIMIT"));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, QStringLiteral("Cannot find 'LIMIT'\n\n") + kHint);
    EXPECT_EQ(shownMessages()[0].title, QStringLiteral("Find Constant"));
    EXPECT_EQ(shownMessages()[0].code, 64);
    EXPECT_FALSE(Search::CanFindNext(field));
    EXPECT_EQ(Search::foundAtSelStart(), -1);
    EXPECT_TRUE(Search::codeExplorerFoundLast().isEmpty());
    EXPECT_EQ(Search::findText(), QStringLiteral("LIMIT")) << "the find text stays";
}

struct DefinitionCase {
    const char *text;
    int line; // 1-based line taken; 0 for none
};

// Names the case in test output.
void PrintTo(const DefinitionCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}


// Deriving from SearchJumps brings the resets and jump helpers to each parameter, so no case sees
// the place recorded by the one before.
class LabelDefinition : public SearchJumps, public ::testing::WithParamInterface<DefinitionCase>
{
};

TEST_P(LabelDefinition, TakesTheLineThatDefinesTheLabel)
{
    FakeSearchField field(QString::fromUtf8(GetParam().text));
    // The node starts without a tag, so the not-found branch can tell that a failed jump writes
    // nothing to it.
    TreeNode node(QStringLiteral("main"), nullptr, 2);
    jumpToLabel(field, QStringLiteral("main"), &node);
    const int line = GetParam().line;
    if (line == 0) {
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages()[0].text, kHint);
        EXPECT_EQ(shownMessages()[0].title, QStringLiteral("Label Not Found"));
        EXPECT_FALSE(Search::CanFindNext(field));
        EXPECT_FALSE(node.getTag().isValid());
        return;
    }
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(Search::foundAtLine(), line);
    EXPECT_EQ(node.getTag().toInt(), line);
    // foundAtLine is 1-based while GetLine and CharPosAtLineNum take 0-based lines, hence the
    // subtraction.
    const QString lineText = field.GetLine(line - 1);
    EXPECT_EQ(field.selStart, field.CharPosAtLineNum(line - 1));
    // The whole line is selected without its line break, if it has one.
    EXPECT_EQ(field.selLength, lineText.size() - (lineText.endsWith(u'\n') ? 1 : 0));
    // The offset points just past the colon, counted from the start of the line: "MAIN :" has its
    // colon at 5 and gives 6. A later jump adds it to the line's start.
    EXPECT_EQ(Search::findNextOffset(), lineText.indexOf(u':') + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LabelDefinition,
    ::testing::Values(DefinitionCase{"goto main\nmain:\n", 2},
                      DefinitionCase{"goto main\nMAIN :\n", 2},
                      DefinitionCase{"goto main\n   main: ' c\n", 2},
                      DefinitionCase{"\tmain:high 1\n", 1},
                      DefinitionCase{"goto main\n", 0},
                      DefinitionCase{"mainloop:\nmain\n", 0},
                      DefinitionCase{"' main:\ngoto main\n", 1},
                      DefinitionCase{"' main:\ngoto main\nmain:\n", 3},
                      DefinitionCase{"", 0}));

TEST_F(SearchJumps, AfterALabelJumpTheExplorerJumpStartsPastTheColon)
{
    // The defining line starts at 10 and its colon offset is 5, so the next search begins at 15.
    // It skips the label itself and finds the comment's name at 18, then the goto's at 35.
    FakeSearchField field(QStringLiteral("goto main\nmain: ' main loop\n  goto main\n"));
    jumpToLabel(field, QStringLiteral("main"));
    ASSERT_EQ(Search::foundAtLine(), 2);
    jumpToLabelUse(field, QStringLiteral("main"));
    EXPECT_EQ(selected(field), QStringLiteral("18+4")) << "the comment's main, after the colon";
    jumpToLabelUse(field, QStringLiteral("main"));
    EXPECT_EQ(field.selStart, 35);
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(SearchJumps, TheLineHintIsTriedFirstAndARepeatStepsOnUnlessForced)
{
    FakeSearchField field(QStringLiteral("main:\ngoto main\nmain:\n"));
    TreeNode node(QStringLiteral("main"), nullptr, 2);
    // The stale tag 3 shows later that a successful scan overwrites it with 1.
    node.setTag(3);
    jumpToLabel(field, QStringLiteral("main"), &node, 3);
    EXPECT_EQ(Search::foundAtLine(), 3);
    jumpToLabel(field, QStringLiteral("main"), &node, 2);
    EXPECT_EQ(Search::foundAtLine(), 0) << "a repeat is a find-next";
    EXPECT_EQ(field.selStart, 0);
    EXPECT_EQ(Search::findNextTitle(), QStringLiteral("Find Next"));

    jumpToLabel(field, QStringLiteral("main"), &node, 2, true);
    EXPECT_EQ(Search::foundAtLine(), 1) << "forced: the failed hint gives way to the scan";
    EXPECT_EQ(node.getTag().toInt(), 1);

    // After a refill the same jump scans afresh; the place found stays recorded.
    Search::FlushedCodeExplorer();
    EXPECT_TRUE(Search::CanFindNext(field));
    EXPECT_EQ(Search::foundAtLine(), 1);
    field.select(10, 0);
    jumpToLabel(field, QStringLiteral("main"), &node, 3);
    EXPECT_EQ(Search::foundAtLine(), 3);
}

TEST_F(SearchJumps, ARepeatedLabelJumpThatFindsNothingSaysSoUnderFindNext)
{
    FakeSearchField field(QStringLiteral("main:\n"));
    jumpToLabel(field, QStringLiteral("main"));
    // The text changes behind Search's back while its record still names the label, so the repeat
    // goes the find-next way and fails there. That failure clears the record, which is why the
    // third jump reports under another title.
    field.text = QStringLiteral("start:\n");
    field.select(0, 0);
    jumpToLabel(field, QStringLiteral("main"));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, QStringLiteral("Cannot find 'main'"));
    EXPECT_EQ(shownMessages()[0].title, QStringLiteral("Find Next"));
    // Nothing recorded any more: the next repeat is a fresh label jump.
    jumpToLabel(field, QStringLiteral("main"));
    ASSERT_EQ(shownMessages().size(), 2);
    EXPECT_EQ(shownMessages()[1].title, QStringLiteral("Label Not Found"));
}

TEST_F(SearchJumps, FlushingTheExplorerKeepsTheFoundPlace)
{
    FakeSearchField field(QStringLiteral("w1 w1 w1"));
    jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("w1"));
    jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("w1"));
    // Flushing forgets which explorer item was found last but not the place: the two jumps reached
    // 0 and 3, so the third goes on to 6 instead of returning to the match under the caret.
    Search::FlushedCodeExplorer();
    EXPECT_TRUE(Search::codeExplorerFoundLast().isEmpty());
    jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("w1"));
    EXPECT_EQ(field.selStart, 6);
}

TEST_F(SearchJumps, TheHistoryKeepsTenExactTextsNewestFirst)
{
    for (int i = 0; i < 11; ++i)
        Search::SetFindText(QStringLiteral("t%1").arg(i));
    QStringList expected;
    for (int i = 10; i >= 1; --i)
        expected << QStringLiteral("t%1").arg(i);
    EXPECT_EQ(Search::findTextList(), expected) << "the eleventh drops the oldest";

    // Setting a text already in the list moves it to the front, so the size stays 10 and nothing
    // is dropped.
    Search::SetFindText(QStringLiteral("t5"));
    EXPECT_EQ(Search::findTextList().size(), 10);
    EXPECT_EQ(Search::findTextList().first(), QStringLiteral("t5"));
    EXPECT_EQ(Search::findTextList().count(QStringLiteral("t5")), 1);
    // Texts compare exactly here, unlike the searches, so "T5" is new. Adding it pushes out "t1",
    // by now the oldest entry.
    EXPECT_EQ(Search::SetFindTextExists(QStringLiteral("T5")), -1);
    Search::SetFindText(QStringLiteral("T5"));
    EXPECT_EQ(Search::findTextList().mid(0, 2), (QStringList{"T5", "t5"}));
    EXPECT_FALSE(Search::findTextList().contains(QStringLiteral("t1")));
    EXPECT_EQ(Search::findText(), QStringLiteral("T5"));
}

// ---- Stale state ------------------------------------------------------------------------

TEST_F(SearchJumps, AShortenedTextSearchesFromItsEnd)
{
    FakeSearchField field(QStringLiteral("foo aaa foo"));
    field.select(8, 0);
    jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("foo"));
    ASSERT_EQ(Search::foundAtSelStart(), 8);
    // The user deletes the match's tail; the caret stays where the match began.
    field.text = QStringLiteral("foo aaa f");
    // The caret equals the recorded start, so the jump would step past the old three-character
    // match to 11, beyond the nine characters left. It starts at the end instead, wraps with a
    // beep and finds the first "foo".
    field.select(8, 0);
    jumpToSymbol(field, QStringLiteral("Variable"), QStringLiteral("foo"));
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(selected(field), QStringLiteral("0+3"));
    EXPECT_EQ(field.beeps, 1);

    // After a label jump the colon offset may reach past a shortened line too.
    field.text = QStringLiteral("x\nmain:\n");
    jumpToLabel(field, QStringLiteral("main"));
    field.text = QStringLiteral("x\nma");
    // The label's line began at 2 with a colon offset of 5, which makes 7, while the text now has
    // only four characters.
    field.select(2, 0);
    jumpToSymbol(field, QStringLiteral("Constant"), QStringLiteral("x"));
    EXPECT_EQ(selected(field), QStringLiteral("0+1"));
}

TEST_F(SearchJumps, AClosedWindowLeavesNoPlaceAndTheNewWindowStartsAtItsCaret)
{
    auto first = std::make_unique<FakeSearchField>(QStringLiteral("b0 b0 b0"));
    jumpToSymbol(*first, QStringLiteral("Variable"), QStringLiteral("b0"));
    ASSERT_EQ(Search::foundAtSelStart(), 0);
    // The field object stays alive; only its window is closed, and that alone must make Search
    // drop the place.
    first->closeWindow();
    FakeSearchField second(QStringLiteral("b0 b0 b0"));
    EXPECT_FALSE(Search::CanFindNext(second));
    second.select(0, 0);
    jumpToSymbol(second, QStringLiteral("Variable"), QStringLiteral("b0"));
    EXPECT_EQ(second.selStart, 0) << "at the caret, not past a match of another window";
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(Search::foundAtForm(), second.window());

    // A place recorded in another open window: this one starts at its caret too.
    FakeSearchField third(QStringLiteral("b0 b0 b0"));
    // The record still belongs to the second window. The third has its caret at 0 too, so without
    // a comparison of windows this jump would step on to 3.
    jumpToSymbol(third, QStringLiteral("Variable"), QStringLiteral("b0"));
    EXPECT_EQ(third.selStart, 0);
    jumpToSymbol(third, QStringLiteral("Variable"), QStringLiteral("b0"));
    EXPECT_EQ(third.selStart, 3);
}

} // namespace
