#pragma once
// A line's segments as one array of small records: where each run lies in the line, its kind,
// the index of its style in a shared style table, and the width its last measure gave.
//
// A style is a cell the table shares with whoever styles the runs (a syntax context restyles
// its own cell in place), so a colour change reaches every run cut with that cell without
// cutting the text again. Fixed styles (plain text, hand-made segments) are interned by value.

#include "text/TextSegment.h"

#include <QHash>

#include <algorithm>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

// Colours are 24-bit 0xRRGGBB values; a background of 0 means "none".
struct SegmentStyle {
    int textColor = 0;
    int backColor = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool hasBackground() const { return backColor != 0; }
};

class SegmentStyles
{
public:
    // The table of lines cut without a syntax definition.
    static const std::shared_ptr<SegmentStyles> &plainText();

    // How a run reads its cell: whole; a blank without bold, italic and underline; a
    // placeholder without the background (its box has a colour of its own).
    enum Use { Whole = 0, Blank = 1, Placeholder = 2 };
    // The index of runs styled by cell. The table keeps the cell, so runs outlive whoever
    // styled them.
    quint16 indexOf(const std::shared_ptr<const SegmentStyle> &cell, Use use);
    // The index of a style that never changes.
    quint16 indexOf(const SegmentStyle &fixed);

    SegmentStyle at(quint16 index) const;

private:
    struct Entry {
        std::shared_ptr<const SegmentStyle> cell;
        Use use;
    };
    quint16 add(std::shared_ptr<const SegmentStyle> cell, Use use);

    std::vector<Entry> mEntries;
    // Keyed by the cell's address with the use in its two lowest bits.
    QHash<quintptr, quint16> mByCell;
    std::map<std::tuple<int, int, int>, quint16> mFixed;
};

class SegmentList
{
public:
    // A segment's place in the line, its kind and its style's index in the table.
    struct Record {
        int offset;
        int length;
        quint16 style;
        quint8 type;
    };

    // Reads its styles from the plain-text table until reset to another.
    SegmentList();
    SegmentList(const SegmentList &other);
    SegmentList &operator=(const SegmentList &other);
    SegmentList(SegmentList &&) noexcept = default;
    SegmentList &operator=(SegmentList &&) noexcept = default;

    int size() const { return int(mUnits.size() / stride()); }
    bool isEmpty() const { return mUnits.empty(); }
    const std::shared_ptr<SegmentStyles> &styles() const { return mStyles; }

    // Empties the list and gives its memory back.
    void clear();
    // Empties the list keeping its capacity for the next cut, whose styles come from styles
    // (the plain-text table for null).
    void reset(std::shared_ptr<SegmentStyles> styles);
    // Takes other's runs, widths and table with no spare capacity.
    void assignCompact(const SegmentList &other);

    void append(int offset, int length, int type, quint16 style);
    // A hand-made segment: its style is interned, its width kept.
    void append(const TextSegment &segment);
    // Drops runs that start at or after lineLength and shortens the one that reaches past it
    // (the runs in text order, as a cut's are).
    void clip(int lineLength);
    // Room for count runs, so a long cut grows without copying what it has.
    void reserve(int count) { mUnits.reserve(std::size_t(std::max(count, 0)) * stride()); }

    Record record(int i) const;
    SegmentStyle styleAt(int i) const { return mStyles->at(record(i).style); }
    // The segment as a value: its range, kind, style and width.
    TextSegment at(int i) const;
    TextSegment first() const { return at(0); }
    TextSegment last() const { return at(size() - 1); }

    // Negative: not measured since the last change of font, style or text.
    double width(int i) const { return mWidths ? double(mWidths[std::size_t(i)]) : -1.0; }
    void setWidth(int i, double width);
    // Gives the widths' memory back: every segment is unmeasured.
    void forgetWidths() { mWidths.reset(); }
    // The widths hold for one measuring key (font and style generation); another key
    // forgets them.
    void measureWith(int key);

    // Iterates the segments as values.
    class const_iterator
    {
    public:
        const_iterator(const SegmentList *list, int i) : mList(list), mI(i) {}
        TextSegment operator*() const { return mList->at(mI); }
        const_iterator &operator++()
        {
            ++mI;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return mI != other.mI; }

    private:
        const SegmentList *mList;
        int mI;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // A record is four 16-bit units (offset, length, style, kind) while every offset and
    // length fits in 16 bits, as in any line shorter than 65,536 characters; a list holding a
    // larger one stores six (offset and length as two units each).
    std::size_t stride() const { return mWide ? 6 : 4; }
    void widen();
    // Writes record i over the units already there.
    void put(int i, const Record &r);
    void copyWidths(const SegmentList &other, int count);

    std::vector<quint16> mUnits;
    // One per segment once a width is measured; none while nothing is.
    std::unique_ptr<float[]> mWidths;
    std::shared_ptr<SegmentStyles> mStyles;
    int mMeasureKey = 0;
    bool mWide = false;
};
