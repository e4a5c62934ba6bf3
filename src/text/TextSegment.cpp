/*
 * Copies and splits styled runs. SplitAtLength gets its second part from the virtual Clone, so a
 * subclass's Clone decides the type of that part.
 */
#include "text/TextSegment.h"

#include <algorithm>

TextSegment::TextSegment(int offset, int length, int type, int textColor, int backColor, bool bold,
                         bool italic, bool underline)
    : DataRange(offset, length), BackgroundColor(backColor), Bold(bold),
      HasBackgroundColor(backColor != 0), Italic(italic), TextColor(textColor), Type(type),
      Underline(underline)
{
}

void TextSegment::copyStyleFrom(const TextSegment &other)
{
    BackgroundColor = other.BackgroundColor;
    Bold = other.Bold;
    HasBackgroundColor = other.HasBackgroundColor;
    Italic = other.Italic;
    lastFont = other.lastFont;
    lastSize = other.lastSize;
    TextColor = other.TextColor;
    Type = other.Type;
    Underline = other.Underline;
    Width = other.Width;
}

std::shared_ptr<TextSegment> TextSegment::Clone() const
{
    auto copy = std::make_shared<TextSegment>();
    copy->copyStyleFrom(*this);
    copy->setOffset(offset());
    copy->setLength(length());
    return copy;
}

std::shared_ptr<TextSegment> TextSegment::SplitAtLength(int n)
{
    // The inner max keeps the clamp's upper bound from falling below 0 when the length is
    // negative.
    n = std::clamp(n, 0, std::max(0, length()));
    auto rest = Clone();
    // The rest is placed before this segment shrinks: offset 10, length 7 and n 3 give 10 to 13
    // here and 13 to 17 there.
    rest->setOffset(offset() + n);
    rest->setLength(length() - n);
    rest->Width = -1.0;
    setLength(n);
    Width = -1.0;
    return rest;
}
