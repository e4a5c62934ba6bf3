/*
 * Carries changes made in the options window to a CodeEditField. OptionsCaller::LiveTestField
 * wraps the field that the editor window returns from TestField, and the FieldLiveEditControl it
 * hands out passes each call on at once. Nothing is buffered or compared here, so a value takes
 * effect in the order the calls are made, and a repeated value is passed on again. The field's
 * full definition is needed here because the header only declares the class by name.
 */
#include "options/LiveEditControl.h"

#include "editfield/CodeEditField.h"
#include "options/OptionsCaller.h"

void FieldLiveEditControl::setLeftMarginOffset(int value)
{
    mField.setLeftMarginOffset(value);
}
void FieldLiveEditControl::setRightMarginAtPixel(int value)
{
    mField.setRightMarginAtPixel(value);
}
void FieldLiveEditControl::setDisplayRightMarginMarker(bool value)
{
    mField.setDisplayRightMarginMarker(value);
}
void FieldLiveEditControl::setDisplayLineNumbers(bool value)
{
    mField.setDisplayLineNumbers(value);
}
void FieldLiveEditControl::setEnableLineFoldings(bool value)
{
    mField.setEnableLineFoldings(value);
}
void FieldLiveEditControl::setBorder(bool value)
{
    mField.setBorder(value);
}
void FieldLiveEditControl::setAutoCloseBrackets(bool value)
{
    // Some properties are plain public members of the field, written directly, while the others go
    // through a setter of the field. Keep to the form the field offers for each property.
    mField.AutoCloseBrackets = value;
}
void FieldLiveEditControl::setHighlightMatchingBrackets(bool value)
{
    mField.HighlightMatchingBrackets = value;
}
void FieldLiveEditControl::setThickInsertionPoint(bool value)
{
    mField.setThickInsertionPoint(value);
}
void FieldLiveEditControl::setGroupExplorerVariables(bool value)
{
    mField.GroupExplorerVariables = value;
}
void FieldLiveEditControl::setTextFont(const QString &value)
{
    mField.setTextFont(value);
}
void FieldLiveEditControl::setTextSize(int value)
{
    mField.setTextSize(value);
}
void FieldLiveEditControl::setTabWidth(int value)
{
    mField.setTabWidth(value);
}
void FieldLiveEditControl::setAutoIndentNewLines(bool value)
{
    mField.AutoIndentNewLines = value;
}
void FieldLiveEditControl::setDisplayInvisibleCharacters(bool value)
{
    mField.setDisplayInvisibleCharacters(value);
}
void FieldLiveEditControl::setEnableAutocomplete(bool value)
{
    mField.EnableAutocomplete = value;
}
void FieldLiveEditControl::setSaveAsUnix(bool value)
{
    mField.SaveAsUnix = value;
}
void FieldLiveEditControl::setDisplayDirtyLines(bool value)
{
    mField.setDisplayDirtyLines(value);
}
void FieldLiveEditControl::setTextSelectionColor(const QColor &value)
{
    mField.setTextSelectionColor(value);
}
// Asks the field itself rather than remembering the last value set, because the field may have
// stored a different colour from the one it was given.
QColor FieldLiveEditControl::TextSelectionColor() const
{
    return mField.TextSelectionColor();
}
void FieldLiveEditControl::setGutterSeparationLineColor(const QColor &value)
{
    mField.setGutterSeparationLineColor(value);
}
void FieldLiveEditControl::setGutterBackgroundColor(const QColor &value)
{
    mField.setGutterBackgroundColor(value);
}
void FieldLiveEditControl::setLineNumbersColor(const QColor &value)
{
    mField.setLineNumbersColor(value);
}
void FieldLiveEditControl::setBackColor(const QColor &value)
{
    mField.setBackColor(value);
}
void FieldLiveEditControl::setTextColor(const QColor &value)
{
    mField.setTextColor(value);
}
void FieldLiveEditControl::setBorderColor(const QColor &value)
{
    mField.setBorderColor(value);
}
void FieldLiveEditControl::setCaretColor(const QColor &value)
{
    mField.setCaretColor(value);
}
void FieldLiveEditControl::setDirtyLinesColor(const QColor &value)
{
    mField.setDirtyLinesColor(value);
}

// The default for editor windows that don't override it. Each call makes a new wrapper owned by
// the caller, and an absent field gives null, so callers must test the result before using it.
std::unique_ptr<LiveEditControl> OptionsCaller::LiveTestField()
{
    CodeEditField *field = TestField();
    if (!field)
        return nullptr;
    return std::make_unique<FieldLiveEditControl>(*field);
}
