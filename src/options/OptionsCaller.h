#pragma once
// What the options window uses of the editor window that opens it, and of the other open
// editor windows when it stores the settings. The editor window implements it; the options
// window keeps it only while the window object lives (calledByForm watches hostObject()).

#include <memory>

class CodeEditField;
class LiveEditControl;
class QObject;
class QWidget;

class OptionsCaller
{
public:
    virtual ~OptionsCaller() = default;

    // The editor window itself, watched for its end.
    virtual QObject *hostObject() = 0;
    // The window as the translation service knows it (Foreign::SetLanguage retranslates it).
    virtual QWidget *editorWindow() = 0;
    // The edit control that live changes go to.
    virtual CodeEditField *TestField() = 0;
    // The live changes' view of TestField(); null when there is none.
    virtual std::unique_ptr<LiveEditControl> LiveTestField();
    // Redraws the label strip after the window has closed.
    virtual void MacRepaintThingsAfterOptionsForm() = 0;

    // Taking up the stored settings: the port and chip type, the layout for the code
    // explorer's width, and (the calling window only) the document settings.
    virtual void LoadOptionsSerialPort() {}
    virtual void SetSize() {}
    virtual void LoadOptionsDocumentSettings() {}
};
