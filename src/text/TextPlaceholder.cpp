/*
 * Builds and copies placeholder segments, whose box colour has its own field while the constructor
 * sets the inherited background to none.
 */
#include "text/TextPlaceholder.h"

TextPlaceholder::TextPlaceholder(int offset, int length, int labelOffset, int labelLength,
                                 int textColor, int backColor, bool bold, bool italic,
                                 bool underline)
    : TextSegment(offset, length, Placeholder, textColor, 0, bold, italic, underline),
      placeholderBackgroundColor(backColor == 0 ? DefaultBoxColor : backColor),
      textRange(labelOffset, labelLength)
{
}

// At offset 4 with length 3, positions 5 and 6 are inside; 4 and 7 are not.
bool TextPlaceholder::inRange(int index) const
{
    return offset() < index && index < EndOffset();
}

std::shared_ptr<TextSegment> TextPlaceholder::Clone() const
{
    auto copy = std::make_shared<TextPlaceholder>(offset(), length(), textRange.offset(),
                                                  textRange.length(), TextColor, BackgroundColor,
                                                  Bold, Italic, Underline);
    copy->lastFont = lastFont;
    copy->lastSize = lastSize;
    copy->Type = Type;
    copy->Width = Width;
    // The constructor above took the inherited background as box colour, so the real one is
    // restored here.
    copy->placeholderBackgroundColor = placeholderBackgroundColor;
    return copy;
}
