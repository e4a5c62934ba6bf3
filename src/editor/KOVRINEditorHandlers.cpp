// The editor window's answers to its go-to-line field and to a symbol chosen in the label
// strip, which both select a whole line of the text and bring it into view, and to its two
// scroll bars.

#include "editor/KOVRINEditor.h"

#include "document/LineManager.h"
#include "editfield/CodeEditField.h"
#include "navigation/EditFieldControls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>

namespace
{

// Sees every key of the go-to-line field and hands Return (not the keypad's Enter, which
// returnPressed would not tell apart) to the window. The key always goes on to the field.
class GotoLineKeys final : public QObject
{
public:
    GotoLineKeys(QObject *parent, std::function<bool(const QString &)> keyDown)
        : QObject(parent), keyDown_(std::move(keyDown))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return && keyDown_(QString(QChar(13))))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QString &)> keyDown_;
};

// The number a text begins with, as typed ("7", " 12", "7x" give 7, 12, 7); 0 when it begins
// with none. A fraction is dropped.
int leadingValue(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).trimmed().toDouble();
    // Far beyond any line count; kept inside int so the conversion is defined.
    return int(std::clamp(value, -1.0e9, 1.0e9));
}

} // namespace

void KOVRINEditor::BindHandlers()
{
    mGotoField->installEventFilter(new GotoLineKeys(
        mGotoField, [this](const QString &key) { return txtGotoLineNumber_KeyDown(key); }));
    mFieldInfo->SymbolSelected = [this](const std::optional<DocumentSymbol> &symbol) {
        fieldInfo_SymbolSelected(symbol);
    };
    // The edit control moves the bars with their signals held back, so only the user's
    // moves arrive here.
    connect(mHorizontalSB, &QScrollBar::valueChanged, this,
            [this] { horizontalSB_ValueChanged(); });
    connect(mVerticalSB, &QScrollBar::valueChanged, this, [this] { verticalSB_ValueChanged(); });
}

void KOVRINEditor::horizontalSB_ValueChanged()
{
    mTestField->setScrollPositionX(mHorizontalSB->value());
}

void KOVRINEditor::verticalSB_ValueChanged()
{
    mTestField->setScrollPosition(mVerticalSB->value());
}

bool KOVRINEditor::txtGotoLineNumber_KeyDown(const QString &key)
{
    if (key == QString(QChar(13))) {
        // SelectLine beeps for a line that does not exist (empty text, 0, past the end).
        mTestField->SelectLine(leadingValue(mGotoField->text()) - 1, true);
    }
    // The field handles every key itself and keeps its text.
    return false;
}

void KOVRINEditor::fieldInfo_SymbolSelected(const std::optional<DocumentSymbol> &symbol)
{
    if (!symbol)
        return;
    const int line = mTestField->LineNumAtCharPos(symbol->Offset);
    mTestField->SelectLine(line, true);
    // The top of the view is a display row: lines folded away above do not count.
    const int row = mTestField->EnableLineFoldings() && mTestField->hasLines()
                        ? mTestField->lines()->getNumberOfVisibleLinesUpToLine(line)
                        : line;
    mTestField->setScrollPosition(row);
    mTestField->InvalidateAllLines();
    mTestField->Redraw(false);
}
