#pragma once
// The editor window as the chip operations see it: its text, its error-line selection, its code
// explorer and the compile results it keeps (label list, variable names, calibration program).
// Each window owns one; the window's chip commands (Check Syntax, Convert To Q2, the explorer
// heading) run the operations on it.

#include "programming/KovrinEditorHost.h"
#include "programming/TreeViewExplorer.h"

#include <QPointer>

class KOVRINEditor;

class KOVRINEditorChip final : public KovrinEditorHost
{
public:
    explicit KOVRINEditorChip(KOVRINEditor &window);
    Q_DISABLE_COPY(KOVRINEditorChip)

    // Installs the window commands and the conversion's opener; once, at start-up.
    static void Install();

    QObject *hostObject() override;
    QString Text() const override;
    void SelectErrorLine(int line) override;
    bool GroupExplorerVariables() const override;
    KovrinExplorer *CodeExplorer() override { return &mExplorer; }
    void RefreshLabelStrip() override;
    LabelDictPtr labelDict() const override;
    void setLabelDict(LabelDictPtr dict) override;
    VarNameListPtr varNameList() const override;
    void setVarNameList(VarNameListPtr list) override;
    QString callbackProgram() const override;
    void setCallbackProgram(const QString &program) override;

private:
    QPointer<KOVRINEditor> mWindow;
    TreeViewExplorer mExplorer;
};
