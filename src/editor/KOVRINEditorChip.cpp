/*
 * Connects the chip operations to an editor window: a menu command or a click on the explorer's
 * heading passes the window's host to a Kovrin function, which can read the text and store results
 * through it. The results are kept in the window, not here. The window is held by a QPointer,
 * which turns null once it is destroyed; the getters here then return empty, false or null values
 * and the setters do nothing.
 */
#include "editor/KOVRINEditorChip.h"

#include "editfield/CodeEditField.h"
#include "editor/File.h"
#include "editor/KOVRINEditor.h"
#include "navigation/CodeEditFieldSearch.h"
#include "navigation/EditFieldControls.h"
#include "navigation/TreeView.h"
#include "programming/ConvertToQ2Command.h"
#include "programming/KovrinDriver.h"

// The explorer view must exist by now, as it is wrapped and connected at once. The lambda holds a
// bare pointer to this host, which must therefore live as long as the connection.
KOVRINEditorChip::KOVRINEditorChip(KOVRINEditor &window)
    : mWindow(&window), mExplorer(window.CodeExplorer())
{
    // A click on the explorer's heading compiles the document to fill the explorer afresh.
    QObject::connect(window.CodeExplorer(), &TreeView::HeaderPressed, &window, [this](int) {
        Kovrin::CodeExplorerFill(this);
    });
}

// The handlers capture no window: each receives the one to act on and fetches that window's host,
// so one installation serves them all.
void KOVRINEditorChip::Install()
{
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuKOVRIN_CheckSyntax"), [](KOVRINEditor &w) {
        Kovrin::SyntaxCheck(&w.chipHost());
        return true;
    });
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuKOVRIN_Program"), [](KOVRINEditor &w) {
        Kovrin::Download(&w.chipHost());
        return true;
    });
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuKOVRIN_ClearHardwareMemory"),
                                 [](KOVRINEditor &w) {
                                     Kovrin::ClearMemory(&w.chipHost());
                                     return true;
                                 });
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuWizards_ConvertToQ2"), [](KOVRINEditor &w) {
        Kovrin::ConvertToQ2(&w.chipHost());
        return true;
    });
    // The conversion itself keeps its defaults; only the opening of its result is the editor's.
    Kovrin::Q2Hooks hooks;
    hooks.openUntitled = [](const QFileInfo &file, bool disableConversion) {
        File::OpenUntitled(file, disableConversion);
    };
    Kovrin::setQ2Hooks(hooks);
}

QObject *KOVRINEditorChip::hostObject()
{
    return mWindow.data();
}

// An empty string can mean an empty document or a window that is gone; only in the second case is
// hostObject null.
QString KOVRINEditorChip::Text() const
{
    return mWindow ? mWindow->TestField()->Text() : QString();
}

void KOVRINEditorChip::SelectErrorLine(int line)
{
    if (!mWindow)
        return;
    CodeEditField &field = *mWindow->TestField();
    // The same number goes to both calls, so line must count as the edit control does.
    field.setSelStart(field.CharPosAtLineNum(line));
    CodeEditFieldSearch(field).SelectLine(line, true);
}

bool KOVRINEditorChip::GroupExplorerVariables() const
{
    return mWindow && mWindow->TestField()->GroupExplorerVariables;
}

void KOVRINEditorChip::RefreshLabelStrip()
{
    if (mWindow)
        mWindow->fieldInfo()->Refresh();
}

void KOVRINEditorChip::setLabelDict(LabelDictPtr dict)
{
    // The window keeps the one list; its label strip reads it from there.
    if (mWindow)
        mWindow->setLabelDict(std::move(dict));
}

LabelDictPtr KOVRINEditorChip::labelDict() const
{
    return mWindow ? mWindow->labelDict() : nullptr;
}

VarNameListPtr KOVRINEditorChip::varNameList() const
{
    return mWindow ? mWindow->varNameList : nullptr;
}

void KOVRINEditorChip::setVarNameList(VarNameListPtr list)
{
    if (mWindow)
        mWindow->varNameList = std::move(list);
}

QString KOVRINEditorChip::callbackProgram() const
{
    return mWindow ? mWindow->callbackProgram : QString();
}

void KOVRINEditorChip::setCallbackProgram(const QString &program)
{
    if (mWindow)
        mWindow->callbackProgram = program;
}
