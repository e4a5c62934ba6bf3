#include "document/LineManager.h"

#include "document/LineTableMessage.h"
#include "text/GapBuffer.h"

#include "text/MessageCenter.h"

#include <algorithm>

namespace
{
constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';
} // namespace

LineManager::LineManager(const GapBuffer &buffer, int tabWidth)
    : lineEnding(QString(QChar(CR))), TextStorage(&buffer)
{
    setTabWidth(tabWidth);
}

LineManager::~LineManager()
{
    if (destroyedWhileSending)
        *destroyedWhileSending = true;
    lines.forEach([](const std::shared_ptr<TextLine> &line) { line->attach(nullptr); });
}

int LineManager::TextLength() const
{
    return TextStorage->Length();
}

int LineManager::textEnd() const
{
    return lines.empty() ? 0 : lines.back()->EndOffset();
}

void LineManager::setTabWidth(int value)
{
    mTabwidth = value;
    lines.forEach([value](const std::shared_ptr<TextLine> &line) { line->setTabWidth(value); });
}

std::shared_ptr<TextLine> LineManager::getLine(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return lines[index];
}

// ---- messages ----

void LineManager::send(Message &message)
{
    post(std::move(message), false);
}

void LineManager::post(Message &&message, bool queued)
{
    if (editDepth > 0)
        waitingMessages.emplace_back(std::move(message), queued);
    else if (queued)
        MessageCenter::queueMessage(std::move(message));
    else
        MessageCenter::sendMessage(message);
}

LineManager::EditMessages::~EditMessages()
{
    if (--table.editDepth == 0 && !table.waitingMessages.empty())
        table.sendWaitingMessages();
}

void LineManager::sendWaitingMessages()
{
    // A receiver may edit the table again (its messages follow at the end of that edit) or
    // destroy it (the rest are dropped with it).
    std::vector<std::pair<Message, bool>> messages;
    messages.swap(waitingMessages);
    bool destroyed = false;
    bool *outer = destroyedWhileSending;
    destroyedWhileSending = &destroyed;
    for (auto &[message, queued] : messages) {
        if (queued)
            MessageCenter::queueMessage(std::move(message));
        else
            MessageCenter::sendMessage(message);
        if (destroyed) {
            if (outer)
                *outer = true;
            return;
        }
    }
    destroyedWhileSending = outer;
    if (waitingMessages.empty()) {
        messages.clear();
        waitingMessages.swap(messages); // keeps the room for the next edit
    }
}

void LineManager::NotifyLineCountChanged()
{
    Message message = LineTableMessage::lineCount(Count()).make(*this);
    send(message);
}

void LineManager::NotifyLineChangedRange(int first, int count)
{
    Message message = LineTableMessage::linesChanged(first, count).make(*this);
    send(message);
}

void LineManager::NotifyMaxLineLengthChanged(int index)
{
    Message message = LineTableMessage::longestLine(index).make(*this);
    send(message);
}

void LineManager::RemoveLineSymbols(int first, int last)
{
    // Found first, so the set is sized once instead of growing through a long removal.
    std::vector<const std::shared_ptr<TextLine> *> found;
    lines.forRange(std::max(first, 0), std::min(last + 1, Count()),
                   [&found](const std::shared_ptr<TextLine> &line) {
                       if (line->LineSymbols && !line->LineSymbols->isEmpty())
                           found.push_back(&line);
                   });
    if (found.empty())
        return;
    TextLineSet voided;
    voided.reserve(found.size());
    for (const auto *line : found)
        voided.insert(*line);
    Message message = LineTableMessage::symbolsRemoved(std::move(voided)).make(*this);
    post(std::move(message), last - first > 2);
}

// ---- keeping lines and starts together ----

int LineManager::indexOf(const TextLine &line) const
{
    for (int index : {line.tableIndex, line.tableIndex + indexStepDelta})
        if (index >= 0 && index < Count() && lines[index].get() == &line)
            return index;
    return -1;
}

int LineManager::offsetOf(const TextLine &line) const
{
    const int index = indexOf(line);
    return index < 0 ? line.DataRange::offset() : starts.start(index);
}

void LineManager::setOffsetOf(const TextLine &line, int offset)
{
    const int index = indexOf(line);
    if (index >= 0)
        starts.set(index, offset);
}

void LineManager::moveIndexStep(int line)
{
    line = std::min(line, Count() - 1);
    if (indexStepDelta != 0) {
        for (int i = indexStepLine + 1; i <= line; ++i)
            lines[i]->tableIndex += indexStepDelta;
        for (int i = line + 1; i <= indexStepLine; ++i)
            lines[i]->tableIndex -= indexStepDelta;
    }
    indexStepLine = line;
    if (indexStepLine >= Count() - 1)
        indexStepDelta = 0;
}

void LineManager::linesMadeOrRemoved()
{
    // New lines are visible, so nothing changes while no line is hidden.
    if (currentInvisibleLines != 0) {
        currentInvisibleLines = -1;
        hiddenPrefixValid = false;
    }
}

void LineManager::placeLines(int at, const std::vector<std::shared_ptr<TextLine>> &made)
{
    std::vector<int> lineStarts;
    lineStarts.reserve(made.size());
    for (const auto &line : made)
        lineStarts.push_back(line->DataRange::offset());
    const int count = int(made.size());
    moveIndexStep(at - 1);
    indexStepDelta += count;
    lines.insert(at, made.begin(), made.end());
    starts.insert(at, lineStarts);
    for (int i = 0; i < count; ++i) {
        made[size_t(i)]->tableIndex = at + i - indexStepDelta;
        made[size_t(i)]->attach(this);
    }
    if (longestLineIndex >= at && longestLineIndex < Count() - int(made.size()))
        longestLineIndex += int(made.size());
    linesMadeOrRemoved();
    if (linesShifted && count > 0)
        linesShifted(at, count);
}

void LineManager::dropLines(int from, int to)
{
    moveIndexStep(from - 1);
    // One pass: each line leaves with the start the table gives it, and the table's hold on
    // it goes while it is at hand.
    int i = from;
    lines.forRange(from, to, [this, &i](std::shared_ptr<TextLine> &line) {
        line->detach(starts.start(i++));
        line.reset();
    });
    indexStepDelta -= to - from;
    lines.erase(from, to - from);
    starts.remove(from, to - from);
    if (indexStepLine >= Count() - 1)
        indexStepDelta = 0;
    if (longestLineIndex >= to)
        longestLineIndex -= to - from;
    linesMadeOrRemoved();
    if (linesShifted && to > from)
        linesShifted(from, from - to);
}

void LineManager::insertLine(int index, std::shared_ptr<TextLine> line)
{
    index = std::clamp(index, 0, Count());
    placeLines(index, {line});
    noteLineLength(index, line->length());
}

void LineManager::removeLine(int index)
{
    if (index < 0 || index >= Count())
        return;
    RemoveLineSymbols(index, index);
    if (index == longestLineIndex)
        needsLongestRescan = true;
    dropLines(index, index + 1);
}

void LineManager::RemoveLineSlice(int from, int to)
{
    const int c = Count() - 1;
    if (from < 0)
        from += c + 1;
    if (to <= 0)
        to += c + 1;
    from = std::max(from, 0);
    to = std::min(to, c + 1);
    if (to <= from)
        return;
    RemoveLineSymbols(from, to - 1);
    if (from <= longestLineIndex && longestLineIndex <= to)
        needsLongestRescan = true;
    dropLines(from, to);
}

void LineManager::noteLineLength(int index, int length)
{
    if (length <= longestLineLength)
        return;
    longestLineIndex = index;
    longestLineLength = length;
    NotifyMaxLineLengthChanged(index);
}

void LineManager::fixOffsets(int fromLine, int offset)
{
    if (fromLine < 0 || fromLine >= Count())
        return;
    starts.shiftAfter(fromLine - 1, offset - starts.start(fromLine));
}

void LineManager::rescanLenghts()
{
    longestLineIndex = -1;
    longestLineLength = -1;
    for (int i = 0; i < Count(); ++i) {
        const int length = lines[i]->length();
        if (length > longestLineLength) {
            longestLineIndex = i;
            longestLineLength = length;
        }
    }
    needsLongestRescan = false;
    if (longestLineIndex >= 0)
        NotifyMaxLineLengthChanged(longestLineIndex);
}

void LineManager::setLongestRescanHeld(bool held)
{
    longestRescanHeld = held;
    if (!held && needsLongestRescan)
        rescanLenghts();
}

void LineManager::clearDirtyLines()
{
    lines.forEach([](const std::shared_ptr<TextLine> &line) { line->isDirty = false; });
}

void LineManager::clear()
{
    RemoveLineSymbols(0, Count() - 1);
    lines.forEach([](const std::shared_ptr<TextLine> &line) { line->attach(nullptr); });
    const int removed = Count();
    lines.clear();
    starts.clear();
    if (linesShifted && removed > 0)
        linesShifted(0, -removed);
    indexStepLine = -1;
    indexStepDelta = 0;
    longestLineIndex = -1;
    longestLineLength = 0;
    lineEnding = QString(QChar(CR));
    visibilityChanged();
    mayHoldCR = false;
}

// ---- measuring and making lines ----

void LineManager::FindLineLengths(int offset, int length, std::vector<int> &lengths,
                                  std::vector<int> &delimiterLengths)
{
    // Only CR, LF and CR LF end a line; every other character, NUL included, is text. The
    // text is read in windows, each with one character more to see the LF of a CR LF.
    constexpr int Window = 1 << 16;
    lineEnding = QString(QChar(LF));
    // Cut at the end of the text, as a read of the whole range is.
    if (offset >= 0 && offset <= TextLength())
        length = std::min(length, TextLength() - offset);
    int lineStart = 0;
    for (int done = 0; done < length;) {
        const int count = std::min(Window, length - done);
        const QString text =
            TextStorage->getText(offset + done, count + (done + count < length ? 1 : 0));
        const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
        const int seen = int(text.size());
        for (int k = 0; k < count; ++k) {
            const char16_t c = units[k];
            if (c != CR && c != LF)
                continue;
            int delimiter = 1;
            if (c == CR) {
                mayHoldCR = true;
                if (k + 1 < seen && units[k + 1] == LF)
                    delimiter = 2;
            }
            k += delimiter - 1;
            const int end = done + k + 1;
            lengths.push_back(end - lineStart);
            delimiterLengths.push_back(delimiter);
            lineStart = end;
        }
        // A CR LF across the window's end took the next window's first character.
        done = std::max(done + count, lineStart);
    }
    lengths.push_back(length - lineStart);
    delimiterLengths.push_back(0);
}

int LineManager::createLines(int index, int offset, int length)
{
    std::vector<int> lengths;
    std::vector<int> delimiters;
    FindLineLengths(offset, length, lengths, delimiters);

    // Every measured line but the last ends with a line end; the rest after the last line
    // end gets a line of its own only at the end of the table.
    index = std::clamp(index, 0, Count());
    const bool atEnd = index == Count();
    const size_t made = atEnd ? lengths.size() : lengths.size() - 1;
    std::vector<std::shared_ptr<TextLine>> newLines;
    newLines.reserve(made);
    int sum = 0;
    for (size_t i = 0; i < made; ++i) {
        newLines.push_back(
            std::make_shared<TextLine>(offset + sum, lengths[i], delimiters[i], mTabwidth));
        sum += lengths[i];
    }
    placeLines(index, newLines);
    for (size_t i = 0; i < made; ++i)
        noteLineLength(index + int(i), lengths[i]);
    NotifyLineChangedRange(index, int(made));
    return int(made);
}

int LineManager::createLine(int index, int offset, int length, int delimiter)
{
    // As a measuring pass would leave it.
    if (lineEnding.size() != 1 || lineEnding.front() != QChar(LF))
        lineEnding = QString(QChar(LF));
    index = std::clamp(index, 0, Count());
    placeLines(index, {std::make_shared<TextLine>(offset, length, delimiter, mTabwidth)});
    noteLineLength(index, length);
    NotifyLineChangedRange(index, 1);
    return 1;
}

void LineManager::setText(int length)
{
    clear();
    createLines(0, 0, std::clamp(length, 0, TextLength()));
    NotifyLineCountChanged();
    NotifyMaxLineLengthChanged(longestLineIndex);
}

// ---- finding lines ----

int LineManager::getLineNumberForOffset(int offset, int removed) const
{
    if (offset == 0)
        return 0;
    if (offset == removed + TextLength()) {
        if (lines.empty())
            return 0;
        return lines.back()->delimiterLength > 0 ? Count() : Count() - 1;
    }
    return findLineNumberForOffset(offset);
}

int LineManager::getNumberOfAffectedLines(int line, int offset, int length) const
{
    const auto &first = lines[line];
    if (length == 0 || first->delimiterLength == 0)
        return 1;
    const int end = offset + length;
    const int lineEnd = first->EndOffset();
    if (end < lineEnd)
        return 1;
    if (end == lineEnd)
        return 2;
    // The table still holds the old text while the buffer holds the new one: the line of the
    // old end is read from the line starts alone, as the end of the new text says nothing.
    return findLineNumberForOffset(end) - line + 1;
}

// ---- editing ----

bool LineManager::editTouchesCR(int offset, int length, const QString &text, int line) const
{
    if (text.contains(QChar(CR)))
        return true;
    if (offset > 0 && TextStorage->getByteAt(offset - 1) == CR)
        return true;
    if (length > 0 && mayHoldCR) {
        const auto &first = lines[line];
        return offset + length > first->EndOffset() - first->delimiterLength;
    }
    return false;
}

void LineManager::replace(int offset, int length, const QString &text)
{
    const EditMessages edit(*this);
    if (length < 0)
        return;
    if (lines.empty()) {
        createLines(0, 0, TextLength());
        NotifyLineCountChanged();
        return;
    }
    const int oldEnd = textEnd();
    if (offset < 0 || offset > oldEnd)
        return;
    length = std::min(length, oldEnd - offset);
    const int inserted = int(text.size());
    const int oldCount = Count();

    const int m = std::clamp(getLineNumberForOffset(offset, length), 0, Count() - 1);
    const auto first = lines[m];
    const bool remeasure = editTouchesCR(offset, length, text, m);
    if (text.contains(QChar(CR)))
        mayHoldCR = true;

    const bool lineEndChar = text.contains(QChar(LF)) || text.contains(QChar(CR));
    const bool typedOne =
        !remeasure && length == 0 && inserted == 1 && text != lineEnding && !lineEndChar;
    const bool deletedOne = !remeasure && length == 1 && inserted == 0;
    // A folded line that leaves the table, or that is made anew, would take its fold with it
    // and leave the lines of its block hidden with nothing to open them: open such blocks
    // first. Only the one-character paths keep the first line itself.
    const int touched =
        length > 0 ? std::min(getNumberOfAffectedLines(m, offset, length), Count() - m) : 1;
    for (int i = m; i < m + touched; ++i) {
        if (lines[i]->folded && (i > m || !(typedOne || deletedOne))) {
            lines[i]->isBlockStart = true; // a fold opens from its start line
            toggleLineFolding(i);
        }
    }

    std::shared_ptr<HighlightContext> carried;
    if (length > 0) {
        const int n = touched;
        const auto last = lines[m + n - 1];
        carried = last->Context;
        first->setLength(last->EndOffset() - first->offset());
        first->delimiterLength = last->delimiterLength;
        RemoveLineSlice(m + 1, m + n);
    }

    if (typedOne) {
        RemoveLineSymbols(m, m);
        first->setLength(first->length() + 1);
        fixOffsets(m + 1, first->EndOffset());
        NotifyLineChangedRange(m, 1);
        noteLineLength(m, first->length());
    } else if (deletedOne) {
        RemoveLineSymbols(m, m);
        first->setLength(first->length() - 1);
        fixOffsets(m + 1, first->EndOffset());
        NotifyLineChangedRange(m, 1);
        // Deleting a line end joins two lines: the joined line can outgrow the longest one.
        if (m == longestLineIndex)
            needsLongestRescan = true;
        else
            noteLineLength(m, first->length());
    } else {
        // Beside a CR the neighbours can join or part a CR LF pair: measure them again too.
        const int a = remeasure ? std::max(m - 1, 0) : m;
        const int b = remeasure ? std::min(m + 1, Count() - 1) : m;
        // The last line made ends where the region ended: it keeps the region's end context,
        // so the highlighter sees whether the context open after it has changed.
        const auto endContext = b != m ? lines[b]->Context : length > 0 ? carried : first->Context;
        // Without a CR nearby and without a line end inserted, the region stays one line
        // that ends as the old one did: it is made without measuring its text.
        const int made = replaceRegion(a, b, length, inserted, !remeasure && !lineEndChar);
        if (made > 0)
            lines[a + made - 1]->Context = endContext;
        if (carried) {
            if (auto line = getLine(m)) {
                line->Context = carried;
                NotifyLineChangedRange(m, 1);
            }
        }
    }
    if (needsLongestRescan && !longestRescanHeld)
        rescanLenghts();
    if (Count() != oldCount)
        NotifyLineCountChanged();
}

int LineManager::replaceRegion(int first, int last, int length, int inserted, bool oneLine)
{
    const int regionStart = lines[first]->offset();
    const int newLength = lines[last]->EndOffset() - regionStart - length + inserted;
    const int delimiter = lines[last]->delimiterLength;
    std::vector<bool> dirty;
    for (int i = first; i <= last; ++i)
        dirty.push_back(lines[i]->isDirty);
    if (first == last)
        removeLine(first);
    else
        RemoveLineSlice(first, last + 1);
    const int k = oneLine && first == last
                      ? createLine(first, regionStart, newLength, delimiter)
                      : createLines(first, regionStart, newLength);
    fixOffsets(first + k, k > 0 ? lines[first + k - 1]->EndOffset() : regionStart);
    for (int i = 0; i < k && i < int(dirty.size()); ++i)
        lines[first + i]->isDirty = dirty[size_t(i)];
    return k;
}
