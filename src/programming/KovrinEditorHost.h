#pragma once
// What the chip operations use of an editor window. The editor window implements it; the
// chip operations keep it only through an EditorRef, so a window that closes while a modal
// box of a run is up is simply left alone from then on.

#include "app/VarNameList.h"
#include "navigation/LabelStripHost.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class KovrinExplorer;

// 1-based source line to the label's name followed by ":": the editor window's label list,
// the one type the label strip reads (LabelDict, a shared std::map).
using LabelDictPtr = LabelDict;

class KovrinEditorHost
{
public:
    virtual ~KovrinEditorHost() = default;

    // The window object itself, watched for its end.
    virtual QObject *hostObject() = 0;

    // The edit control's whole text (CodeEditField.Text).
    virtual QString Text() const = 0;
    // Shows a compile error's line: the caret to the start of the 0-based line
    // (SelStart = CharPosAtLineNum(line)), then SelectLine(line, true).
    virtual void SelectErrorLine(int line) = 0;
    // CodeEditField.GroupExplorerVariables.
    virtual bool GroupExplorerVariables() const = 0;

    // The code explorer; null when the window has none.
    virtual KovrinExplorer *CodeExplorer() = 0;
    // Repaints the label strip (fieldInfo) after the label list changed.
    virtual void RefreshLabelStrip() = 0;

    // KOVRINEditor.labelDict and KOVRINEditor.varNameList: null until the first compile.
    virtual LabelDictPtr labelDict() const = 0;
    virtual void setLabelDict(LabelDictPtr dict) = 0;
    virtual VarNameListPtr varNameList() const = 0;
    virtual void setVarNameList(VarNameListPtr list) = 0;

    // KOVRINEditor.callbackProgram: the calibration wizard's test program.
    virtual QString callbackProgram() const = 0;
    virtual void setCallbackProgram(const QString &program) = 0;
};

// A weak reference to an editor window: get() is null once the window is gone.
class EditorRef
{
public:
    EditorRef() = default;
    explicit EditorRef(KovrinEditorHost *host)
        : host_(host), alive_(host ? host->hostObject() : nullptr)
    {
    }
    KovrinEditorHost *get() const { return alive_ ? host_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    KovrinEditorHost *operator->() const { return get(); }

private:
    KovrinEditorHost *host_ = nullptr;
    QPointer<QObject> alive_;
};
