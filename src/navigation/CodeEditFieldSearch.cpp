#include "navigation/CodeEditFieldSearch.h"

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
    QString text = GetLine(line);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    mField.changeSelection(start, int(text.size()), false);
    if (redraw)
        mField.Redraw(false);
}
