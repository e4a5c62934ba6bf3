/*
 * Packs a line's runs into 16-bit units and keeps their styles out of them, as indexes into a
 * table that several lists can share. Appending writes a record and moves the whole list to the
 * wider layout once an offset or length no longer fits; reading unpacks the record and looks its
 * style up at that moment. Widths live in a separate array, allocated on demand, that needs an
 * entry for every run.
 */
#include "text/SegmentList.h"

#include <algorithm>
#include <limits>

const std::shared_ptr<SegmentStyles> &SegmentStyles::plainText()
{
    static const auto table = std::make_shared<SegmentStyles>();
    return table;
}

// Appends without looking for a duplicate; both indexOf overloads search first. The last index
// handed out is 65535.
quint16 SegmentStyles::add(std::shared_ptr<const SegmentStyle> cell, Use use)
{
    // A full table styles further runs as its first entry rather than overflow the index.
    if (mEntries.size() > std::numeric_limits<quint16>::max())
        return 0;
    mEntries.push_back({std::move(cell), use});
    return quint16(mEntries.size() - 1);
}

quint16 SegmentStyles::indexOf(const std::shared_ptr<const SegmentStyle> &cell, Use use)
{
    static_assert(alignof(SegmentStyle) >= 4, "the use goes in the address's low bits");
    // Alignment leaves the two low address bits zero: a cell at 0x1000 gets key 0x1001 as Blank
    // and 0x1002 as Placeholder, so each use has its own entry.
    const quintptr key = quintptr(cell.get()) | quintptr(use);
    const auto it = mByCell.constFind(key);
    if (it != mByCell.constEnd())
        return *it;
    const quint16 index = add(cell, use);
    mByCell.insert(key, index);
    return index;
}

quint16 SegmentStyles::indexOf(const SegmentStyle &fixed)
{
    // Equal values share one entry. The three flags pack into one number: bold with underline
    // gives 1 | 4 = 5.
    const auto key =
        std::make_tuple(fixed.textColor, fixed.backColor,
                        (fixed.bold ? 1 : 0) | (fixed.italic ? 2 : 0) | (fixed.underline ? 4 : 0));
    const auto it = mFixed.find(key);
    if (it != mFixed.end())
        return it->second;
    const quint16 index = add(std::make_shared<const SegmentStyle>(fixed), Whole);
    mFixed.emplace(key, index);
    return index;
}

SegmentStyle SegmentStyles::at(quint16 index) const
{
    // Index 0 of a table still empty lands here and reads as the default style.
    if (index >= mEntries.size())
        return {};
    const Entry &entry = mEntries[index];
    // A copy, so the changes below for one use never reach the shared cell.
    SegmentStyle style = *entry.cell;
    if (entry.use == Blank)
        style.bold = style.italic = style.underline = false;
    else if (entry.use == Placeholder)
        style.backColor = 0;
    return style;
}

SegmentList::SegmentList() : mStyles(SegmentStyles::plainText()) {}

SegmentList::SegmentList(const SegmentList &other)
    : mUnits(other.mUnits), mStyles(other.mStyles), mMeasureKey(other.mMeasureKey),
      mWide(other.mWide)
{
    copyWidths(other, other.size());
}

SegmentList &SegmentList::operator=(const SegmentList &other)
{
    // Assigning a list to itself would lose its widths, because copyWidths drops the old array
    // before it reads other's.
    if (this != &other)
        assignCompact(other);
    return *this;
}

void SegmentList::copyWidths(const SegmentList &other, int count)
{
    mWidths.reset();
    if (!other.mWidths)
        return;
    mWidths = std::make_unique<float[]>(std::size_t(count));
    std::copy_n(other.mWidths.get(), std::min(count, other.size()), mWidths.get());
    std::fill(mWidths.get() + std::min(count, other.size()), mWidths.get() + count, -1.0f);
}

// The style table and the measuring key stay; only runs and widths go.
void SegmentList::clear()
{
    std::vector<quint16>().swap(mUnits);
    mWidths.reset();
    mWide = false;
}

void SegmentList::reset(std::shared_ptr<SegmentStyles> styles)
{
    mUnits.clear();
    mWidths.reset();
    mWide = false;
    mStyles = styles ? std::move(styles) : SegmentStyles::plainText();
}

void SegmentList::assignCompact(const SegmentList &other)
{
    // A new vector replaces the old one because assigning into mUnits would keep its larger
    // capacity.
    std::vector<quint16> units;
    units.reserve(other.mUnits.size());
    units.assign(other.mUnits.begin(), other.mUnits.end());
    mUnits.swap(units);
    mWide = other.mWide;
    copyWidths(other, other.size());
    mStyles = other.mStyles;
    mMeasureKey = other.mMeasureKey;
}

// Rewrites each four-unit record as six with zero high halves: {5, 3, 2, 0} becomes {5, 0, 3, 0,
// 2, 0}. The list must still be narrow, since the loop steps by four.
void SegmentList::widen()
{
    std::vector<quint16> units;
    // What was reserved stays reserved.
    units.reserve(mUnits.capacity() / 4 * 6);
    for (std::size_t i = 0; i < mUnits.size(); i += 4)
        units.insert(units.end(), {mUnits[i], 0, mUnits[i + 1], 0, mUnits[i + 2], mUnits[i + 3]});
    mUnits.swap(units);
    mWide = true;
}

void SegmentList::append(int offset, int length, int type, quint16 style)
{
    const int n = size();
    // Negative values need the wide layout too: in 16 bits, -1 would read back as 65535.
    if (!mWide && (offset > 0xFFFF || length > 0xFFFF || offset < 0 || length < 0))
        widen();
    // The units must exist before put, which only overwrites.
    mUnits.resize(mUnits.size() + stride());
    put(n, {offset, length, style, quint8(type)});
    // Once widths exist, the array has to grow with the runs; the new run starts unmeasured.
    if (mWidths) {
        auto widths = std::move(mWidths);
        mWidths = std::make_unique<float[]>(std::size_t(n) + 1);
        std::copy_n(widths.get(), n, mWidths.get());
        mWidths[std::size_t(n)] = -1.0f;
    }
}

void SegmentList::append(const TextSegment &segment)
{
    const quint16 style =
        mStyles->indexOf(SegmentStyle{segment.TextColor, segment.BackgroundColor, segment.Bold,
                                      segment.Italic, segment.Underline});
    append(segment.offset(), segment.length(), segment.Type, style);
    // Skipping a negative width avoids allocating the array for a segment that was never measured.
    if (segment.Width >= 0)
        setWidth(size() - 1, segment.Width);
}

void SegmentList::put(int i, const Record &r)
{
    quint16 *u = mUnits.data() + std::size_t(i) * stride();
    // The low half goes first: offset 70000 is stored as 4464 and 1, since 65536 + 4464 = 70000.
    if (mWide) {
        u[0] = quint16(r.offset);
        u[1] = quint16(quint32(r.offset) >> 16);
        u[2] = quint16(r.length);
        u[3] = quint16(quint32(r.length) >> 16);
        u[4] = r.style;
        u[5] = r.type;
    } else {
        u[0] = quint16(r.offset);
        u[1] = quint16(r.length);
        u[2] = r.style;
        u[3] = r.type;
    }
}

SegmentList::Record SegmentList::record(int i) const
{
    const quint16 *u = mUnits.data() + std::size_t(i) * stride();
    // Joining the halves as quint32 avoids shifting into the sign bit of an int, so negative
    // values come back as stored.
    if (mWide)
        return {int(quint32(u[0]) | quint32(u[1]) << 16), int(quint32(u[2]) | quint32(u[3]) << 16),
                u[4], quint8(u[5])};
    return {u[0], u[1], u[2], quint8(u[3])};
}

void SegmentList::clip(int lineLength)
{
    // The runs are in text order: those to drop are the last ones, and only the last one kept
    // can reach past the end. The rest is not touched, so a long line's cut clips at once.
    int kept = size();
    while (kept > 0 && record(kept - 1).offset >= lineLength)
        --kept;
    // With runs at 0, 4 and 9 of lengths 4, 5 and 3, a lineLength of 6 drops the third and cuts
    // the second to 2.
    if (kept > 0) {
        Record r = record(kept - 1);
        if (r.offset + r.length > lineLength) {
            r.length = lineLength - r.offset;
            put(kept - 1, r);
        }
    }
    mUnits.resize(std::size_t(kept) * stride());
}

TextSegment SegmentList::at(int i) const
{
    const Record r = record(i);
    const SegmentStyle style = mStyles->at(r.style);
    TextSegment segment(r.offset, r.length, r.type, style.textColor, style.backColor, style.bold,
                        style.italic, style.underline);
    segment.Width = width(i);
    return segment;
}

void SegmentList::setWidth(int i, double width)
{
    if (!mWidths) {
        mWidths = std::make_unique<float[]>(std::size_t(size()));
        // The new array holds zeros, which would pass as measured widths, so every run is marked
        // unmeasured first.
        std::fill_n(mWidths.get(), size(), -1.0f);
    }
    mWidths[std::size_t(i)] = float(width);
}

// Call this before relying on stored widths; the same key keeps them.
void SegmentList::measureWith(int key)
{
    if (key == mMeasureKey)
        return;
    forgetWidths();
    mMeasureKey = key;
}
