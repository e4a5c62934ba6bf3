#pragma once
// An offset and a length: a run of characters (segments, selections) or of lines (line ranges
// to highlight). Subclasses that care when the length changes override Event_LengthChanged.

class DataRange
{
public:
    DataRange() = default;
    DataRange(int offset, int length) : moffset(offset), mLength(length) {}
    virtual ~DataRange() = default;
    DataRange(const DataRange &) = default;
    DataRange &operator=(const DataRange &) = default;

    // Virtual, both, so a line of the line table reads and writes the table's lazily shifted
    // starts whichever type the caller holds it by.
    virtual int offset() const { return moffset; }
    virtual void setOffset(int value) { moffset = value; }
    int length() const { return mLength; }
    // Stores first, then notifies, so the handler already sees the new length.
    void setLength(int value);
    int EndOffset() const { return offset() + mLength; }

    // offset <= index < EndOffset; a range of length 0 holds nothing.
    virtual bool inRange(int index) const;

    // How this range (A) and other (B) lie against each other, as the codes that character
    // selections and line ranges share: 7 the same range, 3 A starts inside B and both end
    // together, 6 both start together and A ends inside B, 1 B starts inside A and reaches A's
    // end or beyond, 4 A starts inside B and reaches B's end or beyond, 2 A inside B, 5 B
    // inside A, 0 no position in common. The tests run in this order; the first that holds
    // gives the code.
    int overlapCode(const DataRange &other) const;
    // Grows this range to span other as well: the offset is set first, then the length.
    void cover(const DataRange &other);

protected:
    virtual void Event_LengthChanged() {}

private:
    int moffset = 0;
    int mLength = 0;
};
