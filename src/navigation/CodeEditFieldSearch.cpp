/*
 * Forwards each search call unchanged to the wrapped edit control, with no checks, caching or
 * state of its own, so the meaning of offsets, line numbers and failed searches is the control's.
 */
#include "navigation/CodeEditFieldSearch.h"

#include "editfield/CodeEditField.h"

QPointer<QWidget> CodeEditFieldSearch::window() const
{
    // Held in a QPointer, so a caller that keeps the result sees null once the window is
    // destroyed.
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
    mField.SelectLine(line, redraw);
}
