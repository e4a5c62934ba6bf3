#pragma once
// A styled run of characters inside one line; its offset counts from the line's first
// character. Colours are 24-bit 0xRRGGBB values; a background of 0 means "none".

#include "text/DataRange.h"

#include <QString>

#include <memory>

class TextSegment : public DataRange
{
public:
    enum Kind { Text = 0, Space = 1, Tab = 2, LineEnd = 3, Placeholder = 4 };

    TextSegment() : TextSegment(0, 0, 0, 0, 0, false, false, false) {}
    TextSegment(int offset, int length) : TextSegment(offset, length, 0, 0, 0, false, false, false)
    {
    }
    TextSegment(int offset, int length, int type, int textColor, int backColor, bool bold,
                bool italic, bool underline);

    // A plain segment with this one's style, range and width; never copies ID and is always a
    // TextSegment (also when called on a line).
    virtual std::shared_ptr<TextSegment> Clone() const;
    // Keeps the first n characters here and returns the rest as a clone; both become
    // unmeasured. n is clamped to 0..length.
    virtual std::shared_ptr<TextSegment> SplitAtLength(int n);

    int BackgroundColor = 0;
    bool Bold = false;
    bool HasBackgroundColor = false;
    QString ID;
    bool Italic = false;
    QString lastFont;
    int lastSize = 0;
    int TextColor = 0;
    int Type = 0;
    bool Underline = false;
    double Width = -1.0;

protected:
    // Copies the style and measurement fields (not ID) from another segment.
    void copyStyleFrom(const TextSegment &other);
};
