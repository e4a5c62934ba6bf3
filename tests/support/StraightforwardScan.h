/*
 * Cuts a line into styled segments by plain recursion and lists the symbols of a text. Highlight
 * clears the output lists, finishes the context the previous line left open, then scans the rest
 * with the top-level patterns. For each context found, scanContexts calls highlight, which looks
 * for the context's end and scans the region between with the sub-contexts. The context Highlight
 * returns is to be passed as previous for the next line, so lines must go through in order.
 * ScanSymbols stands apart and shares no state with the colouring.
 */
#pragma once
// The straightforward scan: the colouring of a line as the program did it before the scan
// could stop and go on, kept here as the oracle that the line scan must agree with. It
// recurses into every context found, searches each level with the engine checking the whole
// subject on every search (which makes a long line cost the square of its length), and
// colours the whole line in one go. Also the symbol scan of that time.

#include "syntax/HighlightContext.h"
#include "syntax/HighlightDefinition.h"
#include "text/SegmentList.h"
#include "text/TextPlaceholder.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace straightforward
{

using Context = std::shared_ptr<HighlightContext>;
using Placeholders = QList<std::shared_ptr<TextPlaceholder>>;

// Declared ahead because scanContexts and highlight call each other. The result is true when the
// context is still open at the end of text; end receives the position in text where it stops.
bool highlight(const HighlightContext &context, QStringView text, int matchStart, int matchLength,
               int textOffset, RegexOptions enclosing, SegmentList &words,
               Placeholders &placeholders, int &end);

// Positions are relative to subject, while gapRun gets offsets in the whole line. With
// subjectOffset 10 and a first match at 3 to 5, the gap is reported as (10, 3) and the scan goes
// on from 5. Returns the context left open at the end of subject, or null.
template <class GapRun>
Context scanContexts(const PatternAlternation &alternation, const QList<Context> &contexts,
                     QStringView subject, int from, int subjectOffset, SegmentList &words,
                     Placeholders &placeholders, GapRun gapRun)
{
    Context open;
    const Regex &scanner = alternation.regex();
    int pos = from;
    for (RegexMatch m = scanner.match(subject, from); m.hasMatch();) {
        const int k = alternation.alternativeOf(m);
        if (k < 0)
            break;
        const int start = m.start();
        if (start > pos)
            gapRun(subjectOffset + pos, start - pos);
        const auto &context = contexts.at(k);
        // For a placeholder the match itself is the extent; highlight overwrites end with the
        // place where the context closes.
        int end = m.end();
        if (context->isPlaceholder)
            context->emitPlaceholder(m, subjectOffset, words, placeholders);
        else if (highlight(*context, subject, start, m.length(), subjectOffset,
                           alternation.options(), words, placeholders, end))
            open = context;
        pos = end;
        m = scanner.match(subject, Regex::continueAt(start, end));
    }
    // Whatever follows the last match is a gap too; without a match this is everything from the
    // start position.
    if (subject.size() > pos)
        gapRun(subjectOffset + pos, int(subject.size()) - pos);
    return open;
}

inline bool highlight(const HighlightContext &context, QStringView text, int matchStart,
                      int matchLength, int textOffset, RegexOptions enclosing, SegmentList &words,
                      Placeholders &placeholders, int &end)
{
    bool open = false;
    end = matchStart + matchLength;
    if (context.spansText()) {
        // The end is searched for from behind the start match and before any sub-context is looked
        // at, so an end pattern inside a would-be sub-context still closes this one.
        const RegexMatch close = context.endScanner(enclosing).match(text, end);
        if (close.hasMatch()) {
            end = close.end();
        } else {
            end = int(text.size());
            open = true;
        }
    }
    // The region takes in the start and end matches, and cutting it here keeps sub-contexts from
    // running past the end of their parent.
    const QStringView region = text.mid(matchStart, end - matchStart);
    const int regionOffset = textOffset + matchStart;
    if (context.subContextAlternation().isEmpty()) {
        context.appendWhitespaceRun(words, region, regionOffset);
        return open;
    }
    // The returned context is dropped: a sub-context open at the end of the region ends with it,
    // and only this context's own state is reported.
    scanContexts(context.subContextAlternation(), context.subContexts(), region, 0, regionOffset,
                 words, placeholders,
                 [&](int offset, int length) { context.appendRun(words, offset, length); });
    return open;
}

// As HighlightDefinition::Highlight.
inline Context Highlight(const HighlightDefinition &definition, const QString &text,
                         SegmentList &words, Placeholders &placeholders, Context previous)
{
    words.reset(definition.styles());
    placeholders.clear();
    const quint16 plain =
        definition.styles()->indexOf(definition.defaultStyle(), SegmentStyles::Whole);
    const QStringView line(text);
    int from = 0;
    // The carried-over context has no start match on this line, hence position 0 and length 0. If
    // it closes, from is where the top-level scan takes over and previous is cleared; if not, from
    // is the end of the line and previous stays. A placeholder is dropped without being scanned,
    // with from still 0.
    if (previous && (previous->isPlaceholder ||
                     !highlight(*previous, line, 0, 0, 0, definition.topLevel().options(), words,
                                placeholders, from)))
        previous.reset();
    const auto open = scanContexts(
        definition.topLevel(), definition.topLevelContexts(), line, from, 0, words, placeholders,
        [&](int offset, int length) { words.append(offset, length, TextSegment::Text, plain); });
    // A context opened on this line takes precedence over the one carried in.
    return open ? open : previous;
}

// As HighlightDefinition::ScanSymbols.
inline QList<DocumentSymbol> ScanSymbols(const HighlightDefinition &definition, const QString &text)
{
    QList<DocumentSymbol> result;
    const PatternAlternation &patterns = definition.symbolAlternation();
    if (patterns.isEmpty())
        return result;
    const Regex &scanner = patterns.regex();
    QHash<QString, qsizetype> byName;
    for (RegexMatch m = scanner.match(text); m.hasMatch();
         m = scanner.match(text, Regex::continueAt(m.start(), m.end()))) {
        const int k = patterns.alternativeOf(m);
        if (k < 0)
            break;
        const QString name = m.captured().trimmed();
        if (name.isEmpty())
            continue;
        DocumentSymbol symbol(name, m.start(), definition.Symbols().at(k)->Type());
        // A repeated name replaces the earlier symbol but keeps its place in the list: a at 0, b
        // at 5 and a at 9 give a (9), then b (5).
        if (auto found = byName.constFind(name); found != byName.constEnd()) {
            result[*found] = symbol;
        } else {
            byName.insert(name, result.size());
            result.append(symbol);
        }
    }
    return result;
}

} // namespace straightforward
