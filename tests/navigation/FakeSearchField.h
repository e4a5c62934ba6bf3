#pragma once
// An edit control as the code-explorer search sees it: LF-separated text, a selection, a
// literal search with the wrap-around beep, and the editor window it lies in. Like the real
// text storage it refuses a search start outside the text.

#include "navigation/SearchField.h"

#include <memory>
#include <stdexcept>

namespace ostrel::test
{

class FakeSearchField final : public SearchField
{
public:
    explicit FakeSearchField(QString text = {})
        : text(std::move(text)), windowWidget(std::make_unique<QWidget>())
    {
    }

    QString text;
    int selStart = 0;
    int selLength = 0;
    int beeps = 0;

    void select(int start, int length)
    {
        selStart = start;
        selLength = length;
    }
    // The user moves the caret onto the start of the first occurrence of what after from.
    void caretAt(const QString &what, int from = 0)
    {
        select(int(text.indexOf(what, from)), 0);
    }
    void closeWindow() { windowWidget.reset(); }

    QPointer<QWidget> window() const override { return windowWidget.get(); }
    QString Text() const override { return text; }
    int SelStart() const override { return selStart; }
    int SelLength() const override { return selLength; }

    int Find(const QString &what, bool ignoreCase, bool wrapAround, bool redraw,
             int start) override
    {
        if (what.isEmpty())
            return -1;
        if (start < 0)
            start = selStart + selLength;
        if (start > text.size())
            throw std::out_of_range("search start past the end of the text");
        const int at = int(text.indexOf(what, start,
                                        ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive));
        if (at < 0) {
            if (!wrapAround)
                return -1;
            ++beeps;
            return Find(what, ignoreCase, false, redraw, 0);
        }
        select(at, int(what.size()));
        return at;
    }

    int LineCount() const override { return int(text.count(u'\n')) + 1; }
    QString GetLine(int line) const override
    {
        const int start = CharPosAtLineNum(line);
        if (start < 0)
            return {};
        const int end = int(text.indexOf(u'\n', start));
        return end < 0 ? text.mid(start) : text.mid(start, end - start + 1);
    }
    int CharPosAtLineNum(int line) const override
    {
        if (line < 0 || line >= LineCount())
            return -1;
        int at = 0;
        for (int i = 0; i < line; ++i)
            at = int(text.indexOf(u'\n', at)) + 1;
        return at;
    }
    void SelectLine(int line, bool) override
    {
        if (line < 0 || line >= LineCount()) {
            ++beeps;
            return;
        }
        QString content = GetLine(line);
        if (content.endsWith(u'\n'))
            content.chop(1);
        select(CharPosAtLineNum(line), int(content.size()));
    }

private:
    std::unique_ptr<QWidget> windowWidget;
};

} // namespace ostrel::test
