/*
 * Edits a field through its public calls and checks the resulting text, the undo history and the
 * exact order of the events raised. load() sets the starting text, and take() hands over the
 * events recorded since it was last called, so a bare take() throws away what earlier steps
 * raised. Offsets count UTF-16 units, which is why several tests place edits around a character
 * that takes two of them. beeps() is a running count, so later expectations include earlier beeps.
 */
#include "EditFieldFixture.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "text/OutOfBoundsException.h"
#include "text/UndoManager.h"

#include "TestSupport.h"

using namespace editfieldtest;

namespace
{

// Decodes UTF-8, so an emoji in a literal becomes a surrogate pair and adds two to the length.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

TEST_F(FieldTest, ReplaceAndRemoveRaiseTheirEventsInOrder)
{
    load(s("abc"));
    field->Replace(1, 1, s("XY"), -1);
    // The caret ends behind the new text, 1 + 2 = 3. An insertion reports the text last, while the
    // removal below reports the lost text first.
    EXPECT_EQ(take(), (QStringList{s("SelChanged 1 3 0"), s("TextChanged"),
                                   s("TextInserted 1 'XY'")}));
    field->Remove(0, 2, true);
    EXPECT_EQ(field->Text(), s("Yc"));
    // The caret stood at 3 and two characters before it went, so it moves to 1.
    EXPECT_EQ(take(), (QStringList{s("TextRemoved 0 'aX'"), s("SelChanged 1 1 0"),
                                   s("TextChanged")}));
    // Deleting a selection is a replacement by nothing.
    field->changeSelection(0, 1, false);
    take();
    field->setSelText(QString());
    EXPECT_EQ(take(), (QStringList{s("SelChanged 1 0 0"), s("TextChanged"), s("TextInserted 0 ''")}));
    // One undo step for each of the three edits, including the replacement by nothing.
    EXPECT_EQ(field->UndoMgr().undoCount(), 3);
}

TEST_F(FieldTest, ALoneReturnOrEnterBecomesTheLineEnding)
{
    load(s("ab"));
    // Only text that is exactly one return or one character 3 is turned into "\n"; the return
    // inside "x\ry" stays as it is.
    field->Insert(1, s("\r"));
    field->Insert(0, QString(QChar(3)));
    field->Insert(0, s("x\ry"));
    EXPECT_EQ(field->Text(), s("x\ry\na\nb"));
}

TEST_F(FieldTest, EditsOfOneEventIdUndoAsOneStep)
{
    load(s(""));
    // Edits made under the same non-zero id join into one step; with id 0 each edit stays a step
    // of its own. So the undos take back "e", then "d", then "abc" as a whole.
    field->CurrentEventID = 7;
    field->Insert(0, s("a"));
    field->Insert(1, s("b"));
    field->Insert(2, s("c"));
    field->CurrentEventID = 0;
    field->Insert(3, s("d"));
    field->Insert(4, s("e"));
    field->Undo();
    EXPECT_EQ(field->Text(), s("abcd"));
    field->Undo();
    EXPECT_EQ(field->Text(), s("abc"));
    take();
    field->Undo();
    EXPECT_EQ(field->Text(), s(""));
    // A replay raises only what Undo itself adds.
    EXPECT_EQ(take(), (QStringList{s("SelChanged 1 0 0"), s("TextChanged")}));
    field->Redo();
    EXPECT_EQ(field->Text(), s("abc"));
    EXPECT_EQ(field->CaretPos(), 3);
}

TEST_F(FieldTest, UndoWithNothingToUndoStillReports)
{
    load(s("abc"));
    field->Undo();
    EXPECT_EQ(take(), (QStringList{s("SelChanged 1 0 0"), s("TextChanged")}));
}

// The clean state is a position in the undo history, not a comparison of texts. Stepping back from
// it makes the field dirty, and returning to it by Redo clears the field's flag as well as the one
// set by hand on the line.
TEST_F(FieldTest, DirtyStateFollowsTheCleanMarker)
{
    load(s("abc"));
    field->Insert(3, s("d"));
    EXPECT_TRUE(field->IsDirty());
    field->ResetUndoDirtyFlag();
    EXPECT_FALSE(field->IsDirty());
    field->Undo();
    EXPECT_TRUE(field->IsDirty());
    field->lines()->getLine(0)->isDirty = true;
    field->Redo();
    EXPECT_FALSE(field->IsDirty());
    EXPECT_FALSE(field->lines()->getLine(0)->isDirty);
}

TEST_F(FieldTest, RedoOfADeletionRaisesItsEventsInsideTheReplay)
{
    load(s("abc"));
    field->Remove(1, 1, false);
    field->Undo();
    take();
    field->Redo();
    EXPECT_EQ(field->Text(), s("ac"));
    // The first two events come from the replayed removal, the last two from Redo itself, so
    // TextChanged appears twice.
    EXPECT_EQ(take(), (QStringList{s("TextRemoved 1 'b'"), s("TextChanged"), s("SelChanged 1 1 0"),
                                   s("TextChanged")}));
}

TEST_F(FieldTest, DisabledUndoAndReadOnlyRecordNothing)
{
    load(s("abc"));
    field->setReadOnly(true);
    field->Insert(0, s("x"));
    field->Remove(0, 1, true);
    // One beep for each refused edit.
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(field->Text(), s("abc"));
    EXPECT_FALSE(field->CanUndo());
    EXPECT_FALSE(field->IsDirty());
    EXPECT_TRUE(take().isEmpty());
    field->setReadOnly(false);
    field->DisableUndoHandling();
    field->Insert(0, s("x"));
    EXPECT_FALSE(field->CanUndo());
    // Nothing was recorded, so Undo has no step to take back and the inserted "x" stays.
    field->Undo();
    EXPECT_EQ(field->Text(), s("xabc"));
}

TEST_F(FieldTest, BadRangesAreRefusedBeforeAnythingChanges)
{
    // Six units long: "ab" at 0 and 1, the pair at 2 and 3, "cd" at 4 and 5.
    const QString text = s("ab\U0001F600cd");
    struct Case {
        // An end is checked like a start: {5, 3} ends at 8, past the text, and {0, 3} ends between
        // the halves of the pair.
        int offset, length;
    };
    // Past either end, negative, and splitting the pair at 2..3.
    for (const Case c : {Case{-1, 0}, Case{8, 0}, Case{0, 8}, Case{5, 3}, Case{2, -1}, Case{3, 0},
                         Case{0, 3}, Case{3, 2}}) {
        load(text);
        EXPECT_THROW(field->Replace(c.offset, c.length, s("x"), -1), OutOfBoundsException)
            << c.offset << " " << c.length;
        EXPECT_EQ(field->Text(), text);
        EXPECT_FALSE(field->CanUndo());
        EXPECT_TRUE(take().isEmpty());
    }
    load(text);
    EXPECT_THROW(field->Insert(-1, s("x")), OutOfBoundsException);
    // Remove refuses silently; a length past the end stops at the end.
    for (const Case c : {Case{-1, 1}, Case{8, 1}, Case{3, 1}, Case{0, 3}, Case{1, -2}}) {
        field->Remove(c.offset, c.length, false);
        EXPECT_EQ(field->Text(), text) << c.offset << " " << c.length;
    }
    EXPECT_FALSE(field->CanUndo());
    EXPECT_TRUE(take().isEmpty());
    field->setSelStart(7);
    // The length is cut from 100 to the 2 units that remain, and the caret, set near the end
    // before, comes to rest where the removal began.
    field->Remove(4, 100, false);
    EXPECT_EQ(field->Text(), s("ab\U0001F600"));
    EXPECT_EQ(field->SelStart(), 4);
    field->Undo();
    EXPECT_EQ(field->Text(), text);
}

TEST_F(FieldTest, DeleteCharsTakesWholeCharactersAndWords)
{
    load(s("ab cd"));
    field->setSelStart(0);
    // False deletes before the caret and true behind it, so at the start and at the end of the
    // text these two calls find nothing to delete.
    field->DeleteChars(false);
    field->setSelStart(5);
    field->DeleteChars(true);
    EXPECT_EQ(field->Text(), s("ab cd"));
    // With Alt held a whole word goes instead of one character. The modifiers are shared by the
    // process, so they are set back before the next part.
    ostrel::test::setKeyboardModifiers(Qt::AltModifier);
    field->DeleteChars(false);
    EXPECT_EQ(field->Text(), s("ab "));
    field->Insert(3, s("cd"));
    field->setSelStart(3);
    field->DeleteChars(true);
    EXPECT_EQ(field->Text(), s("ab "));
    ostrel::test::setKeyboardModifiers(Qt::NoModifier);

    load(s("a\U0001F600b"));
    // Offset 3 is just behind the pair at 1 and 2; both halves must go together, or half a
    // character would stay in the text.
    field->setSelStart(3);
    field->DeleteChars(false);
    EXPECT_EQ(field->Text(), s("ab"));
    field->Insert(1, s("\U0001F600"));
    field->setSelStart(1);
    field->DeleteChars(true);
    EXPECT_EQ(field->Text(), s("ab"));
    field->changeSelection(0, 2, false);
    // With a selection the direction no longer matters: the selected text is what goes.
    field->DeleteChars(false);
    EXPECT_EQ(field->Text(), s(""));
}

TEST_F(FieldTest, ATypedBracketShowsItsPartner)
{
    load(s("a)b]"));
    field->Insert(0, s("("));
    // The text is now "(a)b]", with the partner at 2. After the next insertion it is "[(a)b]", and
    // the outer bracket's partner is at 5, past the inner pair.
    EXPECT_EQ(take().last(), s("BlockCharsMatched ( 0 ) 2"));
    field->Insert(0, s("["));
    EXPECT_EQ(take().last(), s("BlockCharsMatched [ 0 ] 5"));
    EXPECT_EQ(beeps(), 0);
    // A closing bracket with no opening one before it beeps instead of reporting a match.
    field->Insert(6, s("}"));
    EXPECT_EQ(beeps(), 1);
    field->Insert(0, s("x"));
    EXPECT_FALSE(take().join(' ').contains(s("BlockCharsMatched")));
    field->Undo();
    EXPECT_FALSE(take().join(' ').contains(s("BlockCharsMatched")));
}

TEST_F(FieldTest, LargeAndOddTextsLoadWhole)
{
    const QString big(1 << 20, QLatin1Char('x'));
    load(big);
    EXPECT_EQ(field->TextLength(), 1 << 20);
    EXPECT_EQ(field->lines()->Count(), 1);
    // The line break and the word arrive in one call and must leave in one undo step.
    field->AppendText(s("\nend"));
    field->Undo();
    EXPECT_EQ(field->Text(), big);

    const QString odd = QString(s("a")) + QChar(0) + s("b\rc");
    load(odd);
    EXPECT_EQ(field->Text(), odd);
    // The lone return ends a line; the null character is ordinary text and does not cut the string
    // short.
    EXPECT_EQ(field->lines()->Count(), 2);
    field->Insert(2, s("\r"));
    EXPECT_EQ(field->Text().size(), odd.size() + 1);
}

} // namespace
