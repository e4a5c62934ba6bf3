/*
 * Exercises cut, copy, paste, delete and select all on the edit field through the context menu,
 * the shortcuts and the actions themselves. All three routes lead to one shared set of actions,
 * whose enabled state follows the focused field, its selection and the clipboard. The tests load a
 * text, select part of it, run a command and then read the field, the clipboard and the action
 * states. The clipboard and the actions outlive a single test, so the fixture sets the clipboard
 * and the focus anew each time.
 */
#include "KeyFieldFixture.h"

#include "editfield/EditActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>

using namespace editfieldtest;

namespace
{

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class ClipboardTest : public KeyTest
{
protected:
    ClipboardTest()
    {
        // Qt matches a shortcut through the widgets its action was added to, so the key presses
        // below need the actions on the window.
        window.addActions(actions.all());
        QApplication::setActiveWindow(&window);
        field->setFocus();
        // Text on the clipboard means that Paste starts out enabled.
        QGuiApplication::clipboard()->setText(s("clip"));
    }
    // Lists the enabled actions in menu order, with the 8 characters of "mnuEdit_" cut off:
    // "mnuEdit_Paste" becomes "Paste".
    QStringList enabled() const
    {
        QStringList names;
        for (QAction *a : actions.all())
            if (a->isEnabled())
                names << a->objectName().mid(8);
        return names;
    }
    EditActions &actions = EditActions::shared();
};

TEST_F(ClipboardTest, TheContextMenuHoldsTheSharedEditActions)
{
    load(s("abc"));
    QMenu empty;
    EXPECT_TRUE(field->ConstructContextualMenu(&empty, 1, 1));
    QStringList names;
    // Separators are written as "-" so that their position is compared too.
    for (QAction *a : empty.actions())
        names << (a->isSeparator() ? s("-") : a->objectName());
    EXPECT_EQ(names, (QStringList{s("mnuEdit_Cut"), s("mnuEdit_Copy"), s("mnuEdit_Paste"),
                                  s("mnuEdit_Delete"), s("-"), s("mnuEdit_SelectAll")}));
    QMenu base;
    base.addAction(s("Mine"));
    field->ConstructContextualMenu(&base, 1, 1);
    // A menu that already has entries gets a separator first: 1 own entry, 1 separator and the 6
    // edit entries make 8.
    EXPECT_TRUE(base.actions().at(1)->isSeparator());
    EXPECT_EQ(base.actions().size(), 8);
    // A handler that takes the menu leaves it alone.
    field->events()->ConstructContextualMenu = [](CodeEditField &, QMenu *, int, int) { return true; };
    QMenu taken;
    EXPECT_TRUE(field->ConstructContextualMenu(&taken, 1, 1));
    EXPECT_TRUE(taken.actions().isEmpty());
}

TEST_F(ClipboardTest, EnablingFollowsTheSelectionAndTheClipboard)
{
    load(s("abc"));
    EXPECT_EQ(enabled(), (QStringList{s("Paste"), s("SelectAll")}));
    field->changeSelection(0, 2, false);
    EXPECT_EQ(enabled(), (QStringList{s("Cut"), s("Copy"), s("Paste"), s("Delete"), s("SelectAll")}));
    // Emptying the clipboard must reach Paste by itself; nothing in the field changes here.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(actions.mnuEdit_Paste->isEnabled());
    // Select All keeps its state on an empty text.
    load(QString());
    EXPECT_TRUE(actions.mnuEdit_SelectAll->isEnabled());
    // Losing the focus to another kind of control leaves nothing enabled, and the field stays
    // the current one.
    QLineEdit other(&window);
    other.show();
    // The event is sent to the field directly, so the check does not depend on the window system
    // moving the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
    EXPECT_TRUE(enabled().isEmpty());
    EXPECT_EQ(CodeEditField::CurrentFocusedField(), field);
}

TEST_F(ClipboardTest, ShortcutsRunTheCommandsAsOneUndoStepEach)
{
    load(s("one two"));
    field->changeSelection(0, 3, false);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s("one"));
    field->changeSelection(4, 3, false);
    // Mixes CRLF and a lone CR to show that pasting does not convert line ends.
    QGuiApplication::clipboard()->setText(s("a\r\nb\rc"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), s("one a\r\nb\rc")) << "pasted line ends stay as they are";
    field->changeSelection(0, 4, false);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s("one "));
    EXPECT_EQ(field->Text(), s("a\r\nb\rc"));
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->SelLength(), field->TextLength());
    // The first Undo brings back the cut "one " and the second takes back the paste. Copy and
    // Select All came in between but added no steps.
    field->Undo();
    EXPECT_EQ(field->Text(), s("one a\r\nb\rc"));
    field->Undo();
    EXPECT_EQ(field->Text(), s("one two"));
    // No selection: Copy is off, so its shortcut does nothing and the clipboard stays.
    field->setSelStart(0);
    key(Qt::Key_C, Qt::ControlModifier);
    // "one " is still there from the cut, as Undo does not touch the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s("one "));
}

TEST_F(ClipboardTest, ReadOnlyCutCopiesAndBeeps)
{
    load(s("abc"));
    field->setReadOnly(true);
    field->changeSelection(1, 2, false);
    // Cut and Delete stay enabled on a read-only field. Cut still copies "bc", then beeps once in
    // place of removing it.
    EXPECT_TRUE(actions.mnuEdit_Cut->isEnabled());
    EXPECT_TRUE(actions.mnuEdit_Delete->isEnabled());
    actions.mnuEdit_Cut->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), s("bc"));
    EXPECT_EQ(field->Text(), s("abc"));
    EXPECT_EQ(beeps(), 1);
}

TEST_F(ClipboardTest, FocusEndsTheTypingGroupButAPopupDoesNot)
{
    load(QString());
    type(s("ab"));
    // A popup takes the focus only for a moment, so "c" joins "ab" in one undo step. The mouse
    // focus change after it ends the group and "d" starts a second one.
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(field, &popupOut);
    type(s("c"));
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(field, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(field, &in);
    type(s("d"));
    EXPECT_EQ(undoSteps(), 2);
    // Gaining the focus with a selection shows no blinking caret.
    load(s("abc"));
    field->changeSelection(0, 2, false);
    // Reuses the same two events to leave the field and come back while "ab" is selected.
    QCoreApplication::sendEvent(field, &out);
    QCoreApplication::sendEvent(field, &in);
    EXPECT_FALSE(field->blinking());
}

} // namespace
