// Bookmarks (line indices, kept by index whatever edits do) and line icons (pictures carried
// by a line's record, so they move with the line), both shown in the gutter.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "document/TextLine.h"

#include <algorithm>

void CodeEditField::AddBookmark(int line)
{
    BookmarkTable.insert(line);
    InvalidateLine(line);
    Redraw(false);
}

void CodeEditField::ClearBookmark(int line)
{
    if (!BookmarkTable.remove(line))
        return;
    InvalidateLine(line);
    Redraw(false);
}

void CodeEditField::ClearBookmarks()
{
    BookmarkTable.clear();
    InvalidateAllLines();
    Redraw(false);
}

QList<int> CodeEditField::BookmarkList() const
{
    QList<int> list(BookmarkTable.cbegin(), BookmarkTable.cend());
    std::sort(list.begin(), list.end());
    return list;
}

std::shared_ptr<QImage> CodeEditField::LineIcon(int line)
{
    const auto t = lines()->getLine(line);
    return t ? t->icon : nullptr;
}

void CodeEditField::setLineIcon(int line, std::shared_ptr<QImage> picture)
{
    const auto t = lines()->getLine(line);
    if (!t)
        return;
    t->icon = std::move(picture);
    InvalidateLine(line);
    Redraw(false);
}

void CodeEditField::ClearLineIcons()
{
    const auto table = lines();
    for (int i = 0; i < table->Count(); ++i)
        table->getLine(i)->icon.reset();
    InvalidateAllLines();
}
