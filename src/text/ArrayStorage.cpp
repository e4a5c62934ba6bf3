#include "text/ArrayStorage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// The reserve given to a reallocated array: large enough that a long run of typing at one
// place does not reallocate again, in proportion so that the copy is paid rarely.
qsizetype reserveFor(int size)
{
    return std::max<qsizetype>(4096, size / 8);
}

// Past this reserve the array gives memory back at its next removal.
bool reserveTooLarge(qsizetype hole, int size)
{
    return hole > std::max<qsizetype>(65536, size / 2);
}

void moveUnits(char16_t *to, const char16_t *from, qsizetype count)
{
    if (count > 0)
        std::memmove(to, from, size_t(count) * sizeof(char16_t));
}

} // namespace

ArrayStorage::ArrayStorage(int size)
{
    setSize(size);
}

int ArrayStorage::clip(int offset, int count) const
{
    if (offset < 0 || count <= 0 || offset >= mSize)
        return 0;
    return std::min(count, mSize - offset);
}

int ArrayStorage::ByteAt(int index) const
{
    if (index < 0 || index >= mSize)
        return 0;
    return mUnits[physical(index)];
}

void ArrayStorage::Copy(const IBufferStorage &source, int sourceOffset, int targetOffset, int count)
{
    if (count <= 0 || sourceOffset < 0 || targetOffset < 0)
        return;
    count = std::min({count, source.Size() - sourceOffset, mSize - targetOffset});
    if (count <= 0)
        return;
    std::vector<char16_t> units(static_cast<size_t>(count));
    source.readSlots(sourceOffset, count, units.data());
    writeSlots(targetOffset, count, units.data());
}

void ArrayStorage::setSize(int n)
{
    n = std::max(0, n);
    placeHole(mSize);
    auto units = std::make_unique<char16_t[]>(size_t(std::max(n, 1)));
    const int kept = std::min(n, mSize);
    moveUnits(units.get(), mUnits.get(), kept);
    mUnits = std::move(units);
    mCapacity = n;
    mSize = n;
    mHoleAt = n;
    mHole = 0;
}

QString ArrayStorage::StringValue(int offset, int count) const
{
    count = clip(offset, count);
    if (count == 0)
        return QString();
    QString text(count, Qt::Uninitialized);
    readSlots(offset, count, reinterpret_cast<char16_t *>(text.data()));
    return text;
}

void ArrayStorage::setStringValue(int offset, int count, const QString &text)
{
    count = clip(offset, std::min<qsizetype>(count, text.size()));
    if (count > 0)
        writeSlots(offset, count, reinterpret_cast<const char16_t *>(text.constData()));
}

int ArrayStorage::readSlots(int offset, int count, char16_t *out) const
{
    count = clip(offset, count);
    const int before = std::clamp(mHoleAt - offset, 0, count);
    moveUnits(out, mUnits.get() + offset, before);
    moveUnits(out + before, mUnits.get() + physical(offset + before), count - before);
    return count;
}

void ArrayStorage::writeSlots(int offset, int count, const char16_t *in)
{
    const int before = std::clamp(mHoleAt - offset, 0, count);
    moveUnits(mUnits.get() + offset, in, before);
    moveUnits(mUnits.get() + physical(offset + before), in + before, count - before);
}

void ArrayStorage::placeHole(int at)
{
    char16_t *units = mUnits.get();
    if (at < mHoleAt)
        moveUnits(units + at + mHole, units + at, mHoleAt - at);
    else if (at > mHoleAt)
        moveUnits(units + mHoleAt, units + mHoleAt + mHole, at - mHoleAt);
    mHoleAt = at;
}

void ArrayStorage::reallocate(qsizetype hole)
{
    const qsizetype capacity = mSize + hole;
    // Only the characters are copied in; the hole is free room that nothing reads, so the
    // array is not cleared first.
    auto units =
        std::make_unique_for_overwrite<char16_t[]>(size_t(std::max<qsizetype>(capacity, 1)));
    moveUnits(units.get(), mUnits.get(), mHoleAt);
    moveUnits(units.get() + mHoleAt + hole, mUnits.get() + mHoleAt + mHole, mSize - mHoleAt);
    mUnits = std::move(units);
    mCapacity = capacity;
    mHole = hole;
}

void ArrayStorage::moveGap(int gapStart, int gapEnd, int newGapStart)
{
    // The hole sits at the end of the gap, so gap and hole form one run of free units and
    // every character crosses it with a single move.
    placeHole(gapEnd);
    char16_t *units = mUnits.get();
    const int gap = gapEnd - gapStart;
    if (newGapStart < gapStart) {
        const int d = gapStart - newGapStart;
        moveUnits(units + newGapStart + gap + mHole, units + newGapStart, d);
        mHoleAt = newGapStart + gap;
    } else if (newGapStart > gapStart) {
        const int a = newGapStart - gapStart;
        moveUnits(units + gapStart, units + gapEnd + mHole, a);
        mHoleAt = gapEnd + a;
    }
}

void ArrayStorage::insertSlots(int at, int count)
{
    if (count <= 0)
        return;
    placeHole(at);
    if (mHole < count)
        reallocate(count + reserveFor(mSize + count));
    mHoleAt += count;
    mHole -= count;
    mSize += count;
}

void ArrayStorage::removeSlots(int at, int count)
{
    count = std::min(count, at);
    if (count <= 0)
        return;
    placeHole(at);
    mHoleAt -= count;
    mHole += count;
    mSize -= count;
    if (reserveTooLarge(mHole, mSize))
        reallocate(reserveFor(mSize));
}
