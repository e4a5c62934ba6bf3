#pragma once
// The page loop of a print job, apart from the printer and the edit control: frame a page,
// print as many lines as fit, go on with the next page from the line after the last one
// printed, until the last line is on paper.

#include <functional>

class DataRange;

struct PrintPages {
    // Draws the frame of the current page.
    std::function<void()> frame;
    // Prints the range from the top of the page; answers the index of the last line printed
    // whole (-1: nothing could be printed).
    std::function<int(const DataRange &range)> drawBlock;
    // The rows already printed of a line that the last drawBlock cut at the page bottom.
    std::function<int()> resumeRow;
    // Starts a new page; false when the job cannot go on.
    std::function<bool()> newPage;

    // Prints lines 0 .. last. A page that prints nothing new (no further line, no further
    // row of a cut line) ends the job rather than looping on it. Answers the pages begun.
    int run(int last) const;
};
