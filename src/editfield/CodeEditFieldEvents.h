#pragma once
// The events an edit control raises to its owner. Notifications are Qt signals; the events
// that answer something, or whose mere presence changes what the control does, are
// std::function members: an empty one answers false or null, and the control goes on alone.
// They live on an object of their own so that their names can be the ones the control's own
// handlers also carry (LineCountChanged, MaxLineLengthChanged, HighlightingComplete).

#include <QColor>
#include <QMetaMethod>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class AutocompleteOptions;
class CodeEditField;
class QImage;
class QMenu;
class QPainter;
class TextLine;
class TextPlaceholder;

class CodeEditFieldEvents : public QObject
{
    Q_OBJECT

public:
    explicit CodeEditFieldEvents(QObject *parent = nullptr) : QObject(parent) {}

    // Someone draws over the control (PaintOver has a receiver).
    bool drawsOver() const
    {
        return isSignalConnected(QMetaMethod::fromSignal(&CodeEditFieldEvents::PaintOver));
    }

    // The completions for the word before the caret; null when there is no handler.
    std::function<std::shared_ptr<AutocompleteOptions>(CodeEditField &, const QString &prefix)>
        AutocompleteOptionsForPrefix;
    // true leaves the context menu to the handler.
    std::function<bool(CodeEditField &, QMenu *base, int x, int y)> ConstructContextualMenu;
    // true marks the key as handled: the control only redraws.
    std::function<bool(CodeEditField &, const QString &key)> KeyDown;
    // true marks the mouse press as handled.
    std::function<bool(CodeEditField &, int x, int y)> MouseDown;
    // true opens the suggestion list. Asked only when a handler exists.
    std::function<bool(CodeEditField &, const QString &key, bool hasOptions)>
        ShouldTriggerAutocomplete;
    // true paints the line's background in the colour left in color (arriving as BackColor).
    std::function<bool(CodeEditField &, int line, QColor &color)> UseBackgroundColorForLine;
    // The bookmark icon of a line; null means the default icon.
    std::function<std::shared_ptr<QImage>(CodeEditField &, int line)> UseBookmarkIconForLine;

signals:
    // The opening bracket always comes first.
    void BlockCharsMatched(const QString &opening, int openingOffset, const QString &closing,
                           int closingOffset);
    void Close();
    void EnableMenuItems();
    void GotFocus();
    void GutterClicked(int line, int x, int y);
    void HighlightingComplete();
    void HorizontalScrollValueChanged();
    void LineCountChanged(int count);
    void LostFocus();
    void MaxLineLengthChanged(float pixels);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    void Open();
    void PaintAboveLine(int line, QPainter *g, int x, int y, int width, int height);
    void PaintBelowLine(int line, QPainter *g, int x, int y, int width, int height);
    void PaintOver(QPainter *g);
    void PlaceholderSelected(const QString &text, int line, std::shared_ptr<TextLine> textLine,
                             std::shared_ptr<TextPlaceholder> placeholder, bool byDoubleClick);
    void ScrollValuesChanged();
    // Line of the selection start (1-based), its column from the line start, the length.
    void SelChanged(int line, int column, int length);
    void TextChanged();
    void TextInserted(int offset, const QString &text);
    void TextRemoved(int offset, const QString &text);
    void VerticalScrollValueChanged();
};
