/*
 * Drives the edit control with simulated keys and checks the text, the caret, the selection and
 * the undo steps they leave behind. Tests load a text, place the caret, press keys through the
 * fixture and compare the result; a few skip the event and call the key handlers with a bare key
 * string, or build a key event only to see which string it maps to. The indentation tests add a
 * small highlight definition with block markers, and where a block's start or end must already be
 * known they run the event loop until the highlighter has flagged the row.
 */
#include "KeyFieldFixture.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/AutocompleteOptions.h"
#include "editfield/KeyEventKeyboard.h"
#include "syntax/HighlightDefinition.h"

#include "EventLoop.h"
#include "TestSupport.h"

#include <QKeyEvent>

using namespace editfieldtest;

namespace
{

// Decodes as UTF-8, so literals such as "é" or an emoji become the right UTF-16 units, which is
// what caret positions count.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Records the key presses the control leaves to its window.
struct PassedOn : QObject {
    QList<int> keys;
    // Sits on the window, so it sees a key press only after the control has let it through. It
    // returns false throughout: it records and never swallows.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // A chord can arrive with a separate press for its modifier; dropping those leaves one
        // entry per chord.
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k != Qt::Key_Control && k != Qt::Key_Meta && k != Qt::Key_Shift && k != Qt::Key_Alt)
            keys << k;
        return false;
    }
};

TEST_F(KeyTest, TypedKeysLandInTheDocument)
{
    load(s(""));
    type(s("ab\tc"));
    key(Qt::Key_Return);
    // Keypad Enter breaks the line just as Return does, hence the two line breaks in a row below.
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    type(s("é"));
    EXPECT_EQ(field->Text(), s("ab\tc\n\né"));
    // Four characters, two line breaks and "é", which is a single UTF-16 unit, make 7.
    EXPECT_EQ(field->CaretPos(), 7);
    // Backspace takes the "é", Control+Home goes to the start of the document, and Delete then
    // takes the "a" ahead of the caret.
    key(Qt::Key_Backspace);
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(field->Text(), s("b\tc\n\n"));
}

TEST_F(KeyTest, KeyStringsAreTheOnesOfAMacKeyEvent)
{
    // Each row pairs a key event with the string the dispatch works on. Keys that type nothing
    // still get a one-character code, keypad Enter (3) stays distinct from Return, and a modifier
    // pressed alone gives an empty string.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString expected;
    } cases[] = {
        {Qt::Key_Left, Qt::NoModifier, {}, QString(QChar(28))},
        {Qt::Key_Right, Qt::NoModifier, {}, QString(QChar(29))},
        {Qt::Key_Up, Qt::NoModifier, {}, QString(QChar(30))},
        {Qt::Key_Down, Qt::NoModifier, {}, QString(QChar(31))},
        {Qt::Key_Home, Qt::NoModifier, {}, QString(QChar(1))},
        {Qt::Key_End, Qt::NoModifier, {}, QString(QChar(4))},
        {Qt::Key_PageUp, Qt::NoModifier, {}, QString(QChar(11))},
        {Qt::Key_PageDown, Qt::NoModifier, {}, QString(QChar(12))},
        {Qt::Key_Delete, Qt::NoModifier, {}, QString(QChar(127))},
        {Qt::Key_Backspace, Qt::NoModifier, s("\b"), QString(QChar(8))},
        {Qt::Key_Escape, Qt::NoModifier, s("\x1b"), QString(QChar(27))},
        {Qt::Key_Enter, Qt::KeypadModifier, s("\r"), QString(QChar(3))},
        {Qt::Key_Return, Qt::NoModifier, s("\r"), s("\r")},
        {Qt::Key_Tab, Qt::NoModifier, s("\t"), s("\t")},
        {Qt::Key_F5, Qt::NoModifier, {}, QString(QChar(16))},
        // The platform types control characters for Ctrl+letter; the dispatch wants the key.
        {Qt::Key_A, Qt::ControlModifier, s("\x01"), s("a")},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, s("\x03"), s("C")},
        {Qt::Key_Shift, Qt::ShiftModifier, {}, QString()},
    };
    for (const auto &c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(KeyEventKeyboard::keyStringFor(event), c.expected) << c.key;
    }
}

TEST_F(KeyTest, TypingAndDeletingGroupIntoUndoSteps)
{
    load(s(""));
    type(s("abc"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(field->Text(), s("a"));
    // The three letters form one step and the two Backspaces another, although no time passes
    // between them.
    EXPECT_EQ(undoSteps(), 2);

    // A group lasts 180 ticks from its opening, however steady the typing.
    load(s(""));
    // The presses fall at 0, 60, 120, 180, 240 and 300 ticks. If each press renewed the limit, the
    // gaps of 60 would keep all six in one step; counted from the opening, the last one is too
    // late and two steps result.
    for (int i = 0; i < 6; ++i) {
        type(s("x"));
        clock->advance(60);
    }
    EXPECT_EQ(undoSteps(), 2);
    // Counting the steps also takes them back, so the text is empty again here.
    EXPECT_EQ(field->Text(), s(""));

    // An arrow ends the group, End does not.
    load(s(""));
    field->setKeyboardStyle(1);
    type(s("ab"));
    // Left puts the caret at 1, so "c" gives "acb" with the caret at 2. End leaves it there and
    // "d" follows the "c" in the same group: "ab" is one step and "cd" the other.
    key(Qt::Key_Left);
    type(s("c"));
    key(Qt::Key_End);
    type(s("d"));
    EXPECT_EQ(field->Text(), s("acdb")) << "End only scrolls in keyboard style 1";
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(KeyTest, AutoCloseBracketsCompletesOpeningBrackets)
{
    // In the completed cases the caret stays at 2, between the brackets. A closing bracket is
    // typed as it is, and an opening bracket typed over a selection replaces it without gaining a
    // partner.
    const struct {
        bool on;
        bool selection;
        const char *key;
        const char *text;
        int caret;
    } cases[] = {
        {true, false, "(", "x()", 2},  {true, false, "[", "x[]", 2}, {true, false, "{", "x{}", 2},
        {true, false, ")", "x)", 2},   {false, false, "(", "x(", 2}, {true, true, "(", "(", 1},
    };
    for (const auto &c : cases) {
        load(s("x"));
        field->AutoCloseBrackets = c.on;
        if (c.selection)
            field->changeSelection(0, 1, false);
        else
            field->setSelStart(1);
        type(s(c.key));
        EXPECT_EQ(field->Text(), s(c.text)) << c.key;
        EXPECT_EQ(field->CaretPos(), c.caret) << c.key;
    }
}

TEST_F(KeyTest, ReadOnlyRefusesTypingWithoutCaretSteps)
{
    load(s("\tab"));
    // Both keys have follow-up work that could move the caret: the bracket its completion, Return
    // the copy of the leading tab. A refused key must skip that work too, so the caret stays at 3.
    field->AutoCloseBrackets = true;
    field->setReadOnly(true);
    field->setSelStart(3);
    type(s("("));
    key(Qt::Key_Return);
    EXPECT_EQ(field->Text(), s("\tab"));
    EXPECT_EQ(field->CaretPos(), 3);
    // One beep per refused key, none from a second try at indenting.
    EXPECT_EQ(beeps(), 2);
    // Moving still works.
    key(Qt::Key_Left);
    EXPECT_EQ(field->CaretPos(), 2);
}

TEST_F(KeyTest, MenuAndControlKeysAreLeftToTheWindow)
{
    load(s("abc"));
    PassedOn passed;
    // Qt offers a key press the control ignores to its parent, which is how these keys reach the
    // filter on the window.
    window.installEventFilter(&passed);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_A, Qt::MetaModifier);
    key(Qt::Key_Escape);
    key(Qt::Key_F5);
    EXPECT_EQ(passed.keys, (QList<int>{Qt::Key_C, Qt::Key_A, Qt::Key_Escape, Qt::Key_F5}));
    EXPECT_EQ(field->Text(), s("abc"));
    // Command with an arrow is a caret move, not a refusal.
    key(Qt::Key_Right, Qt::ControlModifier);
    // The caret goes to the end of the line, and the count of passed keys stays at 4 because the
    // control used this one itself.
    EXPECT_EQ(field->CaretPos(), 3);
    EXPECT_EQ(passed.keys.size(), 4);
}

TEST_F(KeyTest, KeysWithoutTheirEventAreStillRecognised)
{
    // The suggestion window forwards keys as their characters alone: a Backspace or Escape no
    // longer held is still that key, and no control character ever lands in the text.
    load(s("abc"));
    field->setSelStart(3);
    // The result tells whether the control used the key: true for Backspace and Left, false for
    // Escape and for strings it refuses.
    EXPECT_TRUE(field->HandleKeyDown(QString(QChar(8))));
    EXPECT_EQ(field->Text(), s("ab"));
    EXPECT_FALSE(field->HandleKeyDown(QString(QChar(27))));
    EXPECT_FALSE(field->HandleKeyDown(QString(QChar(7))));
    // One control character refuses the whole string; the "a" before it is not inserted either.
    EXPECT_FALSE(field->HandleKeyDown(s("a\x02")));
    EXPECT_TRUE(field->HandleKeyDown(QString(QChar(28))));
    EXPECT_EQ(field->Text(), s("ab"));
    EXPECT_EQ(field->CaretPos(), 1);
}

TEST_F(KeyTest, AKeyDownHandlerTakesTheKey)
{
    load(s("abc"));
    QStringList seen;
    // Returning true claims the key, so "x" never reaches the text, while "y" is seen by the
    // handler and then typed. Event_KeyDown reports both as handled.
    field->events()->KeyDown = [&](CodeEditField &, const QString &k) {
        seen << k;
        return k == s("x");
    };
    EXPECT_TRUE(field->Event_KeyDown(s("x")));
    EXPECT_TRUE(field->Event_KeyDown(s("y")));
    EXPECT_EQ(field->Text(), s("yabc"));
    EXPECT_EQ(seen, (QStringList{s("x"), s("y")}));
}

TEST_F(KeyTest, TabCompletesOnlyWhenTheWindowSaysSo)
{
    load(s("pri"));
    field->setSelStart(3);
    field->EnableAutocomplete = true;
    int asked = 0;
    field->events()->AutocompleteOptionsForPrefix = [](CodeEditField &, const QString &prefix) {
        auto options = std::make_shared<AutocompleteOptions>();
        options->Prefix = prefix;
        options->Options = QStringList{s("print"), s("printf")};
        options->LongestCommonPrefix = s("print");
        return options;
    };
    field->events()->ShouldTriggerAutocomplete = [&](CodeEditField &, const QString &k,
                                                     bool hasOptions) {
        // The first Tab meets every condition and goes to completion, so no tab character lands.
        // With Alt held the answer is no and the Tab is typed. The key string carries no
        // modifiers, so Alt is read from the current keyboard.
        ++asked;
        return k == s("\t") && hasOptions &&
               !platform::Keyboard::current().modifiers().testFlag(Qt::AltModifier);
    };
    key(Qt::Key_Tab);
    EXPECT_EQ(field->Text(), s("pri"));
    key(Qt::Key_Tab, Qt::AltModifier);
    EXPECT_EQ(field->Text(), s("pri\t"));
    EXPECT_EQ(asked, 2);
    // While a completion is being rejected, Tab types; any other key ends the rejection.
    field->setSelStart(3);
    field->rejectingAutocompleteTab = true;
    key(Qt::Key_Tab);
    EXPECT_EQ(field->Text(), s("pri\t\t"));
    // Still 2: during a rejection the handler is not even asked.
    EXPECT_EQ(asked, 2);
    key(Qt::Key_Right);
    EXPECT_FALSE(field->rejectingAutocompleteTab);
}

TEST_F(KeyTest, NoKeySplitsASurrogatePair)
{
    // The emoji takes two UTF-16 units, so in "a", emoji, "b" the valid caret positions are 0, 1,
    // 3 and 4. A caret at 2 would stand inside the pair.
    const QString emoji = s("\U0001F600");
    load(s("a") + emoji + s("b"));
    field->setSelStart(1);
    key(Qt::Key_Right);
    EXPECT_EQ(field->CaretPos(), 3);
    key(Qt::Key_Left);
    EXPECT_EQ(field->CaretPos(), 1);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(field->SelText(), emoji);
    key(Qt::Key_Left);
    // The word moves skip the character at the caret whole.
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(field->CaretPos(), 4);
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(field->CaretPos(), 3);
    field->setSelStart(3);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(field->SelText(), emoji);
    // With a selection, Right only drops it and leaves the caret at its end, 3, so Backspace
    // removes the emoji and not the "b".
    key(Qt::Key_Right);
    key(Qt::Key_Backspace);
    EXPECT_EQ(field->Text(), s("ab"));
    load(s("a") + emoji + s("b"));
    field->setSelStart(1);
    key(Qt::Key_Delete);
    EXPECT_EQ(field->Text(), s("ab"));
    load(emoji + emoji);
    field->setSelStart(4);
    key(Qt::Key_Backspace, Qt::AltModifier);
    // Whether the word delete takes one emoji or both is left open; an odd length would mean that
    // half a pair was left behind.
    EXPECT_EQ(field->Text().size() % 2, 0);
}

TEST_F(KeyTest, InputMethodCommitsAreTypedText)
{
    load(s("ab"));
    field->setSelStart(1);
    QInputMethodEvent event;
    // Committed text arrives without any key press. Both characters go in at the caret, which
    // moves from 1 to 3.
    event.setCommitString(s("日本"));
    QCoreApplication::sendEvent(field, &event);
    EXPECT_EQ(field->Text(), s("a日本b"));
    EXPECT_EQ(field->CaretPos(), 3);
}

// ---- Indentation ------------------------------------------------------------------------------

std::shared_ptr<HighlightDefinition> blockDefinition(int indent)
{
    auto d = std::make_shared<HighlightDefinition>();
    // The marker carries the change in levels for the line below it. The word boundary matters in
    // both patterns: "endi" is no block end yet, "endif" is.
    d->addBlockStartMarker(s("^\\s*if\\b"), indent);
    d->addBlockEndMarker(s("^\\s*endif\\b"));
    return d;
}

TEST_F(KeyTest, ReturnCopiesTheIndentationAsOneUndoStep)
{
    // Only leading whitespace to the left of the caret is copied. With the caret at 2 in "\tabc"
    // the new line gets one tab and the caret lands at 2 + 1 + 1 = 4; with the caret at column 0
    // nothing is copied, or the tab would appear twice.
    const struct {
        const char *text;
        int caret;
        const char *after;
        int caretAfter;
    } cases[] = {
        {"\t\tab", 4, "\t\tab\n\t\t", 7},
        {"    ab", 6, "    ab\n    ", 11},
        {"\tabc", 2, "\ta\n\tbc", 4},
        {"ab  cd", 2, "ab\n  cd", 3},
        {"\tab", 0, "\n\tab", 1},
    };
    for (const auto &c : cases) {
        load(s(c.text));
        field->setSelStart(c.caret);
        key(Qt::Key_Return);
        EXPECT_EQ(field->Text(), s(c.after)) << c.text;
        EXPECT_EQ(field->CaretPos(), c.caretAfter) << c.text;
        // A single Undo must take back the line break and the indentation together.
        field->Undo();
        EXPECT_EQ(field->Text(), s(c.text)) << c.text;
    }
    load(s("\tab"));
    field->AutoIndentNewLines = false;
    field->setSelStart(3);
    key(Qt::Key_Return);
    EXPECT_EQ(field->Text(), s("\tab\n"));
}

TEST_F(KeyTest, ABlockStartAddsOrTakesAwayLevels)
{
    // The level is the copied indentation plus the marker's value, never below zero: 1 + 1 = 2, 2
    // - 1 = 1, and 2 - 3 stops at 0.
    const struct {
        int value;
        const char *text;
        const char *after;
        int indented;
    } cases[] = {
        {1, "\tif x", "\tif x\n\t\t", 2},
        {-1, "\t\tif x", "\t\tif x\n\t", 1},
        {-3, "\t\tif x", "\t\tif x\n", 0},
    };
    for (const auto &c : cases) {
        field->setSyntaxDefinition(blockDefinition(c.value));
        load(s(c.text));
        field->setSelStart(field->TextLength());
        key(Qt::Key_Return);
        EXPECT_EQ(field->Text(), s(c.after)) << c.value;
        // A second call on the line that Return has just indented yields the same level, so levels
        // do not pile up.
        EXPECT_EQ(field->IndentNewLine(1, field->lines()->getLine(1), false), c.indented);
    }
    // Without a definition only the indentation is copied.
    field->setSyntaxDefinition(nullptr);
    load(s("\tif x"));
    field->setSelStart(5);
    key(Qt::Key_Return);
    EXPECT_EQ(field->Text(), s("\tif x\n\t"));
}

TEST_F(KeyTest, ABlockEndSnapsBackToItsBlockStartOnceHighlighted)
{
    field->setSyntaxDefinition(blockDefinition(1));
    load(s("\tif x\n\t\t\t\nend"));
    // Highlighting runs from the event queue, and the block end can find its start only once that
    // row is flagged.
    ostrel::test::runEventsUntil([&] { return field->lines()->getLine(0)->isBlockStart; });
    field->setSelStart(field->TextLength());
    type(s("i"));
    EXPECT_EQ(field->Text(), s("\tif x\n\t\t\t\nendi"));
    // The "f" completes the marker. The line takes the single tab of its "if", not the three tabs
    // of the blank line between, and the caret moves along with the text.
    type(s("f"));
    EXPECT_EQ(field->Text(), s("\tif x\n\t\t\t\n\tendif"));
    EXPECT_EQ(field->CaretPos(), field->TextLength());
    // Already aligned: nothing changes.
    EXPECT_EQ(field->IndentBlockEndLine(2, true), 0);

    // A block start without indentation pulls the block end to column 0.
    load(s("if x\n\t\tendif"));
    ostrel::test::runEventsUntil([&] { return field->lines()->getLine(1)->isBlockEnd; });
    // The result is 0 here as well, although two tabs go, so it does not tell whether the line
    // changed; the text does.
    EXPECT_EQ(field->IndentBlockEndLine(1, false), 0);
    EXPECT_EQ(field->Text(), s("if x\nendif"));
}

TEST_F(KeyTest, ReindentTextDerivesEveryLineFromTheOneAbove)
{
    field->setSyntaxDefinition(blockDefinition(1));
    load(s("  if a\nx\n  y\n\t\t\tendif\nz"));
    ostrel::test::runEventsUntil([&] { return field->lines()->getLine(3)->isBlockEnd; });
    field->setSelStart(8);
    // Works from the top down, each line building on the one already rewritten. "x" gets the two
    // spaces of "  if a" plus a tab for the block start, "y" copies that, "endif" returns to the
    // two spaces of its start, and "z" copies those.
    field->ReindentText();
    EXPECT_EQ(field->Text().toStdString(), "  if a\n  \tx\n  \ty\n  endif\n  z");
    // The caret keeps its offset, not its character: 8 was just after "x" and now lies within that
    // line's indentation.
    EXPECT_EQ(field->CaretPos(), 8);
    EXPECT_EQ(TestField::indentStr(0), QString());
    // A negative level count gives an empty string, like zero.
    EXPECT_EQ(TestField::indentStr(-2), QString());
    EXPECT_EQ(TestField::indentStr(3), s("\t\t\t"));
}

} // namespace
