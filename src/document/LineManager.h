#pragma once
// The line table of one document: its lines in text order over the document's GapBuffer,
// kept in step with every edit, with the longest line, folding, and the mapping between
// lines and screen rows. Changes are reported on the message bus with the table as sender
// (LineTableMessage): the line count, lines changed, the longest line, and lines whose
// symbols became void (queued when more than three lines).
//
// The table always equals an independent split of the text at CR LF, CR and LF. Typing moves
// no other line: the starts of later lines shift lazily (LineStarts), and lines read their
// offset from the table. Lines taken out of the table stay valid for whoever keeps them.

#include "document/LineStarts.h"
#include "text/SplitVector.h"
#include "document/TextLine.h"

#include "text/Message.h"

#include <QString>

#include <functional>

#include <memory>
#include <vector>

class GapBuffer;

class LineManager : public MessageSender, public LineOffsetSource
{
public:
    LineManager(const GapBuffer &buffer, int tabWidth);
    virtual ~LineManager();
    LineManager(const LineManager &) = delete;
    LineManager &operator=(const LineManager &) = delete;

    int Count() const { return lines.size(); }
    int TabWidth() const { return mTabwidth; }
    void setTabWidth(int value);

    // Rebuilds the table from the first length characters of the buffer.
    void setText(int length);
    // Repairs the table after the buffer had length characters at offset replaced by text.
    // A length past the end of the old text stops at its end; a negative length or an offset
    // outside the old text changes nothing.
    void replace(int offset, int length, const QString &text);
    void insert(int offset, const QString &text) { replace(offset, 0, text); }
    void remove(int offset, int length) { replace(offset, length, QString()); }

    // Null outside 0 .. Count - 1.
    std::shared_ptr<TextLine> getLine(int index) const;
    // The line holding offset; 0 for offset 0, and for the end of the text the last line.
    int getLineNumberForOffset(int offset, int removed) const;
    std::shared_ptr<TextLine> getLongestLine() const { return getLine(longestLineIndex); }
    int LongestLineIdx() const { return longestLineIndex; }
    // While held, losing the longest line does not search all lines for the next one at
    // every edit: one search runs when the hold ends. Many edits in one command (Replace All)
    // stay linear in the number of lines.
    void setLongestRescanHeld(bool held);
    void rescanLenghts();
    void clear();
    void clearDirtyLines();
    void MarkAllLinesAsChanged() { NotifyLineChangedRange(0, Count()); }
    // Told of every change of the line numbering, while it happens: count lines made before
    // line at (count > 0) or lines at .. at - count - 1 removed (count < 0). One observer at a
    // time, known by its owner; removing it takes the owner that set it.
    void setLinesShiftedObserver(const void *owner, std::function<void(int at, int count)> observer)
    {
        linesShiftedOwner = owner;
        linesShifted = std::move(observer);
    }
    void removeLinesShiftedObserver(const void *owner)
    {
        if (owner != linesShiftedOwner)
            return;
        linesShiftedOwner = nullptr;
        linesShifted = nullptr;
    }

    // Folding: a block runs from a line with isBlockStart to the matching line with
    // isBlockEnd; folding hides the lines after its first up to and including its last.
    int invisibleLines();
    int toggleLineFolding(int line);
    void foldAll();
    void unfoldAll();
    void revealLine(int line);
    int nextBlockEndLine(int line, bool force) const;
    int previousBlockStartLine(int line, bool force) const;
    int nextVisibleLine(int line);
    int previousVisibleLine(int line);
    // The screen row of a line (a hidden line gets the row of the visible line before it).
    int getNumberOfVisibleLinesUpToLine(int line);
    // The line shown in a screen row; at most the last line while lines are hidden.
    int getNumberOfLinesNeededToView(int row);

    // What a typed Return inserts: CR until lines have been made, LF after.
    QString lineEnding;

protected:
    int TextLength() const;

    void appendLine(std::shared_ptr<TextLine> line) { insertLine(Count(), std::move(line)); }
    void insertLine(int index, std::shared_ptr<TextLine> line);
    void removeLine(int index);
    // Removes lines from .. to - 1; negative from and a to of 0 or less count from the end.
    void RemoveLineSlice(int from, int to);
    void RemoveLineSymbols(int first, int last);
    int createLines(int index, int offset, int length);
    void fixOffsets(int fromLine, int offset);
    int findLineNumberForOffset(int offset) const { return starts.findLine(offset); }
    int getNumberOfAffectedLines(int line, int offset, int length) const;
    void NotifyLineChangedRange(int first, int count);
    void NotifyLineCountChanged();
    void NotifyMaxLineLengthChanged(int index);
    int calcInvisibleLines();

    int currentInvisibleLines = -1;
    SplitVector<std::shared_ptr<TextLine>> lines;
    int longestLineIndex = 0;
    int longestLineLength = 0;
    bool needsLongestRescan = false;
    bool longestRescanHeld = false;
    const GapBuffer *TextStorage;

private:
    // The lengths of the lines in the storage's characters offset .. offset + length - 1,
    // read a window at a time.
    void FindLineLengths(int offset, int length, std::vector<int> &lengths,
                         std::vector<int> &delimiterLengths);
    void placeLines(int at, const std::vector<std::shared_ptr<TextLine>> &made);
    void dropLines(int from, int to);
    // A line longer than the longest so far becomes the longest, and the table says so.
    void noteLineLength(int index, int length);
    int offsetOf(const TextLine &line) const override;
    void setOffsetOf(const TextLine &line, int offset) override;
    // The index of a line of the table; -1 for a line that is not in it.
    int indexOf(const TextLine &line) const;
    void moveIndexStep(int line);
    void linesMadeOrRemoved();
    void visibilityChanged();
    void ensureHiddenPrefix();
    bool editTouchesCR(int offset, int length, const QString &text, int line) const;
    // Makes lines first .. last again from the new text; answers the number of lines made.
    // oneLine: the new text of the region is known to be one line ending as line last did.
    int replaceRegion(int first, int last, int length, int inserted, bool oneLine);
    // Makes the line of length characters at offset with that line end, as createLines
    // would for a text holding no other line end.
    int createLine(int index, int offset, int length, int delimiter);
    int textEnd() const;
    // Messages of an edit wait until the edit is done, so a receiver never reads a table whose
    // offsets are still being fixed; they go out in the order they were made.
    struct EditMessages {
        explicit EditMessages(LineManager &table) : table(table) { ++table.editDepth; }
        ~EditMessages();
        EditMessages(const EditMessages &) = delete;
        EditMessages &operator=(const EditMessages &) = delete;
        LineManager &table;
    };
    void send(Message &message);
    void post(Message &&message, bool queued);
    void sendWaitingMessages();

    int mTabwidth = 0;
    std::function<void(int, int)> linesShifted;
    const void *linesShiftedOwner = nullptr;
    LineStarts starts;
    // Lines after indexStepLine stand indexStepDelta places later than their tableIndex
    // says, so making a line does not renumber every line after it.
    int indexStepLine = -1;
    int indexStepDelta = 0;
    // true when the text measured or inserted since the last setText may hold a CR: only
    // then can an edit beside a line end pair or part a CR LF.
    bool mayHoldCR = false;
    // hiddenBefore[i]: the invisible lines among 0 .. i - 1; rebuilt on demand.
    std::vector<int> hiddenBefore;
    bool hiddenPrefixValid = false;
    // The edits in progress and the messages they made (queued or sent at once).
    int editDepth = 0;
    std::vector<std::pair<Message, bool>> waitingMessages;
    // Set while waiting messages are delivered: the destructor marks it, so the delivery
    // notices that a receiver destroyed the table.
    bool *destroyedWhileSending = nullptr;
};
