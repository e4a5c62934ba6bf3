#include "document/LineHighlighter.h"
#include "document/HighlighterMessage.h"

#include "syntax/HighlightDefinition.h"
#include "text/GapBuffer.h"
#include "document/LineManager.h"
#include "document/TextLine.h"
#include "text/MessageCenter.h"
#include "text/ModifiedLineRangeManager.h"

LineHighlighter::LineHighlighter(Made made, HighlightHost *owner,
                                 std::shared_ptr<HighlightDefinition> definition,
                                 std::shared_ptr<ModifiedLineRangeManager> changedLines,
                                 std::shared_ptr<GapBuffer> buffer,
                                 std::shared_ptr<LineManager> lines)
    : CooperativeJob(made), definition(std::move(definition)), buffer(std::move(buffer)),
      changedLines(std::move(changedLines)), lines(std::move(lines)), Reference(owner),
      mHadOwner(owner != nullptr)
{
    setPriority(5);
    if (this->lines)
        this->lines->setLinesShiftedObserver(
            this, [this](int at, int count) { linesShifted(at, count); });
    Run();
}

LineHighlighter::~LineHighlighter()
{
    if (lines)
        lines->removeLinesShiftedObserver(this);
}

void LineHighlighter::linesShifted(int at, int count)
{
    if (changedLines)
        changedLines->shiftLines(at, count);
    if (mRange)
        mRange->shiftLines(at, count);
    // Done lines are known by number: forget them, at worst a line is highlighted twice.
    mDoneLines.clear();
    if (mLongLine && at <= mLongLine->line) {
        // The long line is queued anew under its new number, as a walk's next line is.
        ModifiedLineRange next(mLongLine->line, 1);
        next.shiftLines(at, count);
        if (mLongLine->caller == LongLine::WalkLine)
            mWalk = Walk();
        mLongLine.reset();
        if (changedLines)
            changedLines->AddRange(std::make_shared<ModifiedLineRange>(next.offset(), 1));
    }
    if (mWalk.kind != Walk::None && at <= mWalk.n) {
        // The line before the walk's next one may be another line now, so the context the walk
        // carries is no longer known to be its start: that line is queued instead.
        ModifiedLineRange next(mWalk.n, 1);
        next.shiftLines(at, count);
        mWalk = Walk();
        if (changedLines)
            changedLines->AddRange(std::make_shared<ModifiedLineRange>(next.offset(), 1));
    }
}

void LineHighlighter::DoneLines::insert(int line)
{
    if (line < 0)
        return;
    if (std::size_t(line) >= mStamp.size())
        mStamp.resize(std::size_t(line) + 1, 0);
    mStamp[std::size_t(line)] = mCurrent;
}

void LineHighlighter::DoneLines::clear()
{
    if (++mCurrent == 0) {
        std::fill(mStamp.begin(), mStamp.end(), 0);
        mCurrent = 1;
    }
}

HighlightHost *LineHighlighter::owner()
{
    if (!mHadOwner) {
        Kill();
        return nullptr;
    }
    return Reference.get();
}

bool LineHighlighter::Event_Step()
{
    const quint64 epoch = mEpoch;
    HighlightHost *host = owner();
    if (!host || !changedLines || !lines || !buffer)
        return false;
    if (mLongLine) {
        longLineStep();
        return true;
    }
    if (mWalk.kind != Walk::None) {
        walkStep(mWalk, &mDoneLines);
        return true;
    }
    if (!mRange) {
        if (changedLines->RangeCount() < 1) {
            HighlightingDone();
            return false;
        }
        // Taken and started in one step: the run pauses after a line, not in between.
        mRange = changedLines->NextRange();
        mDoneLines.clear();
        mScreenWorked = false;
    }
    if (!mRange->NextIndex()) {
        mRange.reset();
        return true;
    }
    // The lines on screen come before every line of the range; the screen is read anew each
    // time, as painting may have moved it between slices.
    ModifiedLineRange &screen = host->VisibleLineRange();
    if (screen.NextIndex()) {
        Walk walk;
        if (highlightOne(screen.CurrentIndex(), &mDoneLines, walk, false, LongLine::ScreenLine) ==
            Outcome::Begun)
            return true;
        if (!abandoned(epoch)) {
            mScreenWorked = true;
            mWalk = walk;
        }
        return true;
    }
    if (mScreenWorked) {
        mScreenWorked = false;
        DoneWithScreenLines();
        if (abandoned(epoch))
            return true;
    }
    Walk walk;
    if (highlightOne(mRange->CurrentIndex(), &mDoneLines, walk, false, LongLine::RangeLine) ==
        Outcome::Begun)
        return true;
    if (!abandoned(epoch))
        mWalk = walk;
    return true;
}

void LineHighlighter::longLineStep()
{
    LongLine &job = *mLongLine;
    const auto t = lines->getLine(job.line);
    if (!t || t.get() != job.text || !definition || t->length() <= mLongLineLength) {
        // Another line stands there now, it is short now or colours are plain: the line is
        // done anew.
        dropLongLine();
        return;
    }
    const auto previous = lines->getLine(job.line - 1);
    const Context start = previous ? previous->Context : nullptr;
    const auto begin = [&] {
        job.start = start;
        job.definition = definition;
        job.colouring = t->beginHighlight(definition.get(), start);
    };
    if (definition != job.definition || start != job.start ||
        t->length() != job.colouring->length())
        begin();
    if (!job.colouring->step(mWorkPerStep, *buffer, t->offset()))
        return;
    // An edit that kept the line and its length: the colouring is of a text the line no
    // longer has.
    if (!job.colouring->isTextOf(*buffer, t->offset())) {
        begin();
        return;
    }
    const Context old = t->Context;
    const Context ctx = t->takeHighlight(*job.colouring);
    const auto caller = job.caller;
    const int line = job.line;
    mLongLine.reset();
    if (caller == LongLine::WalkLine) {
        walkLineDone(mWalk, ctx, &mDoneLines);
        return;
    }
    const quint64 epoch = mEpoch;
    Walk walk;
    lineDone(line, old, ctx, &mDoneLines, walk, false);
    if (abandoned(epoch))
        return;
    if (caller == LongLine::ScreenLine)
        mScreenWorked = true;
    mWalk = walk;
}

void LineHighlighter::dropLongLine()
{
    if (!mLongLine)
        return;
    const int line = mLongLine->line;
    if (mLongLine->caller == LongLine::WalkLine)
        mWalk = Walk();
    mLongLine.reset();
    if (lines && lines->getLine(line))
        queueLine(line, nullptr);
}

void LineHighlighter::Event_Killed()
{
    // The range in progress is lost, as it already left the queue; what is queued stays.
    ++mEpoch;
    mRange.reset();
    mDoneLines.clear();
    mScreenWorked = false;
    mWalk = Walk();
    mLongLine.reset();
}

void LineHighlighter::HighlightLine(int line, DoneLines *doneLines)
{
    // The host may drop its highlighter while it handles a message sent from here.
    const auto keepAlive = weak_from_this().lock();
    Walk walk;
    if (highlightOne(line, doneLines, walk, true, LongLine::RangeLine) == Outcome::Skipped)
        return;
    while (walk.kind != Walk::None)
        walkStep(walk, doneLines);
}

void LineHighlighter::HighlightNotedLine()
{
    if (!mNotedLine)
        return;
    const auto keepAlive = weak_from_this().lock();
    const int line = *mNotedLine;
    mNotedLine.reset();
    HighlightLine(line, nullptr);
}

std::optional<LineHighlighter::Context>
LineHighlighter::highlightText(int line, const Context &start,
                               std::optional<LongLine::Caller> caller)
{
    const auto t = lines->getLine(line);
    if (!t)
        return nullptr;
    // A colouring of the line in progress is of a text or start that this one replaces.
    if (mLongLine && mLongLine->line == line && !caller)
        dropLongLine();
    if (!definition || t->length() <= mLongLineLength)
        return t->Highlight(definition.get(), *buffer, start, 0);
    if (!caller) {
        t->showPlain(*buffer, definition->DefaultColor());
        queueLine(line, nullptr);
        return std::nullopt;
    }
    mLongLine.reset(new LongLine{*caller, line, t.get(), start, definition,
                                 t->beginHighlight(definition.get(), start)});
    mLongLine->colouring->step(mWorkPerStep, *buffer, t->offset());
    return std::nullopt;
}

LineHighlighter::Outcome LineHighlighter::highlightOne(int line, DoneLines *doneLines, Walk &walk,
                                                       bool screenOnly, LongLine::Caller caller)
{
    HighlightHost *host = owner();
    if (!host || !lines || !buffer)
        return Outcome::Skipped;
    const auto t = lines->getLine(line);
    if (!t)
        return Outcome::Skipped;
    if (doneLines && doneLines->contains(line))
        return Outcome::Skipped;
    const auto previous = lines->getLine(line - 1);
    const Context start = previous ? previous->Context : nullptr;
    const Context old = t->Context;
    const auto ctx = highlightText(line, start, screenOnly ? std::nullopt : std::optional(caller));
    if (ctx) {
        lineDone(line, old, *ctx, doneLines, walk, screenOnly);
        return Outcome::Highlighted;
    }
    if (!screenOnly)
        return Outcome::Begun;
    // Shown plain: the run colours it and carries its end context on.
    walk = Walk();
    LineHighlighted(line);
    return Outcome::Highlighted;
}

void LineHighlighter::lineDone(int line, const Context &old, const Context &ctx,
                               DoneLines *doneLines, Walk &walk, bool screenOnly)
{
    HighlightHost *host = owner();
    const auto t = lines->getLine(line);
    if (!host || !t)
        return;
    const quint64 epoch = mEpoch;
    const bool foldingOn = host->EnableLineFoldings();
    if (doneLines)
        doneLines->insert(line);

    // A consistent block hides its end line exactly when its start is folded. While no line
    // is hidden an unfolded block is consistent, and the search for its end is saved.
    if (foldingOn && (t->isBlockStart || t->folded) && (t->folded || lines->invisibleLines() > 0)) {
        const auto u = lines->getLine(lines->nextBlockEndLine(line, true));
        if (u && (t->folded == u->visible || (t->folded && !t->isBlockStart))) {
            t->isBlockStart = true;
            lines->toggleLineFolding(line);
        }
    }
    LineHighlighted(line);
    if (abandoned(epoch))
        return;

    walk = Walk();
    walk.n = line + 1;
    walk.screenOnly = screenOnly;
    if (ctx) {
        walk.kind = Walk::Open;
        walk.ctx = ctx;
        walk.before = old;
    } else if (old) {
        walk.kind = Walk::Closed;
        walk.before = old;
    }
}

void LineHighlighter::walkStep(Walk &walk, DoneLines *doneLines)
{
    const int n = walk.n;
    const auto t = lines->getLine(n);
    const auto caller =
        walk.screenOnly ? std::nullopt : std::optional(LongLine::WalkLine);
    if (walk.kind == Walk::Open) {
        if (!t) {
            walk.kind = Walk::None;
            return;
        }
        if (walk.screenOnly && !onScreen(n)) {
            walk.kind = Walk::None;
            queueLine(n, doneLines);
            return;
        }
        // A line is passed over only when it starts in the same context as before and its
        // stored end context is the open one: then it is wholly inside and unchanged.
        const bool startUnchanged = walk.before == walk.ctx;
        walk.before = t->Context;
        if (!startUnchanged || t->Context != walk.ctx) {
            if (const auto ctx = highlightText(n, walk.ctx, caller))
                walkLineDone(walk, *ctx, doneLines);
            else if (walk.screenOnly)
                walkShownPlain(walk);
            return;
        }
        walkMovesOn(walk, doneLines);
        return;
    }
    // Closed: the lines that were inside the context the first line used to leave open.
    if (!t || t->Context != walk.before) {
        walk.kind = Walk::None;
        if (t)
            queueLine(n, doneLines);
        return;
    }
    if (walk.screenOnly && !onScreen(n)) {
        walk.kind = Walk::None;
        queueLine(n, doneLines);
        return;
    }
    if (doneLines)
        doneLines->insert(n);
    if (const auto ctx = highlightText(n, walk.ctx, caller))
        walkLineDone(walk, *ctx, doneLines);
    else if (walk.screenOnly)
        walkShownPlain(walk);
}

void LineHighlighter::walkLineDone(Walk &walk, const Context &ctx, DoneLines *doneLines)
{
    const quint64 epoch = mEpoch;
    const int n = walk.n;
    walk.ctx = ctx;
    if (!reportWalkLine(n, epoch, walk))
        return;
    if (walk.kind == Walk::Closed) {
        walk.n = n + 1;
        return;
    }
    if (doneLines)
        doneLines->insert(n);
    walkMovesOn(walk, doneLines);
}

void LineHighlighter::walkMovesOn(Walk &walk, DoneLines *doneLines)
{
    const int n = walk.n;
    if (!walk.ctx) {
        walk.kind = Walk::None;
        if (lines->getLine(n + 1))
            queueLine(n + 1, doneLines);
        return;
    }
    walk.n = n + 1;
}

void LineHighlighter::walkShownPlain(Walk &walk)
{
    // The run colours the line and carries its end context on from there.
    walk.kind = Walk::None;
    LineHighlighted(walk.n);
}

bool LineHighlighter::reportWalkLine(int line, quint64 epoch, Walk &walk)
{
    LineHighlighted(line);
    if (!abandoned(epoch))
        return true;
    // Killed meanwhile: the walk ends with its run.
    walk.kind = Walk::None;
    return false;
}

void LineHighlighter::queueLine(int line, const DoneLines *doneLines)
{
    if (HighlightHost *host = owner())
        host->InvalidateLine(line);
    const bool rangeWillReach = mRange && doneLines == &mDoneLines && !doneLines->contains(line) &&
                                mRange->inRange(line) && mRange->peekIndex() >= 0 &&
                                line >= mRange->peekIndex();
    if (changedLines && !rangeWillReach)
        changedLines->AddRange(std::make_shared<ModifiedLineRange>(line, 1));
}

bool LineHighlighter::onScreen(int line)
{
    HighlightHost *host = owner();
    return host && host->VisibleLineRange().inRange(line);
}

void LineHighlighter::DoneWithScreenLines()
{
    Message m = HighlighterMessage::screenLinesDone().make(*this);
    MessageCenter::sendMessage(m);
}

void LineHighlighter::HighlightingDone()
{
    MessageCenter::queueMessage(HighlighterMessage::complete().make(*this));
}

void LineHighlighter::LineHighlighted(int line)
{
    Message m = HighlighterMessage::lineHighlighted(line).make(*this);
    MessageCenter::sendMessage(m);
}
