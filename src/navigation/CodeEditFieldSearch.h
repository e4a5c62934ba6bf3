/*
 * Adapts an edit control to the SearchField interface, so that search code depends on the
 * interface alone; a label menu entry makes one on the stack for a single jump.
 */
#pragma once
// The real edit control as the code-explorer search sees it.

#include "navigation/SearchField.h"

class CodeEditField;

class CodeEditFieldSearch final : public SearchField
{
public:
    explicit CodeEditFieldSearch(CodeEditField &field) : mField(field) {}

    QPointer<QWidget> window() const override;
    QString Text() const override;
    int SelStart() const override;
    int SelLength() const override;
    int Find(const QString &text, bool ignoreCase, bool wrapAround, bool redraw,
             int start) override;
    int LineCount() const override;
    QString GetLine(int line) const override;
    int CharPosAtLineNum(int line) const override;
    void SelectLine(int line, bool redraw) override;

private:
    // Borrowed, not owned: the control must outlive this adapter.
    CodeEditField &mField;
};
