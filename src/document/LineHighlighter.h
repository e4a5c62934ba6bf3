#pragma once
// The background highlighter of one edit control, run as a job on the GUI thread. A run takes
// the newest queued line range, highlights the lines on screen that still wait before each of
// its lines, carries a changed end context on to the following lines, and repairs fold states
// that an edit made inconsistent. It reports on the bus with itself as sender
// (HighlighterMessage): a line was highlighted and the lines on screen are done (both sent at
// once), all queued work is done (queued). A slice pauses only after a whole line, a step of
// a carry-on walk or a range.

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

    HighlightHost *owner();
    // Highlights the line, repairs its fold and reports it; the walk the change asks for goes
    // into walk. false when the line was not highlighted.
    bool highlightOne(int line, DoneLines *doneLines, Walk &walk, bool screenOnly);
    // One step of a walk; ends it when it is done.
    void walkStep(Walk &walk, DoneLines *doneLines);
    // Queues one line for highlighting, unless the run's current range is still to reach
    // it: the range then highlights it from the same neighbours, and only once.
    void queueLine(int line, const DoneLines *doneLines);
    // Reports a line a walk highlighted; false, ending the walk, when that killed the run.
    bool reportWalkLine(int line, quint64 epoch, Walk &walk);
    bool onScreen(int line);
    // Keeps the queue and the run's own line numbers on the same lines while an edit makes
    // or removes lines.
    void linesShifted(int at, int count);
    Context highlightText(int line, const Context &start);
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
};
