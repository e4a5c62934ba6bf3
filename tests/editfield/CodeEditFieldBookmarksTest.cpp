// Bookmarks kept by index and line icons carried by the line records.

#include "ViewFixture.h"

namespace editfieldview
{
namespace
{

TEST_F(ViewTest, BookmarksAreIndicesListedInOrder)
{
    loadProgram();
    EXPECT_TRUE(field->BookmarkList().isEmpty());
    // The indices come unsorted and 3 comes twice; the list returns them ascending and without the
    // repeat.
    for (int line : {12, 3, 7, 3})
        field->AddBookmark(line);
    EXPECT_EQ(field->BookmarkList(), (QList<int>{3, 7, 12}));
    // Bookmarks are not checked against the line count, so -1 and 500 are kept and sort to the two
    // ends.
    field->AddBookmark(-1);
    field->AddBookmark(500);
    EXPECT_TRUE(field->LineHasBookmark(-1));
    EXPECT_TRUE(field->LineHasBookmark(500));
    field->ClearBookmark(7);
    field->ClearBookmark(8);
    EXPECT_EQ(field->BookmarkList(), (QList<int>{-1, 3, 12, 500}));
    // An inserted line above leaves the bookmark on its index.
    field->Insert(0, QStringLiteral("new\n"));
    EXPECT_TRUE(field->LineHasBookmark(3));
    // One bookmark repaints its line only.
    repaintAll();
    // The full repaint before this leaves nothing pending, so drawn shows just what the new
    // bookmark caused.
    field->AddBookmark(5);
    EXPECT_EQ(drawn, std::vector<int>{5});
    field->ClearBookmarks();
    EXPECT_TRUE(field->BookmarkList().isEmpty());
}

TEST_F(ViewTest, LineIconsBelongToTheLineAndClearWithTheNextPaint)
{
    field->setDisplayLineNumbers(true);
    loadProgram();
    auto icon = std::make_shared<QImage>(8, 8, QImage::Format_RGB32);
    icon->fill(QColor(0x00, 0x00, 0xFF));
    field->setLineIcon(2, icon);
    EXPECT_EQ(field->LineIcon(2), icon);
    EXPECT_FALSE(field->LineIcon(99));
    field->setLineIcon(99, icon);
    EXPECT_FALSE(field->LineIcon(99));
    // Aims at the middle of the 8 pixel wide icon: 2 pixels of gap left of LineNumOffset, then 4
    // into the icon.
    const int x = field->LineNumOffset() - 2 - 4;
    EXPECT_EQ(pixel(x, rowCentre(2)), QColor(0x00, 0x00, 0xFF));
    // The icon moves with its line.
    field->Insert(0, QStringLiteral("\n"));
    EXPECT_EQ(field->LineIcon(3), icon);
    repaintAll();
    // Clearing removes the icon from the line but does not repaint, so the old pixel stays blue
    // until Redraw.
    field->ClearLineIcons();
    EXPECT_FALSE(field->LineIcon(3));
    EXPECT_EQ(pixel(x, rowCentre(3)), QColor(0x00, 0x00, 0xFF));
    field->Redraw(false);
    EXPECT_NE(pixel(x, rowCentre(3)), QColor(0x00, 0x00, 0xFF));
}

} // namespace
} // namespace editfieldview

namespace editfieldview
{
namespace
{

TEST_F(ViewTest, TheOwnerChoosesBookmarkIconsAndLineBackgrounds)
{
    field->setDisplayLineNumbers(true);
    auto red = std::make_shared<QImage>(6, 6, QImage::Format_RGB32);
    red->fill(QColor(0xFF, 0x00, 0x00));
    field->events()->UseBookmarkIconForLine = [red](CodeEditField &, int line) {
        return line == 4 ? red : nullptr;
    };
    // The colour counts only when the handler returns true; other lines keep the white background.
    field->events()->UseBackgroundColorForLine = [](CodeEditField &, int line, QColor &color) {
        if (line != 3)
            return false;
        color = QColor(0x20, 0x40, 0x60);
        return true;
    };
    loadProgram();
    field->AddBookmark(4);
    field->AddBookmark(5);
    EXPECT_EQ(pixel(2, rowCentre(4)), QColor(0xFF, 0x00, 0x00));
    EXPECT_NE(pixel(2, rowCentre(5)), QColor(0xFF, 0x00, 0x00));
    // Sampled close to the right edge, past the text, to show that the background fills the whole
    // row.
    EXPECT_EQ(pixel(FieldWidth - 3, rowCentre(3)), QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(pixel(FieldWidth - 3, rowCentre(2)), QColor(0xFF, 0xFF, 0xFF));
}

} // namespace
} // namespace editfieldview
