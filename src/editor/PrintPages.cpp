#include "editor/PrintPages.h"

#include "text/DataRange.h"

#include <algorithm>

int PrintPages::run(int last) const
{
    last = std::max(last, 0);
    frame();
    int pages = 1;
    int printed = drawBlock(DataRange(0, last));
    int rows = resumeRow();
    int before = -1;
    int beforeRows = 0;
    while (printed < last && (printed > before || rows > beforeRows)) {
        before = printed;
        beforeRows = rows;
        // A line cut at the bottom goes on where it stopped; printed < last keeps the range
        // inside the document.
        const int from = std::max(printed + 1, 0);
        if (!newPage())
            break;
        ++pages;
        frame();
        printed = drawBlock(DataRange(from, last - from));
        rows = resumeRow();
    }
    return pages;
}
