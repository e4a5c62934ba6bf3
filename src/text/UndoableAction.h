#pragma once
// One recorded change that can revert and re-apply itself through the edit control. The
// actions hold the control weakly: once it is gone they do nothing.

#include "text/UndoTarget.h"

#include <QString>

class UndoableAction
{
public:
    virtual ~UndoableAction() = default;
    int EventID() const { return EventDesc; }
    void setEventID(int value) { EventDesc = value; }
    virtual void Redo() = 0;
    virtual void Undo() = 0;

protected:
    // 0: a step of its own.
    int EventDesc = 0;
};

class UndoableDelete : public UndoableAction
{
public:
    UndoableDelete(UndoTarget *owner, int offset, const QString &text, int oldCaretPos,
                   int eventID);
    void Redo() override;
    void Undo() override;

private:
    int offset;
    int oldCaretPos;
    WeakRef<UndoTarget> Reference;
    QString text;
};

class UndoableReplace : public UndoableAction
{
public:
    UndoableReplace(UndoTarget *owner, int offset, const QString &originalText, const QString &text,
                    int oldCaretPos, int eventID);
    void Redo() override;
    void Undo() override;

private:
    int offset;
    int oldCaretPos;
    QString originalText;
    WeakRef<UndoTarget> Reference;
    QString text;
};
