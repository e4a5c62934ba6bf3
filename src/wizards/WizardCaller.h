#pragma once
// What a wizard uses of the editor window that opened it. The editor window implements this;
// a wizard keeps it only as long as callerObject() lives (see WizardWindow::calledByForm).

#include <QString>

class CodeEditField;
class QObject;

class WizardCaller
{
public:
    virtual ~WizardCaller() = default;

    // The window itself: its destruction makes the wizard's caller nil.
    virtual QObject *callerObject() = 0;
    // The window's edit control holding the document; may be null.
    virtual CodeEditField *TestField() = 0;
    // The test program the calibration wizard hands back; empty otherwise.
    virtual QString callbackProgram() const = 0;
    virtual void setCallbackProgram(const QString &program) = 0;
};
