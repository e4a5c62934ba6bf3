/*
 * Checks undo and redo through a small fake edit control and the grouping of key presses through a
 * hand-driven clock. An edit on the control pushes an action that carries the old text, the new
 * text and the caret, and the manager replays it by calling back into the same control. Those
 * replay calls push again, so the manager has to ignore pushes while it is stepping. The fixture
 * shares one manager, one control and a count of menu refreshes; tests that need a control of
 * their own build it over a manager that outlives it.
 */
#include "text/UndoManager.h"
#include "platform/Ticks.h"
#include "text/UndoEventClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{

// An edit control reduced to its text and caret; like the real one, each text operation
// records its own action.
class FakeControl : public UndoTarget
{
public:
    // The parameters hide the members of the same names: outside the parentheses stands the
    // member, inside them the argument. Only a reference to the manager is kept, so it must
    // outlive the control.
    explicit FakeControl(UndoManager &undo, QString text = {}) : undo(undo), text(std::move(text))
    {
    }
    UndoManager &undo;
    QString text;
    int caret = 0;

    // The -1 becomes 0 in Replace, so an insertion made this way is recorded as a step of its own.
    void Insert(int offset, const QString &t) override { Replace(offset, 0, t, -1); }
    void Remove(int offset, int length, bool moveCaret) override
    {
        const QString removed = text.mid(offset, length);
        text.remove(offset, length);
        // The caret is recorded before it moves, since undoing has to bring back the old position.
        undo.Push(std::make_unique<UndoableDelete>(this, offset, removed, caret, 0));
        if (moveCaret)
            setSelStart(caret - length);
    }
    void Replace(int offset, int length, const QString &t, int eventID) override
    {
        // Pushed before the text changes: the action needs the characters about to be replaced,
        // and text.mid would return the new ones afterwards.
        undo.Push(std::make_unique<UndoableReplace>(this, offset, text.mid(offset, length), t,
                                                    caret, std::max(0, eventID)));
        text.replace(offset, length, t);
        caret = offset + static_cast<int>(t.size());
    }
    void setSelStart(int offset) override
    {
        caret = std::clamp(offset, 0, static_cast<int>(text.size()));
    }
    int CaretPos() const override { return caret; }
    int TextLength() const override { return static_cast<int>(text.size()); }

    // A typed character recorded as the control records it.
    void type(int offset, const QString &t, int id)
    {
        undo.Push(std::make_unique<UndoableReplace>(this, offset, QString(), t, caret, id));
        text.insert(offset, t);
        caret = offset + static_cast<int>(t.size());
    }
};

class UndoManagerTest : public ::testing::Test
{
protected:
    UndoManager undo;
    // Declared after the manager, because it is built from a reference to it and must be destroyed
    // first.
    FakeControl field{undo};
    int refreshes = 0;
    void SetUp() override
    {
        undo.setMenuRefresh([this] { ++refreshes; });
    }
};

TEST_F(UndoManagerTest, EmptyManagerDoesNothing)
{
    undo.Undo();
    undo.Redo();
    undo.Undo(3);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    // A step with nothing to do does not even refresh the menu.
    EXPECT_EQ(refreshes, 0);
}

TEST_F(UndoManagerTest, GroupsByEventIdAndRedoesInRecordingOrder)
{
    field.type(0, "a", 7);
    field.type(1, "b", 7);
    field.type(2, "c", 7);
    field.type(3, "d", 9);
    // Takes back only "d", whose id 9 differs from the 7 below it; the next Undo takes the three
    // actions with id 7 together.
    undo.Undo();
    EXPECT_EQ(field.text, "abc");
    undo.Undo();
    EXPECT_EQ(field.text, "");
    EXPECT_EQ(undo.redoCount(), 4);
    EXPECT_EQ(undo.undoCount(), 0);
    undo.Redo();
    EXPECT_EQ(field.text, "abc");
    EXPECT_EQ(field.caret, 3);
    undo.Redo();
    EXPECT_EQ(field.text, "abcd");
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoManagerTest, IdZeroIsAStepOfItsOwnAndAForeignIdUndoesNothing)
{
    field.type(0, "a", 0);
    field.type(1, "b", 0);
    undo.Undo();
    EXPECT_EQ(field.text, "a");
    field.type(1, "x", 6);
    const int before = refreshes;
    // The newest action has id 6, so asking for 5 moves nothing, yet the menu is still refreshed
    // once. The count is 2, for "a" and "x", because typing "x" dropped the undone "b".
    undo.Undo(5);
    EXPECT_EQ(field.text, "ax");
    EXPECT_EQ(undo.undoCount(), 2);
    EXPECT_EQ(refreshes, before + 1);
}

TEST_F(UndoManagerTest, PushClearsRedoAndStepsRecordNothing)
{
    field.type(0, "ab", 0);
    field.Remove(0, 1, false); // records its own action
    undo.Undo();
    EXPECT_EQ(field.text, "ab");
    // Undoing the removal inserts text through the control, which pushes an action. Had that push
    // been kept, the sum would be 3 and the redo list would be gone.
    EXPECT_EQ(undo.undoCount() + undo.redoCount(), 2);
    EXPECT_TRUE(undo.CanRedo());
    field.type(2, "c", 0);
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoManagerTest, LongStepRunsInALoop)
{
    // All share id 42 and so form one step; handling them by one nested call per action could
    // exhaust the stack.
    for (int i = 0; i < 200000; ++i)
        undo.Push(std::make_unique<UndoableReplace>(&field, 0, QString(), QString(), 0, 42));
    undo.Undo();
    EXPECT_EQ(undo.redoCount(), 200000);
    undo.Redo();
    EXPECT_EQ(undo.undoCount(), 200000);
}

TEST_F(UndoManagerTest, DirtyFollowsTheCleanMarker)
{
    field.type(0, "a", 0);
    field.type(1, "b", 0);
    EXPECT_TRUE(undo.IsDirty());
    undo.ResetDirtyFlag();
    EXPECT_FALSE(undo.IsDirty());
    undo.Undo();
    EXPECT_TRUE(undo.IsDirty());
    undo.Redo();
    EXPECT_FALSE(undo.IsDirty());
    // Saved, undone once, typed once: the text is not the saved one.
    undo.Undo();
    // Two actions are recorded again, as at the save, so comparing counts alone would wrongly
    // report the text as clean.
    field.type(1, "x", 0);
    EXPECT_EQ(field.text, "ax");
    EXPECT_TRUE(undo.IsDirty());
    undo.Undo();
    EXPECT_TRUE(undo.IsDirty()); // "a" is not what was saved either
    undo.ResetDirtyFlag();
    EXPECT_FALSE(undo.IsDirty());
    undo.Reset();
    EXPECT_FALSE(undo.IsDirty());
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(UndoManagerTest, DisabledManagerIsFrozen)
{
    field.type(0, "a", 0);
    undo.setEnabled(false);
    // Changes the text but is not recorded, so the later undo of "a" removes the first character
    // of "ab" and leaves "b".
    field.type(1, "b", 0);
    EXPECT_FALSE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(field.text, "ab");
    undo.setEnabled(true);
    EXPECT_EQ(undo.undoCount(), 1);
    undo.Undo();
    EXPECT_EQ(field.text, "b");
}

TEST_F(UndoManagerTest, CaretAfterUndoAndRedoOfDeletions)
{
    struct Case {
        const char *name;
        int caretWhenRecorded;
        int caretAfterUndo;
    };
    // "hello world", " world" removed at 5.
    for (Case c : {Case{"backspace", 11, 11}, Case{"forward delete", 5, 5},
                   Case{"caret past the end", 40, 11}, Case{"negative caret", -3, 0}}) {
        UndoManager u;
        FakeControl f(u, "hello");
        f.caret = 5;
        // Pushed by hand with the text already shortened, so that the recorded caret can be any
        // number. Positions outside "hello world" must end at its nearest end: 40 gives 11 and -3
        // gives 0.
        u.Push(std::make_unique<UndoableDelete>(&f, 5, " world", c.caretWhenRecorded, 0));
        u.Undo();
        EXPECT_EQ(f.text, "hello world") << c.name;
        EXPECT_EQ(f.caret, c.caretAfterUndo) << c.name;
        u.Redo();
        EXPECT_EQ(f.text, "hello") << c.name;
        EXPECT_EQ(f.caret, 5) << c.name; // at the deletion point, however it was deleted
    }
}

TEST_F(UndoManagerTest, RedoOfAReplacementLeavesTheCaretAfterTheNewText)
{
    FakeControl f(undo, "one two");
    f.caret = 3;
    undo.Push(std::make_unique<UndoableReplace>(&f, 0, "one", "three", 3, 0));
    f.text = "three two";
    undo.Undo();
    EXPECT_EQ(f.text, "one two");
    EXPECT_EQ(f.caret, 3);
    // Moved away so that the redo has to place the caret itself: offset 0 plus the 5 characters of
    // "three".
    f.caret = 7;
    undo.Redo();
    EXPECT_EQ(f.text, "three two");
    EXPECT_EQ(f.caret, 5);
}

TEST_F(UndoManagerTest, ActionsOfAGoneControlMoveWithoutEffect)
{
    auto gone = std::make_unique<FakeControl>(undo, "x");
    gone->type(1, "y", 0);
    // The action now outlives its control. Stepping must still move it between the lists, without
    // calling into the destroyed object.
    gone.reset();
    undo.Undo();
    EXPECT_EQ(undo.redoCount(), 1);
    undo.Redo();
    EXPECT_EQ(undo.undoCount(), 1);
}

TEST(UndoEventClockTest, GroupsBurstsByKindAndTime)
{
    auto clock = std::make_unique<platform::ManualTickClock>();
    // The clock is handed over below, so this plain pointer is the only way left to advance the
    // time.
    platform::ManualTickClock *ticks = clock.get();
    platform::TickClock::set(std::move(clock));
    UndoEventClock ids;
    const int a = ids.forKeyPress(UndoEventClock::Edit::Typing);
    EXPECT_NE(a, 0);
    ticks->advance(100);
    EXPECT_EQ(ids.forKeyPress(UndoEventClock::Edit::Typing), a);
    ticks->advance(81); // 181 ticks after the group opened, though only 81 after the last key
    const int b = ids.forKeyPress(UndoEventClock::Edit::Typing);
    EXPECT_NE(b, a);
    // Switching kind within the same tick still opens a distinct group.
    const int c = ids.forKeyPress(UndoEventClock::Edit::Deleting);
    EXPECT_NE(c, b);
    EXPECT_EQ(ids.forKeyPress(UndoEventClock::Edit::Deleting), c);
    ids.clear();
    EXPECT_NE(ids.forKeyPress(UndoEventClock::Edit::Deleting), c);
    platform::TickClock::set(nullptr);
}

} // namespace
