// The editor window's control handlers in a real window: the autocomplete questions, the
// strip's selection text and symbol, the go-to-line field, a symbol chosen in the strip and
// the explorer's double-click.

#include "EditorFixture.h"
#include "EventLoop.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/AutocompleteOptions.h"
#include "editfield/CodeEditField.h"
#include "navigation/EditFieldControls.h"
#include "navigation/Search.h"
#include "navigation/TreeNode.h"
#include "navigation/TreeView.h"
#include "platformgui/Beep.h"
#include "syntax/HighlightDefinition.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace
{

// Returns a reference to one function-local static, so the double can raise the count and SetUp
// can zero it by plain assignment. The count outlives a test, so without that reset it would carry
// over into the next one.
int &beeps()
{
    static int count = 0;
    return count;
}

// Stands in for the platform's beep while a test runs, turning a refusal into a number that can be
// compared before and after an action.
class CountingBeep final : public platform::Beep
{
public:
    void beep() override { ++beeps(); }
};

// Lines "line 1" ... "line n", each on its own line.
QString numberedLines(int from, int to)
{
    // The text is "high n", not "line n": numberedLines(3, 14) gives "high 3" to "high 14". Each
    // ends in a newline, so an empty line follows the last one. A range with from above to gives
    // an empty string.
    QString text;
    for (int i = from; i <= to; ++i)
        text += QStringLiteral("high %1\n").arg(i);
    return text;
}

class EditorHandlersTest : public EditorFixture
{
protected:
    // The base SetUp must run first, because it creates the App that is dereferenced below. The
    // syntax definition is put on the App before the window is created.
    void SetUp() override
    {
        EditorFixture::SetUp();
        Search::Reset();
        beeps() = 0;
        platform::Beep::set(std::make_unique<CountingBeep>());
        app->useSyntaxDefinition = kovrinDefinition();
        window = newWindow();
        field = window->TestField();
    }
    // The beep double is taken out before the base class closes the windows and drops the App.
    void TearDown() override
    {
        platform::Beep::set(nullptr);
        EditorFixture::TearDown();
    }

    // Waits until highlighting is complete, so a test may rely on its results right afterwards.
    // The fatal assertion leaves just this helper: a test goes on after a failed load.
    void load(const QString &text) { ASSERT_TRUE(setTextHighlighted(*field, text)); }
    QString selected() const { return field->Text().mid(field->SelStart(), field->SelLength()); }
    // setText bypasses the line edit's validator, which is how texts such as "7x" or "abc" get
    // into the field. The key press then takes the route of a real one.
    void gotoLine(const QString &text, Qt::Key key = Qt::Key_Return)
    {
        window->txtGotoLineNumber()->setText(text);
        QTest::keyClick(window->txtGotoLineNumber(), key);
    }

    // Not owned here: the base TearDown deletes editor windows that are still open.
    KOVRINEditor *window = nullptr;
    CodeEditField *field = nullptr;
};

// Calls the window's autocomplete callbacks directly with made-up keys. The held modifiers are not
// an argument; they come from the test support's keyboard state.
TEST_F(EditorHandlersTest, TabAloneCompletesWhileTheWordHasCompletions)
{
    CodeEditFieldEvents *events = field->events();
    ASSERT_TRUE(events->ShouldTriggerAutocomplete);
    struct Case {
        QString key;
        bool hasOptions;
        Qt::KeyboardModifiers held;
        bool completes;
    };
    // Completion needs both a tab and available options. Alt blocks it, Shift does not.
    const Case cases[] = {
        {"\t", true, Qt::NoModifier, true},   {"\t", true, Qt::AltModifier, false},
        {"\t", false, Qt::NoModifier, false}, {"\t", false, Qt::AltModifier, false},
        {" ", true, Qt::NoModifier, false},   {"\r", true, Qt::NoModifier, false},
        {"a", true, Qt::NoModifier, false},   {"\t", true, Qt::ShiftModifier, true},
    };
    for (const Case &c : cases) {
        ostrel::test::setKeyboardModifiers(c.held);
        EXPECT_EQ(events->ShouldTriggerAutocomplete(*field, c.key, c.hasOptions), c.completes)
            << int(c.key.at(0).unicode()) << " " << c.hasOptions << " " << int(c.held);
    }
    // The keyboard state is shared, so it is put back before the prefix checks.
    ostrel::test::setKeyboardModifiers(Qt::NoModifier);

    // Matching ignores case, yet Prefix keeps what was typed: "PAU" stays "PAU" while the options
    // come back in lower case. They are sorted first, so their order is not part of the check.
    for (const char *prefix : {"pau", "PAU"}) {
        const auto options =
            events->AutocompleteOptionsForPrefix(*field, QString::fromLatin1(prefix));
        ASSERT_TRUE(options);
        EXPECT_EQ(options->Prefix, prefix);
        QStringList words = options->Options;
        words.sort();
        EXPECT_EQ(words, (QStringList{"pause", "pause_int", "pauseus"})) << prefix;
        EXPECT_EQ(options->LongestCommonPrefix, "pause");
    }
    // An unknown prefix must still yield an object, with an empty list, since the result is
    // dereferenced unchecked.
    EXPECT_TRUE(events->AutocompleteOptionsForPrefix(*field, "zzq")->Options.isEmpty());
}

TEST_F(EditorHandlersTest, TheStripShowsTheSelectionAndLooksUpTheSymbolOnANewLineOnly)
{
    load(QStringLiteral("symbol LED = 5\nmain:\n") + numberedLines(3, 14));
    ASSERT_GT(field->SymbolCount(), 0);
    EditFieldControls *strip = window->fieldInfo();
    CodeEditFieldEvents *events = field->events();
    // A planted symbol that no look-up in this text would return. If it is still there after an
    // event, no look-up replaced it.
    const DocumentSymbol marker(QStringLiteral("marker"), -1, QString());
    emit events->SelChanged(3, 0, 0);

    struct Case {
        int line, column, length;
        const char *shown;
        bool looksUp;
    };
    // The order matters, as each case is judged against the line before it: 3 to 1, 1 to 10 and 10
    // to 12 look up, while the repeated 10 and 12 do not. The length is shown in brackets unless
    // it is zero.
    const Case cases[] = {
        {1, 0, 0, "1:0", true},       {10, 2, 2, "10:2 (2)", true},
        {10, 3, 0, "10:3", false}, // the same line
        {12, 4, 7, "12:4 (7)", true}, {12, 0, 0, "12:0", false},
    };
    for (const Case &c : cases) {
        strip->setcurrentSymbol(marker);
        emit events->SelChanged(c.line, c.column, c.length);
        EXPECT_EQ(strip->TextSelectionInfo(), c.shown);
        EXPECT_EQ(strip->currentSymbol() != marker, c.looksUp) << c.shown;
        EXPECT_EQ(window->LastLine(), c.line);
    }
    // The end of highlighting keeps the symbol while the text has symbols.
    emit events->HighlightingComplete();
    EXPECT_EQ(strip->currentSymbol(), marker);

    // A text without symbols: no look-up on any line, and the end of highlighting clears it.
    load(numberedLines(1, 14));
    ASSERT_EQ(field->SymbolCount(), 0);
    strip->setcurrentSymbol(marker);
    emit events->SelChanged(5, 0, 0);
    EXPECT_EQ(strip->currentSymbol(), marker);
    emit events->HighlightingComplete();
    EXPECT_FALSE(strip->currentSymbol());
}

TEST_F(EditorHandlersTest, ReturnInTheGoToLineFieldSelectsTheLine)
{
    // Lines 3 to 5 form a block that is folded away below line 2.
    load(numberedLines(1, 2) + QStringLiteral("for b0 = 1 to 3\nhigh 4\nnext b0\n") +
         numberedLines(6, 30));
    ASSERT_TRUE(field->EnableLineFoldings());
    QLineEdit *go = window->txtGotoLineNumber();
    // QLineEdit emits returnPressed only for acceptable input. Of the eight texts below, "7x" and
    // "abc" contain letters, which leaves the six expected at the end; the empty text is among
    // them.
    QSignalSpy returned(go, &QLineEdit::returnPressed);

    // Typed numbers are 1-based and the control's are 0-based, so 7 reads GetLine(6), "high 7".
    const auto lineText = [this](int line) { return field->GetLine(line - 1).remove('\n'); };
    struct Case {
        const char *typed;
        int line; // 1-based, 0: refused with a beep
    };
    // "7x" still jumps, by its leading digit. The text has 30 numbered lines and an empty one
    // after them, so 32 lies past the end.
    const Case cases[] = {{"7", 7}, {"7x", 7},  {"30", 30}, {"1", 1},
                          {"", 0},  {"abc", 0}, {"0", 0},   {"32", 0}};
    int selStart = field->CharPosAtLineNum(11);
    field->changeSelection(selStart, 2, false);
    field->setScrollPosition(3);
    for (const Case &c : cases) {
        // Taken anew for each case, because an accepted number moves the selection and a refused
        // one must leave that latest state alone.
        const int beepsBefore = beeps();
        const int startBefore = field->SelStart();
        const int lengthBefore = field->SelLength();
        const int scrollBefore = field->ScrollPosition();
        gotoLine(QString::fromLatin1(c.typed));
        EXPECT_EQ(go->text(), c.typed) << "the field keeps its text";
        if (c.line > 0) {
            EXPECT_EQ(field->SelStart(), field->CharPosAtLineNum(c.line - 1)) << c.typed;
            EXPECT_EQ(selected(), lineText(c.line)) << c.typed;
            EXPECT_EQ(beeps(), beepsBefore);
        } else {
            EXPECT_EQ(beeps(), beepsBefore + 1) << c.typed;
            EXPECT_EQ(field->SelStart(), startBefore) << c.typed;
            EXPECT_EQ(field->SelLength(), lengthBefore) << c.typed;
            EXPECT_EQ(field->ScrollPosition(), scrollBefore) << c.typed;
        }
    }
    // Return goes on to the field, which answers it for the texts its validator accepts.
    EXPECT_EQ(returned.count(), 6);

    // A line inside the folded block: the block opens and the line is selected.
    field->FoldAllLines();
    ASSERT_FALSE(field->lines()->getLine(3)->visible);
    gotoLine(QStringLiteral("4"));
    EXPECT_TRUE(field->lines()->getLine(3)->visible);
    EXPECT_EQ(selected(), "high 4");

    // The keypad's Enter is not Return.
    gotoLine(QStringLiteral("9"), Qt::Key_Enter);
    EXPECT_EQ(selected(), "high 4");

    // At most four digits can be typed.
    go->clear();
    // Unlike setText, typed keys pass through the input check: the "a" is dropped, and so is the 5
    // as a fifth digit.
    QTest::keyClicks(go, QStringLiteral("12a345"));
    EXPECT_EQ(go->text(), "1234");
}

TEST_F(EditorHandlersTest, AChosenSymbolBecomesTheTopRowBelowFoldedLines)
{
    load(QStringLiteral("for b0 = 1 to 3\nhigh 1\nhigh 2\nnext b0\n") + numberedLines(5, 120));
    field->FoldAllLines();
    ASSERT_FALSE(field->lines()->getLine(2)->visible);
    const int line = 40; // 0-based; three lines above it are folded away
    ASSERT_TRUE(window->fieldInfo()->SymbolSelected);
    // The position lies two characters into the line, yet the selection is expected to start at
    // the line's beginning and cover "high 41".
    window->fieldInfo()->SymbolSelected(
        DocumentSymbol(QStringLiteral("x"), field->CharPosAtLineNum(line) + 2, QString()));
    EXPECT_EQ(field->SelStart(), field->CharPosAtLineNum(line));
    EXPECT_EQ(selected(), "high 41");
    // Scrolling counts visible rows: index 40 less the three folded lines gives row 37.
    EXPECT_EQ(field->ScrollPosition(), line - 3);

    // No symbol: nothing moves.
    window->fieldInfo()->SymbolSelected(std::nullopt);
    EXPECT_EQ(field->ScrollPosition(), line - 3);
    EXPECT_EQ(selected(), "high 41");
}

TEST_F(EditorHandlersTest, TheScrollBarsScrollTheText)
{
    load(QString(400, QLatin1Char('w')) + QStringLiteral("\n") + numberedLines(2, 120));
    QScrollBar *vertical = window->verticalSB();
    QScrollBar *horizontal = window->horizontalSB();
    // A scroll bar clamps setValue to its range, so the maxima must exceed the 30 and 50 set
    // below.
    ASSERT_GT(vertical->maximum(), 30);
    ASSERT_GT(horizontal->maximum(), 50);
    vertical->setValue(30);
    EXPECT_EQ(field->ScrollPosition(), 30);
    horizontal->setValue(50);
    EXPECT_EQ(field->ScrollPositionX(), 50);
    // The control's own scroll moves the bars.
    field->setScrollPosition(12);
    EXPECT_EQ(vertical->value(), 12);
    EXPECT_EQ(field->ScrollPosition(), 12);
}

// The signal is emitted by hand with nodes built here. The kind comes from the top folder, and the
// name from the leaf, cut before " = 5" or " (b0)".
TEST_F(EditorHandlersTest, AnExplorerDoubleClickHandsTheKindAndNameToTheSearch)
{
    field->setText(QStringLiteral("symbol LED = 5\nmain:\n  high LED\n  b1 = counter\n"));
    TreeView *explorer = window->CodeExplorer();
    explorer->clear(false);
    TreeNode *label = explorer->addNode(QStringLiteral("Labels/main"), QStringLiteral("/"));
    label->setTag(2);
    TreeNode *constant =
        explorer->addNode(QStringLiteral("Constants/LED = 5"), QStringLiteral("/"));
    TreeNode *variable =
        explorer->addNode(QStringLiteral("Variables/counter (b0)"), QStringLiteral("/"));
    // One level deeper than the others, to show that the leaf b1 is searched for and not its group
    // w0.
    TreeNode *grouped = explorer->addNode(QStringLiteral("Variables/w0/b1"), QStringLiteral("/"));
    explorer->display();

    struct Case {
        TreeNode *node;
        const char *recorded; // kind, second and third text
        const char *title;
    };
    const Case cases[] = {
        {label, "Label main :", "Find Label"},
        {constant, "Constant symbol LED", "Find Constant"},
        {variable, "Variable symbol counter", "Find Variable"},
        {grouped, "Variable symbol b1", "Find Variable"},
    };
    for (const Case &c : cases) {
        // Clears the recorded search, so a double-click that does nothing cannot pass on the
        // previous case's result.
        Search::Reset();
        emit explorer->LeafDoubleClicked(c.node);
        EXPECT_EQ(Search::codeExplorerFoundLast(), c.recorded);
        EXPECT_EQ(Search::findNextTitle(), c.title);
    }

    // A top-level folder and a node outside the tree have too short a path: no search.
    TreeNode *folder = grouped->getParent()->getParent();
    // The full path includes the root, so this folder has two parts where a leaf such as
    // Labels/main has three.
    ASSERT_EQ(folder->fullPath(QStringLiteral("/")), "CodeExplorer/Variables");
    TreeNode loose(QStringLiteral("main"), nullptr, 0);
    for (TreeNode *node : {folder, &loose}) {
        Search::Reset();
        // Puts the caret at a known place, so a search that moved it would show.
        field->setSelStart(0);
        emit explorer->LeafDoubleClicked(node);
        EXPECT_EQ(Search::codeExplorerFoundLast(), "");
        EXPECT_EQ(field->SelStart(), 0);
    }
}

} // namespace
