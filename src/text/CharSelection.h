#pragma once
// A coloured range of characters painted behind the text, with the first and last line it
// touches, so the painter finds the ranges of one line without converting offsets.

#include "text/DataRange.h"

#include <QColor>

class CharSelection : public DataRange
{
public:
    CharSelection() = default;
    CharSelection(int offset, int length) : DataRange(offset, length) {}
    // The constructor of highlighted ranges: they dim when the control loses the focus.
    CharSelection(int offset, int length, int startLine, int endLine, const QColor &color);

    // StartLine <= line <= EndLine.
    bool IsLineIndexInRange(int line) const { return StartLine <= line && line <= EndLine; }
    // How other lies against this range: 0 no character in common, 7 the same range, 1 to 6
    // the kinds of partial overlap.
    int OverlapsSelection(const CharSelection &other) const;

    int EndLine = 0;
    bool LosesFocus = false;
    bool Rounded = false;
    QColor SelectionColor = QColor(0, 0, 0);
    int StartLine = 0;
};
