#pragma once
// What undo actions need of the edit control: its own public text operations, which record
// their own actions (ignored while a step runs) and keep the line table in step.

#include "text/WeakTarget.h"

#include <QString>

class UndoTarget : public WeakTarget
{
public:
    virtual void Insert(int offset, const QString &text) = 0;
    virtual void Remove(int offset, int length, bool moveCaret) = 0;
    // An eventID below 0 stands for the control's current event id.
    virtual void Replace(int offset, int length, const QString &text, int eventID) = 0;
    // Places the caret with an empty selection.
    virtual void setSelStart(int offset) = 0;
    virtual int CaretPos() const = 0;
    virtual int TextLength() const = 0;

protected:
    ~UndoTarget() = default;
};
