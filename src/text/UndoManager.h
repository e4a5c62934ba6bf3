#pragma once
// The edit control's undo and redo stacks. Consecutive actions with one non-zero event id form
// one step; an action with id 0 is a step of its own. Whether the text differs from the saved
// file is read against a clean marker: the undo position at the last save or reset.

#include "text/UndoableAction.h"

#include <functional>
#include <memory>
#include <vector>

class UndoManager
{
public:
    UndoManager() = default;
    UndoManager(const UndoManager &) = delete;
    UndoManager &operator=(const UndoManager &) = delete;

    bool CanUndo() const { return mEnabled && !UndoStack.empty(); }
    bool CanRedo() const { return mEnabled && !RedoStack.empty(); }
    bool Enabled() const { return mEnabled; }
    // Disabling freezes the stacks as they are; enabling makes them reachable again.
    void setEnabled(bool value) { mEnabled = value; }

    bool IsDirty() const;
    bool IsUndoing() const { return undoing; }
    // Ignored while a step runs, while disabled, and for null. Discards the redo history.
    void Push(std::unique_ptr<UndoableAction> action);
    void Redo();
    void Redo(int eventID);
    void Reset();
    // The text now is the saved text.
    void ResetDirtyFlag();
    void Undo();
    void Undo(int eventID);

    // Makes the menus re-evaluate Undo and Redo; called after every push, reset and step.
    void setMenuRefresh(std::function<void()> refresh) { mMenuRefresh = std::move(refresh); }

    int undoCount() const { return static_cast<int>(UndoStack.size()); }
    int redoCount() const { return static_cast<int>(RedoStack.size()); }

protected:
    void addActionToRedoStack(std::unique_ptr<UndoableAction> action);
    void addActionToUndoStack(std::unique_ptr<UndoableAction> action);

private:
    enum { Unreachable = -1 };
    void refreshMenus();
    // Moves the actions of one step from the top of `from` onto `to`, running each; a loop,
    // so a step of any length needs no stack space of its own.
    void step(int eventID, bool undo);

    bool mEnabled = true;
    std::vector<std::unique_ptr<UndoableAction>> RedoStack;
    bool undoing = false;
    std::vector<std::unique_ptr<UndoableAction>> UndoStack;
    // The UndoStack size at which the text equals the saved file; Unreachable once the redo
    // entries that led back to it were discarded.
    int cleanMarker = 0;
    std::function<void()> mMenuRefresh;
};
