// The find and replace window: Next and its outcomes with counted beeps, literal find texts,
// the histories, Replace, Replace & Find and Replace All with their undo groups, and the
// window's life from open through hidden to closed with the last editor window.

#include "EditorStandIn.h"

#include "navigation/FindWindow.h"
#include "navigation/Replace_Menubar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace ostrel::test;

namespace
{

// Runs the shared find window against a real edit control and checks the text, selection, result
// label, histories and beeps that follow. The fixture creates an editor and gives its field the
// focus, which makes it the target; a test then fills the find text, sets the options and calls
// the window's actions. Since the find window is one shared object, its texts, options and
// histories carry over between the rows of a table inside a test. The fixture therefore closes it
// after each test and delivers its pending deletion before the next one starts.
class FindWindowTest : public NavigationTest
{
protected:
    FindWindowTest()
    {
        editor = std::make_unique<EditorStandIn>();
        editor->focusField();
    }
    ~FindWindowTest() override
    {
        FindWindow::closeForLastEditor();
        // No event loop runs between tests, so the deferred deletion has to be delivered by hand.
        // This happens while the editor still exists, because members are destroyed after the
        // destructor body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CodeEditField &field() { return *editor->TestField; }
    // Opens the shared window if there is none and only fills in the find text. No search runs and
    // no history row is added until the caller triggers an action.
    FindWindow &find(const QString &text)
    {
        FindWindow *window = FindWindow::shared();
        window->txtToFind->setEditText(text);
        return *window;
    }
    static QStringList rows(QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // The target's text after each step, and its selection.
    QString text() { return field().Text(); }
    std::pair<int, int> selection() { return {field().SelStart(), field().SelLength()}; }

    // Held by pointer so that a test can destroy the target halfway and go on using the find
    // window.
    std::unique_ptr<EditorStandIn> editor;
};

} // namespace

TEST_F(FindWindowTest, NextOutcomesWithCountedBeeps)
{
    // In "alpha beta gamma" the word beta starts at 6. From caret 3, alpha lies only before the
    // caret, so reaching it costs one beep for the wrap. The text zeta costs two with wrap on, one
    // for wrapping and one for failing, and a failed search leaves the caret at 3.
    const struct {
        const char *name;
        const char *findText;
        int caret;
        bool wrap;
        int beeps;
        const char *label;
        bool found;
        int selStart;
    } cases[] = {
        {"empty find text", "", 0, true, 1, "", false, 0},
        {"match after the selection", "beta", 0, false, 0, "", true, 6},
        {"match only before, wrap on", "alpha", 3, true, 1, "", true, 0},
        {"no match after, wrap off", "alpha", 3, false, 1, "Not Found", false, 3},
        {"no match anywhere, wrap on", "zeta", 3, true, 2, "Not Found", false, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editor->setText(QStringLiteral("alpha beta gamma"));
        field().changeSelection(c.caret, 0, false);
        FindWindow &window = find(QLatin1String(c.findText));
        window.wrapAround->setChecked(c.wrap);
        // A leftover label shows that a successful search and an empty find text both clear it.
        window.results->setText(QStringLiteral("old"));
        beepCount() = 0;
        EXPECT_EQ(window.findNext(), c.found);
        EXPECT_EQ(beepCount(), c.beeps);
        EXPECT_EQ(window.results->text(), QLatin1String(c.label));
        EXPECT_EQ(field().SelStart(), c.selStart);
    }
    // The empty find text never entered the history.
    EXPECT_EQ(rows(FindWindow::shared()->txtToFind),
              QStringList({QStringLiteral("beta"), QStringLiteral("alpha"), QStringLiteral("zeta")}));
}

TEST_F(FindWindowTest, NoTargetIsSilentAndTouchesNoHistory)
{
    FindWindow &window = find(QStringLiteral("x"));
    // The window was opened while the editor lived, so from here on it is open without a target.
    // The assertion below makes sure that the focused field went away with its editor.
    editor.reset();
    ASSERT_EQ(CodeEditField::CurrentFocusedField(), nullptr);
    // Even without a target the old result text has to go, although no beep sounds and neither
    // text is filed.
    window.results->setText(QStringLiteral("Not Found"));
    EXPECT_FALSE(window.findNext());
    window.replace();
    window.btnReplaceAll->click();
    window.replaceAndFind();
    EXPECT_EQ(beepCount(), 0);
    EXPECT_EQ(window.results->text(), QString());
    EXPECT_EQ(window.txtToFind->count(), 0);
    EXPECT_EQ(window.txtToReplace->count(), 0);
}

TEST_F(FindWindowTest, FindTextsAreLiteralAndIgnoreCaseIsHonoured)
{
    editor->setText(QStringLiteral("axb a.b x (x) Main main"));
    // Read as a pattern, "a.b" would already match "axb" at 0 and "(x)" the x at 1. The expected
    // starts 4 and 10 hold only for a literal search. "Main" and "main" differ by case alone and
    // lie at 14 and 19, so the last three rows tell whether the option is obeyed.
    const struct {
        const char *findText;
        bool ignore;
        int selStart;
    } cases[] = {{"a.b", true, 4}, {"(x)", true, 10}, {"Main", false, 14}, {"main", false, 19},
                 {"MAIN", true, 14}};
    for (const auto &c : cases) {
        field().changeSelection(0, 0, false);
        FindWindow &window = find(QLatin1String(c.findText));
        window.ignoreCase->setChecked(c.ignore);
        window.wrapAround->setChecked(false);
        EXPECT_TRUE(window.findNext()) << c.findText;
        EXPECT_EQ(selection(), std::make_pair(c.selStart, int(strlen(c.findText)))) << c.findText;
    }
    // Caret 15 is just past the M of the single "Main". Wrapping is still off from the last row,
    // so with case respected nothing is left to find, while ignoring case would have hit "main" at
    // 19.
    field().changeSelection(15, 0, false);
    FindWindow &window = find(QStringLiteral("Main"));
    window.ignoreCase->setChecked(false);
    EXPECT_FALSE(window.findNext());
}

TEST_F(FindWindowTest, HistoriesIgnoreCaseKeepEachTextOnceOldestFirst)
{
    editor->setText(QStringLiteral("abc xyz ABC"));
    for (const char *t : {"abc", "ABC", "xyz", "abc"})
        find(QLatin1String(t)).findNext();
    FindWindow &window = *FindWindow::shared();
    // "ABC" counts as the same text as "abc" and adds no row, and the first spelling stays.
    // Searching "abc" again at the end does not move it behind "xyz" either.
    EXPECT_EQ(rows(window.txtToFind), QStringList({QStringLiteral("abc"), QStringLiteral("xyz")}));
    EXPECT_EQ(window.txtToFind->currentText(), QStringLiteral("abc"));
    // Replacement texts enter even when nothing is selected, an empty one too.
    field().changeSelection(0, 0, false);
    for (const char *t : {"", "New", "new"}) {
        window.txtToReplace->setEditText(QLatin1String(t));
        window.replace();
    }
    EXPECT_EQ(text(), QStringLiteral("abc xyz ABC"));
    // "new" matches the filed "New" apart from case, so three replacements leave two rows.
    EXPECT_EQ(rows(window.txtToReplace), QStringList({QString(), QStringLiteral("New")}));
}

TEST_F(FindWindowTest, ReplaceReplacesAnySelectionAsOneUndoStep)
{
    editor->setText(QStringLiteral("one two three"));
    FindWindow &window = find(QStringLiteral("two"));
    window.txtToReplace->setEditText(QStringLiteral("2"));
    // The selection is "one" while the find text is "two": Replace does not compare them and
    // overwrites whatever is selected. The caret then stands behind the inserted "2", at 1.
    field().changeSelection(0, 3, false);
    window.replace();
    EXPECT_EQ(text(), QStringLiteral("2 two three"));
    EXPECT_EQ(selection(), std::make_pair(1, 0));

    window.txtToReplace->setEditText(QString());
    // Position 6 with length 4 covers "thre", so an empty replacement leaves the final "e". One
    // Undo brings back this deletion and leaves the earlier replacement in place.
    field().changeSelection(6, 4, false);
    window.replace();
    EXPECT_EQ(text(), QStringLiteral("2 two e"));
    field().Undo();
    EXPECT_EQ(text(), QStringLiteral("2 two three"));
    EXPECT_EQ(window.results->text(), QString());
}

TEST_F(FindWindowTest, ReplaceAndFindStartsAfterTheInsertedText)
{
    editor->setText(QStringLiteral("cat cat cat"));
    FindWindow &window = find(QStringLiteral("cat"));
    // The replacement contains the find text on purpose. Replacing characters 0 to 3 puts "cat
    // cat" there, which ends at 7, so the next match is at 8. A search that started at or inside
    // the inserted text would stop at 0 or 4.
    window.txtToReplace->setEditText(QStringLiteral("cat cat"));
    window.wrapAround->setChecked(false);
    field().changeSelection(0, 3, false);
    window.replaceAndFind();
    EXPECT_EQ(text(), QStringLiteral("cat cat cat cat"));
    EXPECT_EQ(selection(), std::make_pair(8, 3));
    // Nothing selected: nothing replaced, the search starts at the caret.
    field().changeSelection(1, 0, false);
    window.replaceAndFind();
    EXPECT_EQ(text(), QStringLiteral("cat cat cat cat"));
    EXPECT_EQ(selection(), std::make_pair(4, 3));
}

TEST_F(FindWindowTest, ReplaceAllCountsBeepsOnceAndUndoesInOneStep)
{
    // Three matches of "a" become "aaaaaa" and count as 3, so inserted text is not searched again.
    // The second row starts at the end of the text with wrap off and still replaces everything,
    // which shows that neither caret nor wrap limits the run. The caret ends behind the last
    // replacement, as in "x [&] y" where 2 + 3 gives 5. Without a match it stays where it was.
    const struct {
        const char *before, *findText, *replacement;
        int caret;
        const char *after, *label;
        std::pair<int, int> selection;
    } cases[] = {
        {"aaa", "a", "aa", 0, "aaaaaa", "3 Replaced", {6, 0}},
        {"aaa", "a", "aa", 3, "aaaaaa", "3 Replaced", {6, 0}},
        {"x Ab y", "ab", "[&]", 5, "x [&] y", "1 Replaced", {5, 0}},
        {"a.b a+b a.b", "a.b", "", 0, " a+b ", "2 Replaced", {5, 0}},
        {"abc", "z", "y", 1, "abc", "Not Found", {1, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before + std::string(" / ") + c.findText);
        editor->setText(QLatin1String(c.before));
        field().changeSelection(c.caret, 0, false);
        FindWindow &window = find(QLatin1String(c.findText));
        window.txtToReplace->setEditText(QLatin1String(c.replacement));
        // Ties the option to the caret to cover both settings without another column: carets 0 are
        // run with wrap on, carets 1, 3 and 5 with it off.
        window.wrapAround->setChecked(c.caret % 2 == 0);
        beepCount() = 0;
        window.btnReplaceAll->click();
        EXPECT_EQ(text(), QLatin1String(c.after));
        EXPECT_EQ(window.results->text(), QLatin1String(c.label));
        // One beep per run, whether three matches were replaced or none was found.
        EXPECT_EQ(beepCount(), 1);
        EXPECT_EQ(selection(), c.selection);
        // The row without a match changes nothing, so it has no step to take back. In the others a
        // single Undo must restore the whole text and leave no further step, which shows that the
        // replacements form one group.
        if (text() != QLatin1String(c.before)) {
            field().Undo();
            EXPECT_EQ(text(), QLatin1String(c.before));
            EXPECT_FALSE(field().CanUndo());
        }
    }
}

TEST_F(FindWindowTest, ReplaceAllWithAnEmptyFindTextBeepsAndStillRecordsBothTexts)
{
    editor->setText(QStringLiteral("abc"));
    FindWindow &window = find(QString());
    window.txtToReplace->setEditText(QStringLiteral("q"));
    window.btnReplaceAll->click();
    EXPECT_EQ(beepCount(), 1);
    EXPECT_EQ(window.results->text(), QString());
    // Unlike Next, which keeps an empty find text out of the history, Replace All files it as a
    // row.
    EXPECT_EQ(rows(window.txtToFind), QStringList({QString()}));
    EXPECT_EQ(rows(window.txtToReplace), QStringList({QStringLiteral("q")}));
}

TEST_F(FindWindowTest, ReplaceAllsAreUndoGroupsOfTheirOwnAndRaiseOneChangeEach)
{
    editor->setText(QStringLiteral("a a a"));
    QStringList log;
    auto *events = field().events();
    // Both handlers write to one log, so the comparison below checks the order of the signals as
    // well as their number.
    QObject::connect(events, &CodeEditFieldEvents::TextChanged, [&] { log << "TextChanged"; });
    QObject::connect(events, &CodeEditFieldEvents::SelChanged, [&](int l, int c, int n) {
        log << QStringLiteral("SelChanged %1 %2 %3").arg(l).arg(c).arg(n);
    });
    FindWindow &window = find(QStringLiteral("a"));
    window.txtToReplace->setEditText(QStringLiteral("b"));
    window.btnReplaceAll->click();
    EXPECT_EQ(log, QStringList({QStringLiteral("TextChanged"), QStringLiteral("SelChanged 1 5 0")}));
    window.txtToFind->setEditText(QStringLiteral("b"));
    // A line break in the replacement turns one line into four, so taking it back has to restore
    // the line structure as well as the characters.
    window.txtToReplace->setEditText(QStringLiteral("c\nd"));
    window.btnReplaceAll->click();
    EXPECT_EQ(text(), QStringLiteral("c\nd c\nd c\nd"));
    // Typed text after a Replace All is a step of its own.
    field().changeSelection(field().TextLength(), 0, false);
    field().Event_KeyDown(QStringLiteral("z"));
    // The three undos peel off the typed "z", then the second Replace All, then the first. If
    // neighbouring groups were merged, one of the texts in between would be skipped.
    field().Undo();
    EXPECT_EQ(text(), QStringLiteral("c\nd c\nd c\nd"));
    field().Undo();
    EXPECT_EQ(text(), QStringLiteral("b b b"));
    field().Undo();
    EXPECT_EQ(text(), QStringLiteral("a a a"));
}

TEST_F(FindWindowTest, TheViewFollowsTheCaretOnceAReplaceAllOrItsUndoEnds)
{
    // Matches far below the first screen: the last one must be on screen afterwards, and
    // after the Undo the caret (back at the top) too.
    QString program;
    for (int i = 0; i < 300; ++i)
        program += i == 150 || i == 280 ? QStringLiteral("goto far\n") : QStringLiteral("x\n");
    editor->setText(program);
    field().changeSelection(0, 0, false);
    field().setScrollPosition(0);
    FindWindow &window = find(QStringLiteral("far"));
    window.txtToReplace->setEditText(QStringLiteral("near"));
    window.btnReplaceAll->click();
    // Whole lines that fit on the screen. A match counts as visible when its line lies from
    // ScrollPosition up to, but not including, ScrollPosition + rows.
    const int rows = field().height() / field().TextHeight();
    ASSERT_GE(rows, 2);
    // CaretLine counts from 0 like the loop index above, whereas the line in SelChanged counts
    // from 1.
    EXPECT_EQ(field().CaretLine(), 280);
    EXPECT_LE(field().ScrollPosition(), 280);
    EXPECT_GT(field().ScrollPosition() + rows, 280);
    field().Undo();
    EXPECT_EQ(text(), program);
    EXPECT_EQ(field().CaretLine(), 0);
    EXPECT_EQ(field().ScrollPosition(), 0);
}

TEST_F(FindWindowTest, ReplaceAllOnAReadOnlyTargetEnds)
{
    editor->setText(QStringLiteral("x a a"));
    field().setReadOnly(true);
    FindWindow &window = find(QStringLiteral("a"));
    window.txtToReplace->setEditText(QStringLiteral("b"));
    window.btnReplaceAll->click();
    EXPECT_EQ(text(), QStringLiteral("x a a"));
    // The run stops at the first match: the "a" at 2 is left selected and the one at 4 is not
    // reached. The label stays empty, with neither a count nor "Not Found".
    EXPECT_EQ(selection(), std::make_pair(2, 1));
    EXPECT_EQ(beepCount(), 1);
    EXPECT_EQ(window.results->text(), QString());
}

TEST_F(FindWindowTest, WindowIsFixedWithItsControlsAndItsOwnEditMenu)
{
    FindWindow &window = *FindWindow::shared();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.findChild<QWidget *>(QStringLiteral("content"))->size(), QSize(547, 206));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Find"));
    // Qt reads a single ampersand in a button text as the shortcut mark, so a visible one has to
    // be doubled.
    EXPECT_EQ(window.btnReplaceAndFind->text(), QStringLiteral("Replace && Find"));
    EXPECT_EQ(window.btnNext->toolTip(), QStringLiteral("find next occurrence of the find text"));
    EXPECT_EQ(window.txtToFind->geometry(), QRect(123, 15, 384, 20));
    EXPECT_EQ(window.results->geometry(), QRect(284, 110, 223, 20));
    EXPECT_TRUE(window.btnNext->isDefault());
    // An autoDefault button takes over the Enter key when it has the focus. Switching that off on
    // these three keeps Enter with Next.
    for (QPushButton *b : {window.btnReplaceAll, window.btnReplace, window.btnReplaceAndFind})
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
    // An editable combo box completes typed text and inserts rows on Enter by default. Completion
    // could change the find text while it is typed, and automatic rows would get round the
    // window's own history rules.
    for (QComboBox *box : {window.txtToFind, window.txtToReplace}) {
        EXPECT_EQ(box->completer(), nullptr);
        EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
    }
    EXPECT_TRUE(window.ignoreCase->isChecked());
    EXPECT_TRUE(window.wrapAround->isChecked());
    EXPECT_TRUE(theApp().formFindIsOpen);

    const auto menus = window.menuBar->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Edit"));
    QStringList items;
    for (QAction *a : menus[0]->menu()->actions())
        items << a->text() + QLatin1Char(' ') + a->shortcut().toString();
    EXPECT_EQ(items, QStringList({QStringLiteral("Cu&t Ctrl+X"), QStringLiteral("&Copy Ctrl+C"),
                                  QStringLiteral("&Paste Ctrl+V")}));
    // The commands act on the window's focused text field.
    QApplication::setActiveWindow(&window);
    window.txtToFind->setFocus();
    window.txtToFind->setEditText(QStringLiteral("cut me"));
    window.txtToFind->lineEdit()->selectAll();
    Replace_Menubar::shared().EditCut->trigger();
    EXPECT_EQ(window.txtToFind->currentText(), QString());
    // After the cut the text is left only on the clipboard, so getting "cut me" back proves both
    // commands.
    Replace_Menubar::shared().EditPaste->trigger();
    EXPECT_EQ(window.txtToFind->currentText(), QStringLiteral("cut me"));
}

TEST_F(FindWindowTest, HidingKeepsEverythingAndTheLastEditorWindowEndsIt)
{
    editor->setText(QStringLiteral("red green red"));
    FindWindow::showFind();
    QPointer<FindWindow> window = FindWindow::shared();
    window->txtToFind->setEditText(QStringLiteral("red"));
    window->txtToReplace->setEditText(QStringLiteral("blue"));
    window->wrapAround->setChecked(false);
    window->findNext();
    // Replaces the "red" that findNext just selected at 0, which makes the text "blue green red"
    // for the searches further down.
    window->replace();
    window->txtToFind->setEditText(QStringLiteral("zzz"));
    // Fails on purpose, so that the history gets a second row and the label holds "Not Found"
    // before the window is hidden.
    window->findNext();

    // Esc and the close button hide it.
    window->reject();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isHidden());
    window->show();
    // close() returns false because the window turns the request down and hides itself, so the
    // object and its contents live on.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(theApp().formFindIsOpen);

    // Find Next from the menu works on the hidden window with its texts and options.
    window->txtToFind->setEditText(QStringLiteral("red"));
    field().changeSelection(0, 0, false);
    EXPECT_TRUE(FindWindow::shared()->findNext());
    // In "blue green red" the remaining match starts at 11, behind "blue " with 5 characters and
    // "green " with 6.
    EXPECT_EQ(selection(), std::make_pair(11, 3));
    EXPECT_TRUE(window->isHidden());

    FindWindow::showFind();
    EXPECT_EQ(FindWindow::shared(), window.data());
    EXPECT_TRUE(window->isVisible());
    // The repeated search for "red" added no row and did not change the order.
    EXPECT_EQ(rows(window->txtToFind), QStringList({QStringLiteral("red"), QStringLiteral("zzz")}));
    EXPECT_EQ(rows(window->txtToReplace), QStringList({QStringLiteral("blue")}));
    EXPECT_FALSE(window->wrapAround->isChecked());
    EXPECT_EQ(window->results->text(), QString());

    FindWindow::closeForLastEditor();
    EXPECT_FALSE(theApp().formFindIsOpen);
    // existing() looks without creating. Calling shared() here would open a new window and defeat
    // the check.
    EXPECT_EQ(FindWindow::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window is given up at once but destroyed later: existing() is already null before the
    // deferred deletion is delivered, and the pointer clears only afterwards.
    EXPECT_FALSE(window);

    // A new one starts empty; Find Next on no window opens one and beeps.
    beepCount() = 0;
    EXPECT_FALSE(FindWindow::shared()->findNext());
    // The beep comes from the empty find text of the new window, since the editor field is still
    // there as a target.
    EXPECT_EQ(beepCount(), 1);
    EXPECT_TRUE(FindWindow::shared()->isVisible());
    EXPECT_EQ(FindWindow::shared()->txtToFind->count(), 0);
    EXPECT_EQ(FindWindow::shared()->txtToFind->currentText(), QString());
    EXPECT_TRUE(theApp().formFindIsOpen);
}

TEST_F(FindWindowTest, QuittingClosesTheWindowForGood)
{
    QPointer<FindWindow> window = FindWindow::shared();
    // Takes the same course as closing for the last editor: the flag and the shared pointer are
    // dropped immediately, and the object goes with the deferred deletion.
    FindWindow::closeForQuit();
    EXPECT_FALSE(theApp().formFindIsOpen);
    EXPECT_EQ(FindWindow::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}
