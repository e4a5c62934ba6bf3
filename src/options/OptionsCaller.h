#pragma once
// What the options window uses of the editor window that opens it. The editor window
// implements it; the options window keeps it only while the window object lives
// (calledByForm watches hostObject()).

class CodeEditField;
class KOVRINEditor;
class QObject;

class OptionsCaller
{
public:
    virtual ~OptionsCaller() = default;

    // The editor window itself, watched for its end.
    virtual QObject *hostObject() = 0;
    // The window as the translation service knows it (Foreign::SetLanguage retranslates it).
    virtual KOVRINEditor *editorWindow() = 0;
    // The edit control that live changes go to.
    virtual CodeEditField *TestField() = 0;
    // Redraws the label strip after the window has closed.
    virtual void MacRepaintThingsAfterOptionsForm() = 0;
};
