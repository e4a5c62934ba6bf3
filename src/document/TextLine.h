#pragma once
// One line of a line table: a range of the text (its absolute offset and its length, line end
// included) with everything kept per line: its segments, placeholders, the highlight context
// open at its end, block and fold flags, document symbols, gutter icon and dirty flag.
//
// While the line belongs to a table its offset is read from the table's line starts, so it
// is current after every edit even when the table shifts later lines lazily. A line that
// leaves the table keeps the offset it had then.

#include "syntax/HighlightScan.h"
#include "text/DataRange.h"
#include "text/DocumentSymbol.h"
#include "text/SegmentList.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class GapBuffer;
class HighlightContext;
class HighlightDefinition;
class QImage;
class TextLine;
class TextPlaceholder;

// Where a line that belongs to a table reads its current offset.
class LineOffsetSource
{
public:
    virtual int offsetOf(const TextLine &line) const = 0;
    virtual void setOffsetOf(const TextLine &line, int offset) = 0;

protected:
    ~LineOffsetSource() = default;
};

// The colouring of one line in bounded steps: a copy of its text, a piece a step, then its
// runs, then its symbols. Made by TextLine::beginHighlight; the line takes it whole, once it
// is done, with TextLine::takeHighlight.
class LineColouring
{
public:
    LineColouring(const HighlightDefinition &definition, int length,
                  std::shared_ptr<HighlightContext> previous);
    LineColouring(const LineColouring &) = delete;
    LineColouring &operator=(const LineColouring &) = delete;

    // Goes on with about work units of work (as HighlightScan::step counts them), reading
    // the line's text from buffer at lineOffset while it copies it; true once it is done.
    bool step(int work, const GapBuffer &buffer, int lineOffset);
    bool isDone() const { return mSymbols && mSymbols->isDone(); }
    int length() const { return mLength; }
    // Whether the text coloured is buffer's at lineOffset (read a piece at a time).
    bool isTextOf(const GapBuffer &buffer, int lineOffset) const;

    // The units copied in one step.
    static constexpr int CopyPiece = 1 << 20;

private:
    friend class TextLine;

    QStringView text() const { return QStringView(mRuns->text()).first(mLength); }

    const HighlightDefinition &mDefinition;
    const int mLength;
    std::shared_ptr<HighlightContext> mPrevious;
    QString mCopy;
    SegmentList mWords;
    QList<std::shared_ptr<TextPlaceholder>> mPlaceholders;
    std::optional<HighlightScan> mRuns;
    std::optional<SymbolScan> mSymbols;
};

class TextLine : public DataRange
{
public:
    TextLine(int offset, int length, int delimiterLength, int tabWidth);
    // A line is an identity (the table and the symbol lists know it by address).
    TextLine(const TextLine &) = delete;
    TextLine &operator=(const TextLine &) = delete;

    // In a table both go to the table's start of this line; the other lines keep theirs.
    int offset() const override;
    void setOffset(int value) override;

    // Rebuilds the tab text and marks every segment unmeasured.
    void setTabWidth(int count);

    // The plain split: the line's text cut at each space, tab and line end (CR LF as one),
    // every segment in color. Placeholders are left alone. A line longer than LongLineLength
    // is cut only at tabs and its line end and into text runs of at most LongLinePiece
    // characters (blanks inside), ended after a blank where one is near: its segments stay
    // a few per thousand characters instead of one or two per word.
    void ParseLine(const GapBuffer &buffer, int color);
    static constexpr int LongLineLength = 1 << 16;
    static constexpr int LongLinePiece = 1024;
    // Cuts the line into segments with the definition, or with the plain split when there is
    // none, and returns the context open at the line's end.
    std::shared_ptr<HighlightContext> Highlight(const HighlightDefinition *definition,
                                                const GapBuffer &buffer,
                                                std::shared_ptr<HighlightContext> previous,
                                                int defaultColor);

    // The same in steps, for a line too long to colour at once: null without a definition or
    // for an empty line, which Highlight colours at once. The line keeps its segments until
    // it takes the finished colouring, which must be of its current text; the result is the
    // context open at the line's end.
    std::unique_ptr<LineColouring> beginHighlight(const HighlightDefinition *definition,
                                                  std::shared_ptr<HighlightContext> previous) const;
    std::shared_ptr<HighlightContext> takeHighlight(LineColouring &colouring);
    // The plain split in color for a line whose colours are to come later: its placeholders
    // and symbols go, and it counts as not highlighted. Its end context stays.
    void showPlain(const GapBuffer &buffer, int color);

    bool HasPlaceholders() const { return !placeholders.isEmpty(); }
    // The first placeholder that starts after the absolute offset.
    std::shared_ptr<TextPlaceholder> NextPlaceholderFromOffset(int offset) const;
    // The first placeholder that holds the absolute offset strictly inside.
    std::shared_ptr<TextPlaceholder> PlaceholderForOffset(int offset) const;

    // The placeholder a Placeholder segment stands for; null when the line holds none there.
    std::shared_ptr<TextPlaceholder> PlaceholderOfSegment(int index) const;

    // Appends one selection per segment with a background of its own, made as
    // Selection(offset, length, startLine, endLine, color).
    template <class Selection>
    void AppendHighlightedWords(QList<std::shared_ptr<Selection>> &selections, int lineIndex) const
    {
        const int start = offset();
        for (int i = 0; i < words.size(); ++i) {
            const SegmentStyle style = words.styleAt(i);
            if (style.hasBackground()) {
                const auto &word = words.record(i);
                selections.append(std::make_shared<Selection>(
                    start + word.offset, word.length, lineIndex, lineIndex, style.backColor));
            }
        }
    }

    int ScreenWidth() const { return int(Width); }
    // false once the table dropped the line (removed or replaced); holders of a shared line
    // record use it to tell a line of the document from a stale one.
    bool inTable() const { return table != nullptr; }
    bool isHighlighted() const { return highlighted; }

    // As many spaces as the tab width: what a tab is drawn and measured as.
    const QString &TABCHAR() const { return *mTabText; }

    // The members go widest first, so a document's many lines carry no padding.
    std::shared_ptr<HighlightContext> Context;
    std::shared_ptr<QImage> icon;
    // Name to symbol; unset until a highlight with a definition has run.
    std::optional<QList<DocumentSymbol>> LineSymbols;
    // The line's segments in text order, offsets from the line's first character; the view
    // side measures and paints them. Every placeholder is also one of the words.
    SegmentList words;
    QList<std::shared_ptr<TextPlaceholder>> placeholders;
    // The whole line's width from its last full paint (negative before one), and the
    // measuring key it was taken with.
    double Width = -1.0;

private:
    LineOffsetSource *table = nullptr;
    // Shared by every line of one tab width.
    const QString *mTabText = nullptr;

public:
    int delimiterLength = 0;
    int measureKey = 0;
    bool folded = false;
    bool isBlockEnd = false;
    bool isBlockStart = false;
    bool isDirty = false;
    // Drawn in italics throughout (the trail of a folded block shows its end line so).
    bool Italic = false;
    // The setting of the last painting; a change makes the painter measure again.
    bool showInvisible = false;
    bool visible = true;

protected:
    void Event_LengthChanged() override { isDirty = true; }

    bool highlighted = false;

private:
    friend class LineManager;

    // Takes freshly cut segments, allocated to fit.
    void takeSegments(const SegmentList &cut);
    // Takes the runs of a colouring of text (the line's text, no CR added), clipped to it,
    // with its end context and symbols, and sets the block flags. A long line's cut is moved
    // in as it is; another is copied to fit.
    std::shared_ptr<HighlightContext> takeColouring(const HighlightDefinition &definition,
                                                    QStringView text, bool wellFormed,
                                                    SegmentList &cut, bool moveCut,
                                                    std::shared_ptr<HighlightContext> context,
                                                    QList<DocumentSymbol> symbols);
    // The plain split of a line longer than LongLineLength.
    void parseLongLine(const GapBuffer &buffer, SegmentList &cut, quint16 style);
    // Called by the table when the line joins it, or leaves it (null source): a line that
    // leaves keeps the offset it has then.
    void attach(LineOffsetSource *source);
    // Leaves the table at offset, the start the table holds for it.
    void detach(int offset)
    {
        DataRange::setOffset(offset);
        table = nullptr;
    }

    // The table's bookkeeping of where the line stands; the table shifts it lazily.
    int tableIndex = -1;
};
