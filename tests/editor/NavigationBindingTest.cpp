// The editor window's label strip, Find submenu and code-explorer double-click, driven through
// the real window.

#include "EditorFixture.h"
#include "editfield/CodeEditField.h"
#include "navigation/EditFieldControls.h"
#include "programming/KovrinEditorHost.h"
#include "navigation/FindWindow.h"
#include "navigation/Search.h"
#include "navigation/TreeNode.h"
#include "navigation/TreeView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>

namespace
{

// Drives one editor window as a user would and checks what its parts then show. SetUp opens that
// window and keeps its edit field in field; the tests set text there, act through runMenuAction or
// emitted signals, and read back the selection and the text. The find window and the search state
// outlive a single editor window, so SetUp resets the search and TearDown closes the find window
// before the fixture goes down. Deletions posted by closing windows are run by dropDeferred, as
// the tests run no event loop of their own.
class NavigationBindingTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        Search::Reset();
        window = newWindow();
        field = window->TestField();
    }
    void TearDown() override
    {
        FindWindow::closeForQuit();
        dropDeferred();
        EditorFixture::TearDown();
    }

    // The edit control takes the focus: it becomes the find window's target.
    void focusField()
    {
        // Sending the event directly works without the window system giving the field the real
        // focus.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(field, &in);
    }
    static void dropDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // With nothing selected the length is 0 and the result is an empty string.
    QString selected() const { return field->Text().mid(field->SelStart(), field->SelLength()); }

    KOVRINEditor *window = nullptr;
    CodeEditField *field = nullptr;
};

TEST_F(NavigationBindingTest, TheStripShowsTheSelectionAndTheFirstLabel)
{
    field->setText(QStringLiteral("main:\n  high b.1\n  goto main\n"));
    ASSERT_NE(window->fieldInfo(), nullptr);
    EXPECT_EQ(window->fieldInfo()->CalledByForm(), window);
    field->setSelStart(field->CharPosAtLineNum(1) + 2);
    field->setSelLength(4);
    // The second line starts at offset 6, so the selection runs from 8 to 12, the word "high". The
    // strip counts lines from one and columns from zero, which gives "2:2"; the length in brackets
    // is left out when nothing is selected.
    EXPECT_EQ(window->fieldInfo()->TextSelectionInfo(), "2:2 (4)");
    EXPECT_EQ(window->LastLine(), 2);
    field->setSelStart(0);
    EXPECT_EQ(window->fieldInfo()->TextSelectionInfo(), "1:0");

    EXPECT_EQ(window->fieldInfo()->Text(), "Use Check Syntax to create label list");
    EXPECT_FALSE(window->fieldInfo()->GetSymbols());
    // The map sorts by key, so the entry at 1 comes before the one at 3 although it is listed
    // second, and "main:" is the first label.
    window->setLabelDict(std::make_shared<std::map<int, QString>>(
        std::map<int, QString>{{3, QStringLiteral("loop:")}, {1, QStringLiteral("main:")}}));
    EXPECT_TRUE(window->hasLabelDict);
    EXPECT_EQ(window->fieldInfo()->Text(), "main:");
    EXPECT_EQ(window->fieldInfo()->GetSymbols(), window->labelDict());

    // The compile road's list is the window's one list.
    const LabelDict compiled = std::make_shared<std::map<int, QString>>(
        std::map<int, QString>{{7, QStringLiteral("start:")}});
    window->chipHost().setLabelDict(compiled);
    // Comparing the shared pointers proves that both sides hold the same map, not two equal
    // copies.
    EXPECT_EQ(window->labelDict(), compiled);
    EXPECT_EQ(window->chipHost().labelDict(), compiled);
    EXPECT_EQ(window->fieldInfo()->Text(), "start:");
}

TEST_F(NavigationBindingTest, TheFindSubmenuDrivesTheOneFindWindow)
{
    field->setText(QStringLiteral("pause 1\npause 2\n"));
    focusField();
    EXPECT_EQ(FindWindow::existing(), nullptr);
    ASSERT_TRUE(window->runMenuAction(QStringLiteral("mnuFind_Find")));
    FindWindow *find = FindWindow::existing();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    EXPECT_TRUE(app->formFindIsOpen);

    find->txtToFind->setEditText(QStringLiteral("PAUSE"));
    find->txtToReplace->setEditText(QStringLiteral("wait"));
    find->hide();
    // Find Next while the window is hidden searches and leaves it hidden.
    window->runMenuAction(QStringLiteral("mnuFind_FindNext"));
    EXPECT_EQ(selected(), "pause");
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_FALSE(find->isVisible());
    // Replaces the selected "pause" of the first line and moves on to the second, which the plain
    // Replace below then changes.
    window->runMenuAction(QStringLiteral("mnuFind_ReplaceFindNext"));
    EXPECT_EQ(field->Text(), "wait 1\npause 2\n");
    EXPECT_EQ(selected(), "pause");
    window->runMenuAction(QStringLiteral("mnuFind_Replace"));
    EXPECT_EQ(field->Text(), "wait 1\nwait 2\n");
    EXPECT_EQ(FindWindow::existing(), find) << "the same window throughout";

    window->runMenuAction(QStringLiteral("mnuFind_Find"));
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(find->txtToFind->currentText(), "PAUSE") << "showing again keeps the texts";
}

TEST_F(NavigationBindingTest, TheLastEditorWindowTakesTheFindWindowWithIt)
{
    window->runMenuAction(QStringLiteral("mnuFind_Find"));
    FindWindow::existing()->txtToFind->setEditText(QStringLiteral("abc"));
    KOVRINEditor *second = newWindow();
    second->close();
    dropDeferred();
    ASSERT_NE(FindWindow::existing(), nullptr) << "another editor window is still open";
    window->close();
    dropDeferred();
    EXPECT_EQ(FindWindow::existing(), nullptr);
    EXPECT_FALSE(app->formFindIsOpen);
    window = newWindow();
    window->runMenuAction(QStringLiteral("mnuFind_Find"));
    // The find window is a new one with an empty text, so "abc" went away with the old one.
    EXPECT_EQ(FindWindow::existing()->txtToFind->currentText(), "");
}

TEST_F(NavigationBindingTest, AnExplorerDoubleClickSearchesForTheNodesName)
{
    field->setText(QStringLiteral("symbol LED = 5\nmain:\n  high LED\n  b1 = counter\n  goto main\n"));
    TreeView *explorer = window->CodeExplorer();
    explorer->clear(false);
    TreeNode *label = explorer->addNode(QStringLiteral("Labels/main"), QStringLiteral("/"));
    label->setTag(2);
    TreeNode *constant = explorer->addNode(QStringLiteral("Constants/LED = 5"), QStringLiteral("/"));
    TreeNode *grouped = explorer->addNode(QStringLiteral("Variables/w0/b1"), QStringLiteral("/"));
    TreeNode *variable =
        explorer->addNode(QStringLiteral("Variables/counter (b0)"), QStringLiteral("/"));
    explorer->display();

    struct Case {
        TreeNode *node;
        int selStart;
        const char *found;
    };
    // Offsets into the text above: the first line is 15 characters long with LED at 7, "main:"
    // starts at 15, "b1" at 34 and "counter" at 39. The label stands last because the null check
    // after the loop expects its word still selected.
    const Case cases[] = {
        {constant, 7, "LED"},       // cut before the blank
        {variable, 39, "counter"},  // "counter (b0)"
        {grouped, 34, "b1"},        // the node's own name below its group
        {label, 15, "main"},        // a label: its name
    };
    for (const Case &c : cases) {
        // Each case begins at the top with no earlier hit, so the expected offset is that of the
        // first match: "main" is found at 15, not in the goto line.
        field->setSelStart(0);
        Search::SetNotFound();
        emit explorer->LeafDoubleClicked(c.node);
        EXPECT_EQ(field->SelStart(), c.selStart) << c.found;
        EXPECT_EQ(selected(), c.found);
    }
    emit explorer->LeafDoubleClicked(nullptr);
    EXPECT_EQ(selected(), "main") << "no node: nothing moves";
}

} // namespace
