/*
 * Colours a line with a stack of frames instead of recursion, so that step can return between two
 * searches and go on later from the frames alone. Each turn searches the top frame: text before
 * the match becomes a run, then enter either writes the occurrence or pushes a frame that is
 * worked off before its parent goes on, which keeps the runs in line order. A frame without a
 * further match writes its rest and is popped. SymbolScan spends its work the same way over one
 * flat text, collecting symbols by name.
 */
#include "syntax/HighlightScan.h"

#include "syntax/HighlightDefinition.h"
#include "text/TextPlaceholder.h"

HighlightScan::HighlightScan(const HighlightDefinition &definition, QString text,
                             std::shared_ptr<HighlightContext> previous, SegmentList &words,
                             QList<std::shared_ptr<TextPlaceholder>> &placeholders)
    : mDefinition(definition), mText(std::move(text)), mWellFormed(Regex::isWellFormed(mText)),
      mWords(words), mPlaceholders(placeholders), mPrevious(std::move(previous))
{
    mWords.reset(definition.styles());
    mPlaceholders.clear();
    mPlainStyle = mWords.styles()->indexOf(definition.defaultStyle(), SegmentStyles::Whole);
    const int size = int(mText.size());
    mFrames.push_back(
        Frame{&definition.topLevel(), &definition.topLevelContexts(), nullptr, 0, size, 0, 0});
    // The context the previous line left open goes on from the line's start, as if it had
    // been found there; the scan then continues where it ends. A placeholder never stays
    // open, so none goes on.
    if (!mPrevious || mPrevious->isPlaceholder) {
        mPrevious.reset();
        return;
    }
    // This copy keeps the context alive for enter below, as mPrevious may be reset before that.
    const auto context = mPrevious;
    bool open = false;
    int work = 0;
    const int from = occurrenceEnd(*context, mFrames.front(), 0, 0, open, work);
    mFrames.front().pos = from;
    mFrames.front().next = from;
    if (!open)
        mPrevious.reset();
    enter(*context, 0, from);
}

QStringView HighlightScan::subjectOf(const Frame &frame) const
{
    return QStringView(mText).sliced(frame.start, frame.end - frame.start);
}

void HighlightScan::gapRun(const Frame &frame, int offset, int length)
{
    if (frame.owner)
        frame.owner->appendRun(mWords, frame.start + offset, length);
    else
        mWords.append(frame.start + offset, length, TextSegment::Text, mPlainStyle);
}

int HighlightScan::occurrenceEnd(const HighlightContext &context, const Frame &frame,
                                 int matchStart, int matchLength, bool &open, int &work) const
{
    open = false;
    const int end = matchStart + matchLength;
    if (!context.spansText())
        return end;
    const QStringView subject = subjectOf(frame);
    // The search starts behind the start match, so an opening quote cannot close itself: "ab" at 5
    // is searched from 6 and ends at 9. It is not bound by the reach, so work may fall below zero.
    const RegexMatch close = context.endScanner(frame.alternation->options()).match(subject, end, mWellFormed);
    const int closeEnd = close.hasMatch() ? close.end() : int(subject.size());
    work -= searchCost(end, closeEnd);
    open = !close.hasMatch();
    return closeEnd;
}

void HighlightScan::enter(const HighlightContext &context, int start, int end)
{
    // The region is the subject of the sub-context scan, so its patterns see its start.
    if (context.subContextAlternation().isEmpty())
        context.appendWhitespaceRun(mWords, QStringView(mText).sliced(start, end - start), start);
    else
        mFrames.push_back(Frame{&context.subContextAlternation(), &context.subContexts(), &context,
                                start, end, 0, 0});
}

bool HighlightScan::step(int work)
{
    while (!mFrames.empty() && work > 0) {
        // A copy, because enter may push a frame and so move the vector's elements.
        const Frame frame = mFrames.back();
        const QStringView subject = subjectOf(frame);
        int resumeAt = -1;
        const RegexMatch m =
            frame.alternation->regex().matchWithin(subject, frame.next, mReach, mWellFormed,
                                                   resumeAt);
        work -= searchCost(frame.next, resumeAt, m, int(subject.size()));
        if (resumeAt >= 0) {
            // Only next moves, not pos: the text passed over stays part of one gap run, whatever
            // the reach.
            mFrames.back().next = resumeAt;
            continue;
        }
        const int k = m.hasMatch() ? frame.alternation->alternativeOf(m) : -1;
        if (k < 0) {
            if (subject.size() > frame.pos)
                gapRun(frame, frame.pos, int(subject.size()) - frame.pos);
            mFrames.pop_back();
            continue;
        }
        const int start = m.start();
        if (start > frame.pos)
            gapRun(frame, frame.pos, start - frame.pos);
        const auto &context = frame.contexts->at(k);
        int end = m.end();
        bool open = false;
        if (context->isPlaceholder)
            context->emitPlaceholder(m, frame.start, mWords, mPlaceholders);
        else
            end = occurrenceEnd(*context, frame, start, m.length(), open, work);
        // A sub-context left open ends with its region: only the line's own level stays open.
        if (open && mFrames.size() == 1)
            mOpen = context;
        // The parent is brought up to date before enter, after which back() may be the new frame.
        mFrames.back().pos = end;
        mFrames.back().next = Regex::continueAt(start, end);
        if (!context->isPlaceholder)
            enter(*context, frame.start + start, frame.start + end);
    }
    return mFrames.empty();
}

SymbolScan::SymbolScan(const HighlightDefinition &definition, QStringView text)
    : SymbolScan(definition, text, Regex::isWellFormed(text))
{
}

// mDone starts true without symbol kinds, so step never searches an empty alternation.
SymbolScan::SymbolScan(const HighlightDefinition &definition, QStringView text, bool wellFormed)
    : mDefinition(definition), mText(text), mWellFormed(wellFormed),
      mDone(definition.symbolAlternation().isEmpty())
{
}

bool SymbolScan::step(int work)
{
    const PatternAlternation &patterns = mDefinition.symbolAlternation();
    while (!mDone && work > 0) {
        const Regex &scanner = patterns.regex();
        int resumeAt = -1;
        const RegexMatch m = scanner.matchWithin(mText, mNext, mReach, mWellFormed, resumeAt);
        work -= HighlightScan::searchCost(mNext, resumeAt, m, int(mText.size()));
        if (resumeAt >= 0) {
            mNext = resumeAt;
            continue;
        }
        const int k = m.hasMatch() ? patterns.alternativeOf(m) : -1;
        if (k < 0) {
            mDone = true;
            break;
        }
        // Moved on before the check for an empty name, whose continue would otherwise find the
        // same match forever.
        mNext = Regex::continueAt(m.start(), m.end());
        const QString name = m.captured().trimmed();
        if (name.isEmpty())
            continue;
        DocumentSymbol symbol(name, m.start(), mDefinition.Symbols().at(k)->Type());
        if (auto found = mByName.constFind(name); found != mByName.constEnd()) {
            // The later match takes the earlier one's place in the list: foo at 2, bar at 10 and
            // foo at 20 give foo at 20, then bar at 10, so offsets need not ascend.
            mSymbols[*found] = symbol;
        } else {
            mByName.insert(name, mSymbols.size());
            mSymbols.append(symbol);
        }
    }
    return mDone;
}
