#pragma once
// The Edit menu's actions, one set for the whole program: every window's menu bar and every
// edit control's context menu show these same QActions. They act on the edit control that has
// the keyboard focus, and their enabled states follow it (its selection, its text, its undo
// history, the clipboard) as they change, not only when a menu opens: a disabled action also
// blocks its shortcut. With no edit control focused they are all disabled.

#include <QList>
#include <QObject>
#include <QPointer>

class CodeEditField;
class QAction;

class EditActions : public QObject
{
    Q_OBJECT

public:
    // Made on first use, owned by the application object.
    static EditActions &shared();

    QAction *const mnuEdit_Undo;
    QAction *const mnuEdit_Redo;
    QAction *const mnuEdit_Cut;
    QAction *const mnuEdit_Copy;
    QAction *const mnuEdit_Paste;
    QAction *const mnuEdit_Delete;
    QAction *const mnuEdit_SelectAll;

    // In Edit menu order, Undo first.
    QList<QAction *> all() const;

    // The control the actions now act on; null when no edit control has the focus.
    CodeEditField *target() const { return mTarget; }
    // The control got the focus: the actions follow it from now on.
    void setTarget(CodeEditField *field);
    // The control lost the focus; nothing when another one already took over.
    void releaseTarget(CodeEditField *field);
    // Brings the enabled states in step with the target.
    void refresh();

private:
    explicit EditActions(QObject *parent);
    QAction *makeAction(const char *name, const QString &caption, const QKeySequence &shortcut);
    void disconnectTarget();

    QPointer<CodeEditField> mTarget;
    QList<QMetaObject::Connection> mTargetConnections;
};
