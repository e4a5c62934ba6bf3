/*
 * Routes the Edit menu's commands to whichever edit control is the current target and keeps the
 * actions' enabled states in step with it. setTarget swaps the target and its signal connections;
 * afterwards a selection, text or clipboard change leads to refresh, which lets the target set the
 * states, or disables the actions when there is no target or it is closed. A triggered action
 * reads the target at that moment, so a change of target needs no new command connections.
 */
#include "editfield/EditActions.h"

#include "editfield/CodeEditField.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>

EditActions &EditActions::shared()
{
    // The application object owns the instance and deletes it; the QPointer then reads null, where
    // a plain static pointer would dangle.
    static QPointer<EditActions> instance;
    if (!instance)
        instance = new EditActions(QCoreApplication::instance());
    return *instance;
}

// makeAction may run in the initialiser list: it needs only the QObject base, which is already
// built.
EditActions::EditActions(QObject *parent)
    : QObject(parent),
      mnuEdit_Undo(makeAction("mnuEdit_Undo", tr("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z))),
      mnuEdit_Redo(
          makeAction("mnuEdit_Redo", tr("Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))),
      mnuEdit_Cut(makeAction("mnuEdit_Cut", tr("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X))),
      mnuEdit_Copy(makeAction("mnuEdit_Copy", tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C))),
      mnuEdit_Paste(makeAction("mnuEdit_Paste", tr("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V))),
      // No shortcut: the Delete key is the control's own forward delete.
      mnuEdit_Delete(makeAction("mnuEdit_Delete", tr("Delete"), QKeySequence())),
      mnuEdit_SelectAll(
          makeAction("mnuEdit_SelectAll", tr("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A)))
{
    const auto on = [this](QAction *action, auto command) {
        connect(action, &QAction::triggered, this, [this, command] {
            if (mTarget)
                (mTarget->*command)();
        });
    };
    on(mnuEdit_Undo, &CodeEditField::Undo);
    on(mnuEdit_Redo, &CodeEditField::Redo);
    on(mnuEdit_Cut, &CodeEditField::mnuEdit_Cut_Action);
    on(mnuEdit_Copy, &CodeEditField::mnuEdit_Copy_Action);
    on(mnuEdit_Paste, &CodeEditField::mnuEdit_Paste_Action);
    on(mnuEdit_Delete, &CodeEditField::mnuEdit_Delete_Action);
    on(mnuEdit_SelectAll, &CodeEditField::mnuEdit_SelectAll_Action);
    if (auto *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &EditActions::refresh);
    // No target exists yet, so this disables the whole set.
    refresh();
}

QAction *EditActions::makeAction(const char *name, const QString &caption,
                                 const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

QList<QAction *> EditActions::all() const
{
    return {mnuEdit_Undo,  mnuEdit_Redo,   mnuEdit_Cut,      mnuEdit_Copy,
            mnuEdit_Paste, mnuEdit_Delete, mnuEdit_SelectAll};
}

void EditActions::setTarget(CodeEditField *field)
{
    // Setting the same control again only refreshes, so its signals are not connected twice.
    if (mTarget != field) {
        disconnectTarget();
        mTarget = field;
        if (field) {
            auto *events = field->events();
            mTargetConnections << connect(events, &CodeEditFieldEvents::SelChanged, this,
                                          &EditActions::refresh)
                               << connect(events, &CodeEditFieldEvents::TextChanged, this,
                                          &EditActions::refresh)
                               << connect(field, &QObject::destroyed, this, [this] {
                                      // Only a QObject is left of the field: it is dropped
                                      // without reading it as a field.
                                      disconnectTarget();
                                      mTarget.clear();
                                      refresh();
                                  });
        }
    }
    refresh();
}

void EditActions::disconnectTarget()
{
    for (const auto &connection : mTargetConnections)
        disconnect(connection);
    mTargetConnections.clear();
}

void EditActions::releaseTarget(CodeEditField *field)
{
    // When focus passes from A to B and B's setTarget runs first, A's release no longer matches
    // and leaves B in place.
    if (mTarget == field)
        setTarget(nullptr);
}

void EditActions::refresh()
{
    if (mTarget && !mTarget->isClosed()) {
        mTarget->EnableMenuItems();
        return;
    }
    for (QAction *action : all())
        action->setEnabled(false);
}
