/*
 * Keeps the text in one run of slots split by a gap, so a slot number equals the offset before
 * gapStart and exceeds it by GapLength from there on. Readers translate offsets by that rule and
 * leave the gap where it is. insert and remove both end in replace, which moves the gap to the
 * place, sizes it, widens it over the removed characters and writes the new ones into it. setText
 * starts over with a gap of no slots.
 */
#include "text/GapBuffer.h"

#include "text/ArrayStorage.h"
#include "text/OutOfBoundsException.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int RefillGap = 256;
constexpr int MinimumGap = 32;
} // namespace

GapBuffer::GapBuffer() : buffer(getBufferStorage(0)) {}

std::unique_ptr<IBufferStorage> GapBuffer::getBufferStorage(int size) const
{
    return std::make_unique<ArrayStorage>(size);
}

void GapBuffer::setGapEnd(int value)
{
    mgapEnd = std::min(value, buffer->Size());
}

void GapBuffer::checkBounds(int offset) const
{
    // Length itself passes, since an insertion may append there.
    if (offset < 0 || offset > Length())
        throw OutOfBoundsException(QStringLiteral("Tried to access the buffer at invalid index.") +
                                   QLatin1Char('\n') + QStringLiteral("Logic length = ") +
                                   QString::number(Length()) + QStringLiteral(", index = ") +
                                   QString::number(offset));
}

QString GapBuffer::getText(int offset, int length) const
{
    if (length < 1 || Length() == 0)
        return QString();
    checkBounds(offset);
    length = std::min(length, Length() - offset);
    if (length <= 0)
        return QString();
    QString text(length, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    // With the gap in slots 5 to 14, six characters from offset 3 come as two from slot 3 and four
    // from slot 15. For an offset behind the gap, before is 0 and the second read does it all.
    const int before = std::clamp(gapStart - offset, 0, length);
    buffer->readSlots(offset, before, out);
    buffer->readSlots(offset + before + GapLength(), length - before, out + before);
    return text;
}

QString GapBuffer::getCharAt(int offset) const
{
    if (offset < 0 || offset >= Length())
        return QString();
    return QString(QChar(char16_t(getByteAt(offset))));
}

int GapBuffer::getByteAt(int offset) const
{
    if (offset < 0 || offset >= Length())
        return 0;
    return buffer->ByteAt(offset < gapStart ? offset : offset + GapLength());
}

int GapBuffer::indexOf(QStringView needle, int from, Qt::CaseSensitivity cs) const
{
    const int size = Length();
    const int n = int(needle.size());
    from = std::max(from, 0);
    if (n == 0 || from > size - n)
        return -1;
    // Each window holds the matches that start in its first `step` units whole.
    constexpr int step = 1 << 16;
    std::vector<char16_t> window(std::size_t(step + n));
    for (int at = from; at <= size - n; at += step) {
        // The extra n - 1 units complete a match that starts on the last unit of the step: a
        // needle of 3 found at 65535 in the window ends at 65537. A match at 65536 is left to the
        // next window.
        const int count = std::min(step + n - 1, size - at);
        const int before = std::clamp(gapStart - at, 0, count);
        buffer->readSlots(at, before, window.data());
        buffer->readSlots(at + before + GapLength(), count - before, window.data() + before);
        const qsizetype hit = QStringView(window.data(), count).indexOf(needle, 0, cs);
        if (hit >= 0)
            return at + int(hit);
    }
    return -1;
}

void GapBuffer::insert(int offset, const QString &text)
{
    replace(offset, 0, text);
}

int GapBuffer::removableLength(int offset, int length) const
{
    if (offset < 0 || offset >= Length() || length < 1)
        return 0;
    return std::min(length, Length() - offset);
}

bool GapBuffer::remove(int offset, int length)
{
    length = removableLength(offset, length);
    if (length == 0)
        return false;
    replace(offset, length, QString());
    return true;
}

void GapBuffer::replace(int offset, int length, const QString &text)
{
    checkBounds(offset);
    if (length < 0)
        return;
    // Clamped before any arithmetic, so no length can carry the gap end past the slots.
    length = removableLength(offset, length);
    const int count = int(text.size());
    // The gap must stand at offset first, so that the characters to remove lie right behind it. It
    // is sized before it swallows them, so a gap of 256 and a removal of 100 leave 356 slots until
    // the next edit.
    placeGap(offset);
    ensureBufferSize(count);
    setGapEnd(gapEnd() + length);
    buffer->setStringValue(offset, count, text);
    gapStart += count;
}

void GapBuffer::setText(const QString &text)
{
    const int count = int(text.size());
    buffer->setSize(count);
    buffer->setStringValue(0, count, text);
    gapStart = count / 2;
    mgapEnd = count / 2;
}

void GapBuffer::placeGap(int offset)
{
    const int distance = offset - gapStart;
    if (distance == 0)
        return;
    // The storage needs the old bounds, so both ends shift only afterwards.
    buffer->moveGap(gapStart, gapEnd(), offset);
    gapStart += distance;
    mgapEnd += distance;
}

void GapBuffer::ensureBufferSize(int n)
{
    const int gap = GapLength();
    int delta = 0;
    // A gap of 20 and an insertion of 5 add 236 slots; a gap of 300 and an insertion of 280 drop
    // only 20, so the text still fits.
    if (gap < n || gap < MinimumGap)
        delta = std::max(n, RefillGap) - gap;
    else if (gap > RefillGap)
        delta = std::max(n, MinimumGap) - gap;
    if (delta > 0)
        buffer->insertSlots(gapEnd(), delta);
    else if (delta < 0)
        buffer->removeSlots(gapEnd(), -delta);
    mgapEnd += delta;
}

QString GapBuffer::Stats() const
{
    return QStringLiteral("buffer physical: %1, logical: %2, gap: %3, lastOp µs: %4")
        .arg(buffer->Size())
        .arg(Length())
        .arg(GapLength())
        .arg(lastOpMicros);
}
