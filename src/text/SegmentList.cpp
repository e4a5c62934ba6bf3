#include "text/SegmentList.h"

#include <limits>

const std::shared_ptr<SegmentStyles> &SegmentStyles::plainText()
{
    static const auto table = std::make_shared<SegmentStyles>();
    return table;
}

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
    if (index >= mEntries.size())
        return {};
    const Entry &entry = mEntries[index];
    SegmentStyle style = *entry.cell;
    if (entry.use == Blank)
        style.bold = style.italic = style.underline = false;
    else if (entry.use == Placeholder)
        style.backColor = 0;
    return style;
}

SegmentList::SegmentList() : mStyles(SegmentStyles::plainText()) {}

void SegmentList::reset(std::shared_ptr<SegmentStyles> styles)
{
    mRecords.clear();
    mStyles = styles ? std::move(styles) : SegmentStyles::plainText();
}

void SegmentList::assignCompact(const SegmentList &other)
{
    std::vector<Record> records;
    records.reserve(other.mRecords.size());
    records.assign(other.mRecords.begin(), other.mRecords.end());
    mRecords.swap(records);
    mStyles = other.mStyles;
    mMeasureKey = other.mMeasureKey;
}

void SegmentList::append(int offset, int length, int type, quint16 style)
{
    mRecords.push_back({offset, length, -1.0f, style, quint8(type)});
}

void SegmentList::append(const TextSegment &segment)
{
    const quint16 style =
        mStyles->indexOf(SegmentStyle{segment.TextColor, segment.BackgroundColor, segment.Bold,
                                      segment.Italic, segment.Underline});
    mRecords.push_back(
        {segment.offset(), segment.length(), float(segment.Width), style, quint8(segment.Type)});
}

void SegmentList::clip(int lineLength)
{
    std::erase_if(mRecords, [lineLength](const Record &r) { return r.offset >= lineLength; });
    for (Record &r : mRecords) {
        if (r.offset + r.length > lineLength)
            r.length = lineLength - r.offset;
    }
}

TextSegment SegmentList::at(int i) const
{
    const Record &r = record(i);
    const SegmentStyle style = mStyles->at(r.style);
    TextSegment segment(r.offset, r.length, r.type, style.textColor, style.backColor, style.bold,
                        style.italic, style.underline);
    segment.Width = r.width;
    return segment;
}

void SegmentList::forgetWidths()
{
    for (Record &r : mRecords)
        r.width = -1.0f;
}

void SegmentList::measureWith(int key)
{
    if (key == mMeasureKey)
        return;
    forgetWidths();
    mMeasureKey = key;
}
