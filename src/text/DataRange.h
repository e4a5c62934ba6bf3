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

    // Virtual so a line of the line table can answer from the table's lazily shifted starts.
    virtual int offset() const { return moffset; }
    void setOffset(int value) { moffset = value; }
    int length() const { return mLength; }
    // Stores first, then notifies, so the handler already sees the new length.
    void setLength(int value);
    int EndOffset() const { return offset() + mLength; }

    // offset <= index < EndOffset; a range of length 0 holds nothing.
    virtual bool inRange(int index) const;

protected:
    virtual void Event_LengthChanged() {}

private:
    int moffset = 0;
    int mLength = 0;
};
