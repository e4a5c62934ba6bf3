#pragma once
// A segment standing for a placeholder: drawn as its label on a rounded box. The label range
// counts from the start of the line, like the placeholder itself.

#include "text/TextSegment.h"

class TextPlaceholder : public TextSegment
{
public:
    static constexpr int DefaultBoxColor = 0xE9EFFA;

    TextPlaceholder() : TextPlaceholder(0, 0, 0, 0, 0, 0, false, false, false) {}
    TextPlaceholder(int offset, int length, int labelOffset, int labelLength, int textColor,
                    int backColor, bool bold, bool italic, bool underline);

    // Strictly inside: the placeholder's first position is outside.
    bool inRange(int index) const override;
    // A placeholder with its own copy of the label range.
    std::shared_ptr<TextSegment> Clone() const override;

    int placeholderBackgroundColor = DefaultBoxColor;
    DataRange textRange;
};
