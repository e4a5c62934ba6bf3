#pragma once
// Chooses the event ids that the edit control stamps on its undo actions, so a burst of typing
// (or of deleting) is one undo step. A new group opens when none is open, when the kind of key
// press changes, or when more than 180 ticks have passed since the group opened. Ids come from
// a counter, so two groups opened within one tick still differ; the opening tick is kept
// apart for the time rule.

#include <QtGlobal>

class UndoEventClock
{
public:
    enum class Edit { Typing, Deleting };

    // The id for a key press that types or deletes.
    int forKeyPress(Edit kind);
    // Opens a new group now (text dropped onto the control).
    int openGroup();
    // No group open (focus lost, selected text assigned).
    void clear() { mCurrent = 0; }
    int current() const { return mCurrent; }

private:
    int mCurrent = 0;
    int mLastId = 0;
    qint64 mOpenedAt = 0;
    Edit mLastKind = Edit::Typing;
};
