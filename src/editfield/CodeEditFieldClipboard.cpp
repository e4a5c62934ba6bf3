// The control's share of the Edit menu: its commands, the enabling of the shared Edit actions,
// the context menu, the clipboard, and what gaining and losing the focus does.

#include "editfield/CodeEditField.h"

#include "editfield/EditActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

namespace
{

bool clipboardHasText()
{
    const auto *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

} // namespace

void CodeEditField::Copy()
{
    if (SelLength() != 0)
        QGuiApplication::clipboard()->setText(SelText());
}

void CodeEditField::Paste()
{
    if (!clipboardHasText())
        return;
    // As it comes: line ends, encoding and indentation stay as the clipboard has them.
    setSelText(QGuiApplication::clipboard()->text());
    InvalidateAllLines();
    Redraw(false);
}

bool CodeEditField::mnuEdit_Cut_Action()
{
    AcceptAutocompleteTab();
    Copy();
    setSelText(QString());
    Redraw(false);
    return true;
}

bool CodeEditField::mnuEdit_Copy_Action()
{
    AcceptAutocompleteTab();
    Copy();
    return true;
}

bool CodeEditField::mnuEdit_Paste_Action()
{
    AcceptAutocompleteTab();
    Paste();
    return true;
}

bool CodeEditField::mnuEdit_Delete_Action()
{
    AcceptAutocompleteTab();
    setSelText(QString());
    Redraw(false);
    return true;
}

bool CodeEditField::mnuEdit_SelectAll_Action()
{
    AcceptAutocompleteTab();
    SelectAll();
    Redraw(false);
    return true;
}

void CodeEditField::EnableMenuItems()
{
    EditActions &actions = EditActions::shared();
    // Read-only plays no part: Cut and Delete of a read-only selection beep in Replace.
    const bool selection = SelLength() > 0;
    actions.mnuEdit_Copy->setEnabled(selection);
    actions.mnuEdit_Delete->setEnabled(selection);
    actions.mnuEdit_Cut->setEnabled(selection);
    if (TextLength() > 0)
        actions.mnuEdit_SelectAll->setEnabled(true);
    actions.mnuEdit_Paste->setEnabled(clipboardHasText());
    actions.mnuEdit_Undo->setEnabled(CanUndo());
    actions.mnuEdit_Redo->setEnabled(CanRedo());
    emit events()->EnableMenuItems();
}

bool CodeEditField::ConstructContextualMenu(QMenu *base, int x, int y)
{
    if (events()->ConstructContextualMenu && events()->ConstructContextualMenu(*this, base, x, y))
        return true;
    const EditActions &actions = EditActions::shared();
    if (!base->actions().isEmpty())
        base->addSeparator();
    base->addAction(actions.mnuEdit_Cut);
    base->addAction(actions.mnuEdit_Copy);
    base->addAction(actions.mnuEdit_Paste);
    base->addAction(actions.mnuEdit_Delete);
    base->addSeparator();
    base->addAction(actions.mnuEdit_SelectAll);
    return true;
}

void CodeEditField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    if (ConstructContextualMenu(&menu, event->pos().x(), event->pos().y()) &&
        !menu.actions().isEmpty()) {
        EnableMenuItems();
        menu.exec(event->globalPos());
    }
    event->accept();
}

void CodeEditField::GotFocus()
{
    mHasFocus = true;
    emit events()->GotFocus();
    enableBlinker(SelLength() == 0);
    Redraw(false);
    mCurrentfocusedfield = this;
    EditActions::shared().setTarget(this);
}

void CodeEditField::LostFocus()
{
    // The next typing starts an undo step of its own.
    endUndoGroup();
    mHasFocus = false;
    emit events()->LostFocus();
    enableBlinker(false);
    Redraw(false);
    EditActions::shared().releaseTarget(this);
}
