#pragma once
// The background highlighter of one edit control, run as a job on the GUI thread. A run takes
// the newest queued line range, highlights the lines on screen that still wait before each of
// its lines, carries a changed end context on to the following lines, and repairs fold states
// that an edit made inconsistent. It reports on the bus with itself as sender
// (HighlighterMessage): a line was highlighted and the lines on screen are done (both sent at
// once), all queued work is done (queued). A slice pauses only after a whole line, a step of
// a carry-on walk or a range, or inside a long line.
//
// A line longer than longLineLength() is coloured across several steps, each a bounded amount
// of the engine's searching; the line keeps the segments it has until the run takes its new
// ones at once, and the run goes on from there as after any line. The colouring begins anew
// when the line's text, its start context or the definition changes meanwhile. Highlighting
// such a line at once (HighlightLine, the caret line of an edit) shows it plain and queues it
// for the run.

#include "document/HighlightHost.h"
#include "platform/CooperativeJob.h"
#include "text/Message.h"

#include <memory>
#include <optional>
#include <vector>

class GapBuffer;
class HighlightContext;
class HighlightDefinition;
class LineManager;
class ModifiedLineRange;
class ModifiedLineRangeManager;
class LineColouring;
class TextLine;

class LineHighlighter : public platform::CooperativeJob, public MessageSender
{
public:
    // The lines highlighted during one queued range, by index. Emptying it costs nothing,
    // as the queue hands out many one-line ranges.
    class DoneLines
    {
    public:
        bool contains(int line) const
        {
            return line >= 0 && std::size_t(line) < mStamp.size() && mStamp[line] == mCurrent;
        }
        void insert(int line);
        void clear();

    private:
        std::vector<quint32> mStamp;
        quint32 mCurrent = 1;
    };

    // Schedules the first run; the creator registers for the messages after this returns.
    // Made through CooperativeJob::make<LineHighlighter>(owner, ...).
    LineHighlighter(Made made, HighlightHost *owner, std::shared_ptr<HighlightDefinition> definition,
                    std::shared_ptr<ModifiedLineRangeManager> changedLines,
                    std::shared_ptr<GapBuffer> buffer, std::shared_ptr<LineManager> lines);
    ~LineHighlighter() override;

    // No line of a program comes near this length (UTF-16 units, line end included); a line
    // this long colours in a few milliseconds.
    static constexpr int DefaultLongLineLength = 16384;
    // About a millisecond of searching (units of HighlightScan::step).
    static constexpr int DefaultWorkPerStep = 2048;
    int longLineLength() const { return mLongLineLength; }
    // Other bounds, for tests and benchmarks.
    void setLongLines(int length, int workPerStep)
    {
        mLongLineLength = length;
        mWorkPerStep = workPerStep;
    }

    // Highlights one line at once and carries a changed end context on through the lines on
    // screen; the first line past the screen is queued for the run. doneLines may be null.
    void HighlightLine(int line, DoneLines *doneLines = nullptr);

    // The caret line of an edit: noted while the line table reports the change, highlighted
    // by HighlightNotedLine once the table is consistent again (still inside the edit).
    void NoteLineToHighlight(int line) { mNotedLine = line; }
    void HighlightNotedLine();

    // Plain text when null. The control replaces it when its own definition changes.
    std::shared_ptr<HighlightDefinition> definition;

protected:
    bool Event_Step() override;
    void Event_Killed() override;

private:
    using Context = std::shared_ptr<HighlightContext>;
    // A carry-on walk from one highlighted line through the following ones.
    struct Walk {
        enum Kind { None, Open, Closed } kind = None;
        int n = 0;
        // The context open at the end of line n - 1 now.
        Context ctx;
        // Open: what that end context was before the walk reached line n - 1. Closed: the
        // context the first line used to leave open.
        Context before;
        // Stop at the first line off screen and queue it.
        bool screenOnly = false;
    };

    // A long line being coloured across steps, and what the run does once it is: what it
    // would have done after highlighting the line at once.
    struct LongLine {
        enum Caller { ScreenLine, RangeLine, WalkLine } caller;
        int line;
        // The line, known by address, the context it starts in and the definition.
        const TextLine *text;
        Context start;
        std::shared_ptr<HighlightDefinition> definition;
        std::unique_ptr<LineColouring> colouring;
    };
    enum class Outcome { Skipped, Highlighted, Begun };

    HighlightHost *owner();
    // Highlights the line, repairs its fold and reports it; the walk the change asks for goes
    // into walk. In the run (not screenOnly) a long line's colouring is only begun.
    Outcome highlightOne(int line, DoneLines *doneLines, Walk &walk, bool screenOnly,
                         LongLine::Caller caller);
    // What follows the highlighting of the line.
    void lineDone(int line, const Context &old, const Context &ctx, DoneLines *doneLines,
                  Walk &walk, bool screenOnly);
    // One step of a walk; ends it when it is done. A walk of the run (not screenOnly) only
    // begins the colouring of a long line.
    void walkStep(Walk &walk, DoneLines *doneLines);
    // What follows the highlighting of the walk's line.
    void walkLineDone(Walk &walk, const Context &ctx, DoneLines *doneLines);
    // The walk's next line after its line, or its end when no context is open.
    void walkMovesOn(Walk &walk, DoneLines *doneLines);
    // Ends a walk outside the run at a line shown plain.
    void walkShownPlain(Walk &walk);
    // Goes on with the long line, and once it is coloured with what follows.
    void longLineStep();
    // Gives the long line up and queues it (nothing when there is none).
    void dropLongLine();
    // Queues one line for highlighting, unless the run's current range is still to reach
    // it: the range then highlights it from the same neighbours, and only once.
    void queueLine(int line, const DoneLines *doneLines);
    // Reports a line a walk highlighted; false, ending the walk, when that killed the run.
    bool reportWalkLine(int line, quint64 epoch, Walk &walk);
    bool onScreen(int line);
    // Keeps the queue and the run's own line numbers on the same lines while an edit makes
    // or removes lines.
    void linesShifted(int at, int count);
    // The line's end context once it is highlighted from start. A long line is not coloured
    // at once: in the run its colouring begins (as for caller), else it is shown plain and
    // queued; there is no result then.
    std::optional<Context> highlightText(int line, const Context &start,
                                         std::optional<LongLine::Caller> caller);
    // true when the run that the current step belongs to was killed meanwhile.
    bool abandoned(quint64 epoch) const { return epoch != mEpoch; }

    void DoneWithScreenLines();
    void HighlightingDone();
    void LineHighlighted(int line);

    std::shared_ptr<GapBuffer> buffer;
    std::shared_ptr<ModifiedLineRangeManager> changedLines;
    std::shared_ptr<LineManager> lines;
    WeakRef<HighlightHost> Reference;
    bool mHadOwner;

    // The run's own state between steps.
    std::shared_ptr<ModifiedLineRange> mRange;
    DoneLines mDoneLines;
    bool mScreenWorked = false;
    Walk mWalk;
    quint64 mEpoch = 0;
    std::optional<int> mNotedLine;
    std::unique_ptr<LongLine> mLongLine;
    int mLongLineLength = DefaultLongLineLength;
    int mWorkPerStep = DefaultWorkPerStep;
};
