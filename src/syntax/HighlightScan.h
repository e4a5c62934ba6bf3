#pragma once
// The colouring of one line by a syntax definition as a scan that can stop after a bounded
// amount of work and go on later where it stopped, so that a very long line is coloured
// across several slices of the background highlighter. Each level of contexts the scan is
// inside is a frame of its own: the part of the line it searches, how far that part has runs
// and where its next search starts. The runs come out in line order, one level's text around
// the runs of the contexts found in it.
//
// Each search starts where the previous one of its level ended and stops at the first match,
// so every part of the line is searched once per level: the scan costs time linear in the
// line's length. A line that is well formed (no unpaired surrogate) is searched without the
// engine checking it again on every search. On one that is not, the engine finds nothing
// from the line's start, so the first search ends the scan: an open context from the line
// before cannot end in such a line, and every level starts at the line's start.
//
// Also the symbols of a line as a scan of the same kind.

#include "platform/Regex.h"
#include "text/DocumentSymbol.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

class HighlightContext;
class HighlightDefinition;
class PatternAlternation;
class SegmentList;
class TextPlaceholder;

class HighlightScan
{
public:
    // Starts the colouring of text (the line with its line end followed by one CR) into words
    // and placeholders, which are emptied at once and must outlive the scan; previous is the
    // context the previous line left open. The definition must outlive the scan.
    HighlightScan(const HighlightDefinition &definition, QString text,
                  std::shared_ptr<HighlightContext> previous, SegmentList &words,
                  QList<std::shared_ptr<TextPlaceholder>> &placeholders);

    // Goes on with about work units of work: a search of the engine is one, and one more
    // for every eight characters it passes over. A search looks for the start of a match no
    // further than the reach ahead. True once the runs cover the whole text.
    bool step(int work);
    static int searchCost(int from, int to) { return 1 + std::max(0, to - from) / 8; }
    // The cost of a search within the reach from from in a subject of size units: up to where
    // it resumes, else to the match's end, else to the subject's end.
    static int searchCost(int from, int resumeAt, const RegexMatch &m, int size)
    {
        return searchCost(from, resumeAt >= 0 ? resumeAt : m.hasMatch() ? m.end() : size);
    }
    static constexpr int DefaultReach = 4096;
    void setReach(int units) { mReach = units; }
    bool isDone() const { return mFrames.empty(); }
    // Once done: the context left open at the end of the line, or null.
    std::shared_ptr<HighlightContext> endContext() const { return mOpen ? mOpen : mPrevious; }
    const QString &text() const { return mText; }
    bool wellFormed() const { return mWellFormed; }

private:
    struct Frame {
        const PatternAlternation *alternation;
        const QList<std::shared_ptr<HighlightContext>> *contexts;
        // Whose style the text between the contexts takes; null for the definition's.
        const HighlightContext *owner;
        // The part of the line searched, as offsets in the line.
        int start;
        int end;
        // How far the part has runs, and where its next search starts (both from start).
        int pos;
        int next;
    };

    QStringView subjectOf(const Frame &frame) const;
    void gapRun(const Frame &frame, int offset, int length);
    // Where an occurrence of context, found at matchStart (matchLength long) in the frame's
    // part of the line, ends there; open is set when its end pattern was not found.
    int occurrenceEnd(const HighlightContext &context, const Frame &frame, int matchStart,
                      int matchLength, bool &open, int &work) const;
    // Emits the run of the occurrence start .. end (offsets in the line), or begins the
    // frame that scans it for its sub-contexts.
    void enter(const HighlightContext &context, int start, int end);

    const HighlightDefinition &mDefinition;
    const QString mText;
    const bool mWellFormed;
    SegmentList &mWords;
    QList<std::shared_ptr<TextPlaceholder>> &mPlaceholders;
    quint16 mPlainStyle = 0;
    int mReach = DefaultReach;
    std::shared_ptr<HighlightContext> mPrevious;
    std::shared_ptr<HighlightContext> mOpen;
    std::vector<Frame> mFrames;
};

class SymbolScan
{
public:
    // Starts the symbol scan of one line (its text as stored, line end included), which must
    // outlive the scan, as the definition must.
    SymbolScan(const HighlightDefinition &definition, QStringView text);
    // The same for a text whose well-formedness (Regex::isWellFormed) is known.
    SymbolScan(const HighlightDefinition &definition, QStringView text, bool wellFormed);

    // Goes on with about work units of work, counted and reaching as a HighlightScan's
    // step does; true once the whole line is scanned.
    bool step(int work);
    void setReach(int units) { mReach = units; }
    bool isDone() const { return mDone; }
    // Once done: one symbol per name; a later match of a name replaces the earlier one.
    const QList<DocumentSymbol> &symbols() const { return mSymbols; }

private:
    const HighlightDefinition &mDefinition;
    const QStringView mText;
    const bool mWellFormed;
    int mNext = 0;
    int mReach = HighlightScan::DefaultReach;
    bool mDone = false;
    QHash<QString, qsizetype> mByName;
    QList<DocumentSymbol> mSymbols;
};
