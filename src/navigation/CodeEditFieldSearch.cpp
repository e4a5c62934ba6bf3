#include "navigation/CodeEditFieldSearch.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/CodeEditField.h"
#include "platformgui/Beep.h"

QPointer<QWidget> CodeEditFieldSearch::window() const
{
    return mField.window();
}

QString CodeEditFieldSearch::Text() const
{
    return mField.Text();
}

int CodeEditFieldSearch::SelStart() const
{
    return mField.SelStart();
}

int CodeEditFieldSearch::SelLength() const
{
    return mField.SelLength();
}

int CodeEditFieldSearch::Find(const QString &text, bool ignoreCase, bool wrapAround, bool redraw,
                              int start)
{
    return mField.Find(text, ignoreCase, wrapAround, redraw, start);
}

int CodeEditFieldSearch::LineCount() const
{
    return mField.LineCount();
}

QString CodeEditFieldSearch::GetLine(int line) const
{
    return mField.GetLine(line);
}

int CodeEditFieldSearch::CharPosAtLineNum(int line) const
{
    return mField.CharPosAtLineNum(line);
}

void CodeEditFieldSearch::SelectLine(int line, bool redraw)
{
    const int start = line >= 0 && line < LineCount() ? CharPosAtLineNum(line) : -1;
    if (start < 0) {
        platform::beep();
        return;
    }
    // A line hidden in a folded block is shown first, so the selection lands on it.
    const auto lines = mField.lines();
    if (const auto textLine = lines->getLine(line); textLine && !textLine->visible)
        lines->revealLine(line);
    QString text = GetLine(line);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    mField.changeSelection(start, int(text.size()), false);
    if (redraw)
        mField.Redraw(false);
}
