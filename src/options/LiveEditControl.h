/*
 * Lets the options window change an edit control without depending on its class. LiveEditControl
 * is the abstract set of properties, and FieldLiveEditControl implements it by forwarding to a
 * CodeEditField held by reference. Callers get the object from OptionsCaller::LiveTestField, own
 * it, and call one setter for each property changed.
 */
#pragma once
// What the options window changes on the calling editor's edit control while it is open: the
// appearance and behaviour properties its Editor, Text and Colors pages show. The edit control
// itself stands behind FieldLiveEditControl; tests put a recording one in its place.

#include <QColor>
#include <QString>

// A name is enough here, since only a reference is stored; code that includes this header does not
// pull in the edit control's own header.
class CodeEditField;

// A property added here is pure virtual, so it must also be implemented in FieldLiveEditControl
// and in any other subclass, or those can no longer be instantiated.
class LiveEditControl
{
public:
    // Objects are destroyed through std::unique_ptr to this base, which needs a virtual
    // destructor.
    virtual ~LiveEditControl() = default;

    virtual void setLeftMarginOffset(int value) = 0;
    // Position and visibility of the margin are separate properties: this one moves it, and
    // setDisplayRightMarginMarker shows or hides it.
    virtual void setRightMarginAtPixel(int value) = 0;
    virtual void setDisplayRightMarginMarker(bool value) = 0;
    virtual void setDisplayLineNumbers(bool value) = 0;
    virtual void setEnableLineFoldings(bool value) = 0;
    virtual void setBorder(bool value) = 0;
    virtual void setAutoCloseBrackets(bool value) = 0;
    virtual void setHighlightMatchingBrackets(bool value) = 0;
    virtual void setThickInsertionPoint(bool value) = 0;
    virtual void setGroupExplorerVariables(bool value) = 0;
    virtual void setTextFont(const QString &value) = 0;
    virtual void setTextSize(int value) = 0;
    virtual void setTabWidth(int value) = 0;
    virtual void setAutoIndentNewLines(bool value) = 0;
    virtual void setDisplayInvisibleCharacters(bool value) = 0;
    virtual void setEnableAutocomplete(bool value) = 0;
    virtual void setSaveAsUnix(bool value) = 0;
    virtual void setDisplayDirtyLines(bool value) = 0;
    // Black is not kept: the control stores the platform's highlight colour instead.
    virtual void setTextSelectionColor(const QColor &value) = 0;
    // The one property that can be read back, so that a caller can learn which colour the control
    // really holds after setting it.
    virtual QColor TextSelectionColor() const = 0;
    virtual void setGutterSeparationLineColor(const QColor &value) = 0;
    virtual void setGutterBackgroundColor(const QColor &value) = 0;
    virtual void setLineNumbersColor(const QColor &value) = 0;
    virtual void setBackColor(const QColor &value) = 0;
    virtual void setTextColor(const QColor &value) = 0;
    virtual void setBorderColor(const QColor &value) = 0;
    virtual void setCaretColor(const QColor &value) = 0;
    virtual void setDirtyLinesColor(const QColor &value) = 0;
};

// The edit control of an editor window.
class FieldLiveEditControl final : public LiveEditControl
{
public:
    // Takes a reference, so a field must exist; LiveTestField does the null test before it
    // constructs one.
    explicit FieldLiveEditControl(CodeEditField &field) : mField(field) {}

    void setLeftMarginOffset(int value) override;
    void setRightMarginAtPixel(int value) override;
    void setDisplayRightMarginMarker(bool value) override;
    void setDisplayLineNumbers(bool value) override;
    void setEnableLineFoldings(bool value) override;
    void setBorder(bool value) override;
    void setAutoCloseBrackets(bool value) override;
    void setHighlightMatchingBrackets(bool value) override;
    void setThickInsertionPoint(bool value) override;
    void setGroupExplorerVariables(bool value) override;
    void setTextFont(const QString &value) override;
    void setTextSize(int value) override;
    void setTabWidth(int value) override;
    void setAutoIndentNewLines(bool value) override;
    void setDisplayInvisibleCharacters(bool value) override;
    void setEnableAutocomplete(bool value) override;
    void setSaveAsUnix(bool value) override;
    void setDisplayDirtyLines(bool value) override;
    void setTextSelectionColor(const QColor &value) override;
    QColor TextSelectionColor() const override;
    void setGutterSeparationLineColor(const QColor &value) override;
    void setGutterBackgroundColor(const QColor &value) override;
    void setLineNumbersColor(const QColor &value) override;
    void setBackColor(const QColor &value) override;
    void setTextColor(const QColor &value) override;
    void setBorderColor(const QColor &value) override;
    void setCaretColor(const QColor &value) override;
    void setDirtyLinesColor(const QColor &value) override;

private:
    // Not owned. The wrapper must not be used after the field is destroyed, so fetch it when
    // needed rather than keeping it.
    CodeEditField &mField;
};
