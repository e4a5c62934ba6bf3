/*
 * Undoes and redoes edits by moving actions between two stacks, with the top action's id choosing
 * the step. While an action runs, the undoing flag makes Push ignore the edits it causes. The
 * clean marker is a stack depth, so stepping back to that depth makes the text count as saved
 * again.
 */
#include "text/UndoManager.h"

bool UndoManager::IsDirty() const
{
    return static_cast<int>(UndoStack.size()) != cleanMarker;
}

// Saved at depth 5 and undone to 3, two pushes would reach depth 5 with other text, so the marker
// is dropped before the stack grows.
void UndoManager::Push(std::unique_ptr<UndoableAction> action)
{
    if (undoing || !mEnabled || !action)
        return;
    // The saved state lay in the redo history that this push discards: no step reaches it
    // again until the next save.
    if (cleanMarker > static_cast<int>(UndoStack.size()))
        cleanMarker = Unreachable;
    addActionToUndoStack(std::move(action));
    RedoStack.clear();
    refreshMenus();
}

void UndoManager::Undo()
{
    if (CanUndo())
        Undo(UndoStack.back()->EventID());
}

void UndoManager::Redo()
{
    if (CanRedo())
        Redo(RedoStack.back()->EventID());
}

void UndoManager::Undo(int eventID)
{
    if (!CanUndo())
        return;
    step(eventID, true);
}

void UndoManager::Redo(int eventID)
{
    if (!CanRedo())
        return;
    step(eventID, false);
}

// The source stack must not be empty; the callers check that. An id that differs from the top
// action's moves nothing.
void UndoManager::step(int eventID, bool undo)
{
    auto &from = undo ? UndoStack : RedoStack;
    bool again = true;
    while (again) {
        undoing = true;
        // The destructor lowers the flag even when an action throws, so later pushes are not
        // ignored.
        struct Clear {
            bool &flag;
            ~Clear() { flag = false; }
        } clear{undoing};
        bool taken = false;
        if (from.back()->EventID() == eventID) {
            std::unique_ptr<UndoableAction> action = std::move(from.back());
            from.pop_back();
            UndoableAction *raw = action.get();
            // On the other stack before it runs.
            if (undo) {
                addActionToRedoStack(std::move(action));
                raw->Undo();
            } else {
                addActionToUndoStack(std::move(action));
                raw->Redo();
            }
            taken = true;
        }
        undoing = false;
        // With ids 4, 7, 7 and step 7, two passes move an action and the third meets 4 and stops.
        again = taken && eventID != 0 && (undo ? CanUndo() : CanRedo());
    }
    refreshMenus();
}

void UndoManager::Reset()
{
    UndoStack.clear();
    RedoStack.clear();
    cleanMarker = 0;
    undoing = false;
    refreshMenus();
}

void UndoManager::ResetDirtyFlag()
{
    cleanMarker = static_cast<int>(UndoStack.size());
}

void UndoManager::addActionToRedoStack(std::unique_ptr<UndoableAction> action)
{
    RedoStack.push_back(std::move(action));
}

void UndoManager::addActionToUndoStack(std::unique_ptr<UndoableAction> action)
{
    UndoStack.push_back(std::move(action));
}

void UndoManager::refreshMenus()
{
    if (mMenuRefresh)
        mMenuRefresh();
}
