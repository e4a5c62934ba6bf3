#pragma once
// The label strip above an editor window's text: the caret area (line:column of the
// selection start, with the selection's length) and the label area (the program's first label
// as the last compile reported it, or a hint to check the syntax), each closed by a thin grey
// line. A click in the label area opens the label pop-up, which jumps to the chosen label.
// The strip takes no focus and edits nothing.

#include "navigation/LabelStripHost.h"
#include "text/DocumentSymbol.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

class EditFieldControls : public QWidget
{
    Q_OBJECT

public:
    explicit EditFieldControls(QWidget *parent = nullptr);

    // The editor window that owns the strip; its LabelStripHost side gives the label list
    // and the edit control of the jumps. Set by the window when it opens.
    void setCalledByForm(QWidget *form) { calledByForm = form; }
    QWidget *CalledByForm() const { return calledByForm; }

    QString TextSelectionInfo() const { return mTextselectioninfo; }
    void setTextSelectionInfo(const QString &value);
    const std::optional<DocumentSymbol> &currentSymbol() const { return mCurrentsymbol; }
    void setcurrentSymbol(const std::optional<DocumentSymbol> &value);
    // The label area's text, worked out at each reading from the window's label list: the hint
    // to check the syntax until there is one, the note that it is empty, else its first label.
    // It does not follow the caret.
    QString Text() const;

    // Repaints with the background erased: the label list was replaced.
    void Refresh() { update(); }

    // The caret area's text for a selection report: "12:4", or "12:4 (7)" with 7 selected.
    static QString caretText(int line, int column, int length);

    // Draws the whole strip into g, size W × H, and measures the two widths the mouse rule
    // uses. (Named apart from QWidget::repaint.)
    void drawStrip(QPainter &g, int W, int H);
    // The mouse rule: a press from the first separator to the second, both included, opens
    // the pop-up. The result is whether a pop-up was shown.
    bool Event_MouseDown(int x, int y);

    // Widths measured by the last paint (0 before the first).
    int selectionInfoWidth() const { return SelectionInfoWidth; }
    int symbolsWidth() const { return SymbolsWidth; }

    // The label list for the pop-up; without a handler there is none.
    std::function<LabelDict()> GetSymbols;
    // After a choice in the pop-up, with the (always empty) current symbol.
    std::function<void(const std::optional<DocumentSymbol> &)> SymbolSelected;

    // Where the strip's pictures ("plasticBack", "knobImage") come from; null when one cannot
    // be had. Installed by the window layer; without it the strip draws without pictures.
    static void setPictureSource(std::function<std::shared_ptr<QImage>(const QString &)> source);

protected:
    // No picture exists for any symbol type.
    std::shared_ptr<QImage> ImageForSymbol(const QString &type) const;
    bool showSymbolMenu();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> calledByForm;
    std::optional<DocumentSymbol> mCurrentsymbol;
    QString mTextselectioninfo = QStringLiteral("1:0");
    int SelectionInfoWidth = 0;
    int SymbolsWidth = 0;
};
