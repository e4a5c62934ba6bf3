/*
 * Cuts a line's text into segments, by a plain split or by the runs of a highlight definition, and
 * keeps the placeholders, symbols and block flags that go with them. With a definition, a line is
 * coloured in one call or through a LineColouring that is stepped until done and then taken whole;
 * both ways end in takeColouring. Cuts that are not moved in are built in one shared list, so each
 * must be taken before the next begins.
 */
#include "document/TextLine.h"

#include "text/GapBuffer.h"
#include "text/TextPlaceholder.h"

#include "syntax/HighlightDefinition.h"

#include <map>

namespace
{

// Tab texts are shared by every line of one width, so a large document does not hold one
// string per line. The map's entries stay where they are as it grows.
const QString *spaces(int count)
{
    static std::map<int, QString> cache;
    count = std::max(0, count);
    auto it = cache.find(count);
    if (it == cache.end())
        it = cache.emplace(count, QString(count, QLatin1Char(' '))).first;
    return &it->second;
}

// Where a cut is built before the line takes it to fit: one growing list for every line.
SegmentList &scratch()
{
    static SegmentList list;
    return list;
}

} // namespace

TextLine::TextLine(int offset, int length, int delimiterLength, int tabWidth)
    : DataRange(offset, length), delimiterLength(delimiterLength)
{
    setTabWidth(tabWidth);
}

int TextLine::offset() const
{
    return table ? table->offsetOf(*this) : DataRange::offset();
}

void TextLine::setOffset(int value)
{
    if (table)
        table->setOffsetOf(*this, value);
    else
        DataRange::setOffset(value);
}

void TextLine::attach(LineOffsetSource *source)
{
    // The table is asked for the offset while it is still set. Were table cleared first, offset()
    // would answer with the stored value, which may be old because the table shifts lines lazily.
    if (!source && table)
        DataRange::setOffset(offset());
    table = source;
}

void TextLine::setTabWidth(int count)
{
    mTabText = spaces(count);
    words.forgetWidths();
}

void TextLine::takeSegments(const SegmentList &cut)
{
    words.assignCompact(cut);
}

namespace
{

// Where a run of a long line may end at or before end (run start excluded): after the last
// blank of its last quarter, else where no surrogate pair or combining sequence splits.
// text holds the line from first; end - first < text.size().
int longRunEnd(QStringView text, int first, int start, int end)
{
    // With start 0 and end 1024 this tries the ends 1024 down to 769. A blank at index 999 gives
    // 1000, so the blank stays with the run it closes.
    for (int i = end; i > start && i > end - TextLine::LongLinePiece / 4; --i)
        if (text.at(i - 1 - first) == QLatin1Char(' '))
            return i;
    for (int i = end; i > start && i > end - 32; --i) {
        const QChar c = text.at(i - first);
        if (!c.isLowSurrogate() && !c.isMark() && c.unicode() != 0x200D &&
            text.at(i - 1 - first).unicode() != 0x200D)
            return i;
    }
    return text.at(end - first).isLowSurrogate() ? end - 1 : end;
}

} // namespace

// Walks the line once, with runStart marking the first character not yet in a segment. A tab or
// line end closes the open run and becomes its own segment; a run that reaches LongLinePiece is
// closed where longRunEnd says.
void TextLine::parseLongLine(const GapBuffer &buffer, SegmentList &cut, quint16 style)
{
    // Read a window at a time: the line is never copied whole.
    constexpr int Window = 1 << 16;
    const int n = length();
    int runStart = 0;
    int first = 0;
    QString text;
    const char16_t *units = nullptr;
    // Where the window is read anew (it keeps the current run, which a cut looks back over).
    int refreshAt = 0;
    const auto endRun = [&cut, style, &runStart](int end) {
        if (end > runStart)
            cut.append(runStart, end - runStart, TextSegment::Text, style);
        runStart = end;
    };
    for (int i = 0; i < n; ++i) {
        if (i >= refreshAt) {
            first = std::min(runStart, i);
            text = buffer.getText(offset() + first, std::min(n - first, Window + LongLinePiece));
            units = reinterpret_cast<const char16_t *>(text.constData());
            // Reading anew before the window's end keeps the characters after i at hand for the CR
            // LF test and for longRunEnd. For 100000 letters without a blank, the first window
            // holds 66560 and refreshAt is 66303. By then runStart is 65536, and the second window
            // takes the remaining 34464, so no further read follows.
            refreshAt = first + int(text.size()) < n
                            ? first + int(text.size()) - 1 - LongLinePiece / 4
                            : n;
        }
        // Most characters are neither a tab nor a line end: skip them up to the next event.
        const int stop = std::min({refreshAt, runStart + LongLinePiece - 1, n - 1});
        while (i < stop && units[i - first] > u'\r')
            ++i;
        const char16_t c = units[i - first];
        int type = -1;
        int matched = 1;
        if (c == u'\t')
            type = TextSegment::Tab;
        else if (c == u'\n')
            type = TextSegment::LineEnd;
        else if (c == u'\r') {
            type = TextSegment::LineEnd;
            if (i + 1 < n && i + 1 - first < int(text.size()) && units[i + 1 - first] == u'\n')
                matched = 2;
        }
        if (type >= 0) {
            endRun(i);
            cut.append(i, matched, type, style);
            // The loop adds the last step: a CR LF at 5 and 6 sets i to 6 here and goes on at 7,
            // where the next run starts.
            i += matched - 1;
            runStart = i + 1;
            continue;
        }
        // The run may end before i + 1, say at 1000 while i is 1023. The characters between are
        // not read again, as they are known to hold no tab or line end; they open the next run. A
        // run that reaches the line's end is left to the last endRun, since longRunEnd looks at
        // the character after end.
        if (i + 1 - runStart >= LongLinePiece && i + 1 < n)
            endRun(longRunEnd(text, first, runStart, i + 1));
    }
    endRun(n);
}

void TextLine::ParseLine(const GapBuffer &buffer, int color)
{
    SegmentList &cut = scratch();
    cut.reset(SegmentStyles::plainText());
    const quint16 style = cut.styles()->indexOf(SegmentStyle{color, 0, false, false, false});
    if (length() > LongLineLength) {
        parseLongLine(buffer, cut, style);
        takeSegments(cut);
        return;
    }
    const auto addWord = [&cut, style](int offset, int length, int type) {
        if (length != 0)
            cut.append(offset, length, type, style);
    };
    const QString text = buffer.getText(offset(), length());
    const int n = int(text.size());
    int end = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        int type;
        int matched = 1;
        if (c == QLatin1Char(' '))
            type = TextSegment::Space;
        else if (c == QLatin1Char('\t'))
            type = TextSegment::Tab;
        else if (c == QLatin1Char('\n'))
            type = TextSegment::LineEnd;
        else if (c == QLatin1Char('\r')) {
            type = TextSegment::LineEnd;
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                matched = 2;
        } else
            continue;
        // Text since the last separator goes in before the separator, which keeps the segments in
        // text order. The characters a, b, tab, c, CR, LF give text at 0 to 1, a tab at 2, text at
        // 3 and a two-character line end at 4.
        addWord(end, i - end, TextSegment::Text);
        addWord(i, matched, type);
        i += matched - 1;
        end = i + 1;
    }
    if (end < n)
        addWord(end, n - end, TextSegment::Text);
    takeSegments(cut);
}

std::shared_ptr<HighlightContext> TextLine::Highlight(const HighlightDefinition *definition,
                                                      const GapBuffer &buffer,
                                                      std::shared_ptr<HighlightContext> previous,
                                                      int defaultColor)
{
    words.clear();
    placeholders.clear();
    LineSymbols.reset();
    highlighted = false;
    if (length() == 0) {
        // An empty line closes nothing and opens nothing.
        Context.reset();
        isBlockStart = false;
        isBlockEnd = false;
        return nullptr;
    }
    if (!definition) {
        ParseLine(buffer, defaultColor);
        return nullptr;
    }
    const QString text = buffer.getText(offset(), length());
    SegmentList &cut = scratch();
    auto context =
        definition->Highlight(text + QLatin1Char('\r'), cut, placeholders, std::move(previous));
    return takeColouring(*definition, text, false, cut, false, std::move(context),
                         definition->ScanSymbols(text));
}

std::shared_ptr<HighlightContext>
TextLine::takeColouring(const HighlightDefinition &definition, QStringView text, bool wellFormed,
                        SegmentList &cut, bool moveCut, std::shared_ptr<HighlightContext> context,
                        QList<DocumentSymbol> symbols)
{
    Context = std::move(context);
    // The runs cover the text with the added CR; cut them at the line's own length.
    HighlightDefinition::ClipRuns(cut, placeholders, int(text.size()));
    // Only a colouring's own list may be moved in. Highlight passes the shared scratch list, which
    // later cuts use again, so that one is copied.
    if (moveCut)
        words = std::move(cut);
    else
        takeSegments(cut);
    isBlockStart = definition.IsBlockStart(text, wellFormed) != 0;
    isBlockEnd = definition.IsBlockEnd(text, wellFormed);
    LineSymbols = std::move(symbols);
    highlighted = true;
    return Context;
}

std::unique_ptr<LineColouring>
TextLine::beginHighlight(const HighlightDefinition *definition,
                         std::shared_ptr<HighlightContext> previous) const
{
    if (!definition || length() == 0)
        return nullptr;
    return std::make_unique<LineColouring>(*definition, length(), std::move(previous));
}

// Needs a colouring whose step has returned true, as mRuns and mSymbols are read without a check.
// It can be taken only once: its placeholders and segments are moved out.
std::shared_ptr<HighlightContext> TextLine::takeHighlight(LineColouring &colouring)
{
    placeholders = std::move(colouring.mPlaceholders);
    colouring.mPlaceholders.clear();
    return takeColouring(colouring.mDefinition, colouring.text(), colouring.mRuns->wellFormed(),
                         colouring.mWords, true, colouring.mRuns->endContext(),
                         colouring.mSymbols->symbols());
}

void TextLine::showPlain(const GapBuffer &buffer, int color)
{
    placeholders.clear();
    LineSymbols.reset();
    highlighted = false;
    ParseLine(buffer, color);
}

LineColouring::LineColouring(const HighlightDefinition &definition, int length,
                             std::shared_ptr<HighlightContext> previous)
    : mDefinition(definition), mLength(length), mPrevious(std::move(previous))
{
    // One place more than the line needs, for the CR that step adds after the copy.
    mCopy.reserve(qsizetype(length) + 1);
    // At most a run a character: the cut never grows by copying itself.
    mWords.reserve(length + 1);
}

// Does one part per call: a piece of the text, then the setup of both scans, then runs, then
// symbols. With 2500000 characters, three calls copy 1048576, 1048576 and 402848, and the fourth
// adds the CR and sets up the scans. The offset is passed each time, so the line may move between
// calls.
bool LineColouring::step(int work, const GapBuffer &buffer, int lineOffset)
{
    if (!mRuns) {
        const int copied = int(mCopy.size());
        if (copied < mLength) {
            mCopy += buffer.getText(lineOffset + copied, std::min(CopyPiece, mLength - copied));
            return false;
        }
        mCopy += QLatin1Char('\r');
        // mRuns must be made before mSymbols, since text() reads the copy out of mRuns, where it
        // is moved here.
        mRuns.emplace(mDefinition, std::move(mCopy), std::move(mPrevious), mWords, mPlaceholders);
        mSymbols.emplace(mDefinition, text(), mRuns->wellFormed());
        return false;
    }
    if (!mRuns->isDone()) {
        mRuns->step(work);
        return false;
    }
    return mSymbols->step(work);
}

bool LineColouring::isTextOf(const GapBuffer &buffer, int lineOffset) const
{
    // Until the copy is complete there is no whole text to compare, and text() would read an empty
    // mRuns.
    if (!mRuns)
        return false;
    for (int at = 0; at < mLength; at += CopyPiece) {
        const int n = std::min(CopyPiece, mLength - at);
        if (buffer.getText(lineOffset + at, n) != text().sliced(at, n))
            return false;
    }
    return true;
}

std::shared_ptr<TextPlaceholder> TextLine::PlaceholderOfSegment(int index) const
{
    // Segments and placeholders both count from the line's first character, so equal starts are
    // enough for a match.
    const int start = words.record(index).offset;
    for (const auto &placeholder : placeholders)
        if (placeholder->offset() == start)
            return placeholder;
    return nullptr;
}

std::shared_ptr<TextPlaceholder> TextLine::NextPlaceholderFromOffset(int offset) const
{
    const int start = this->offset();
    for (const auto &placeholder : placeholders)
        if (start + placeholder->offset() > offset)
            return placeholder;
    return nullptr;
}

std::shared_ptr<TextPlaceholder> TextLine::PlaceholderForOffset(int offset) const
{
    // Placeholders keep offsets within the line, so the absolute offset is brought into the line
    // once, before the search.
    const int local = offset - this->offset();
    for (const auto &placeholder : placeholders)
        if (placeholder->inRange(local))
            return placeholder;
    return nullptr;
}
