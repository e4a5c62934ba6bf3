/*
 * Paints explorer rows into images and checks single pixels for connector lines, selection
 * gradient and depth shading. The fixture fills a small tree and opens part of it; paintRow then
 * sends one shown row through the view's delegate, and the helpers read columns and stretches of
 * the connector colour from the result. Colours are sampled near the right edge, clear of the
 * label. Two tests go round paintRow: one calls the background event directly, the other grabs the
 * whole widget.
 */
#include "TreeViewFixture.h"
#include "navigation/TreeViewDelegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

using namespace ostrel::test;

namespace
{

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kLine = qRgb(0xAA, 0xAA, 0xAA);
constexpr int kWidth = 120;

class TreeViewPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = makeCodeExplorer();
        const QString sep = QStringLiteral("/");
        view->addNode(QStringLiteral("Variables/w0/b0"), sep);
        view->addNode(QStringLiteral("Variables/w0/b1"), sep);
        view->addNode(QStringLiteral("Variables/w1/b2"), sep);
        view->addNode(QStringLiteral("Labels/main"), sep);
        view->display();
        // Row 0 must be opened first: only then is w0 shown as row 1 for the next call. w1 and
        // Labels stay closed, so their children have no row to paint.
        view->setExpanded(0, true);
        view->setExpanded(1, true);
        // A fatal failure in SetUp keeps the test body from running, so no pixels are checked
        // against the wrong rows.
        ASSERT_EQ(shownRows(*view),
                  (QStringList{"Variables-", "  w0-", "    b0", "    b1", "  w1+", "Labels+"}));
    }

    // The row painted by the delegate into an image one pixel taller than the 16-pixel cell,
    // so that the line drawn at y = 16 shows too.
    QImage paintRow(const QString &label) const
    {
        QImage image(kWidth, 17, QImage::Format_RGB32);
        image.fill(kWhite);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(view.get());
        option.rect = QRect(0, 0, kWidth, 16);
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        // The label must belong to a shown row; for any other, rowOf gives -1 and the index is
        // invalid.
        view->delegate()->paint(&painter, option, view->model()->index(rowOf(*view, label), 0));
        return image;
    }

    // The y values of column x that hold the connector colour.
    static QList<int> lineAt(const QImage &image, int x)
    {
        QList<int> ys;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == kLine)
                ys << y;
        return ys;
    }

    // Both ends are included, so range(0, 8) has nine values. Compared with lineAt, it demands a
    // line without gaps and nothing of that colour elsewhere in the column.
    static QList<int> range(int from, int to)
    {
        QList<int> ys;
        for (int y = from; y <= to; ++y)
            ys << y;
        return ys;
    }

    static bool horizontalAt(const QImage &image, int x1, int x2, int y)
    {
        for (int x = x1; x <= x2; ++x)
            if (image.pixel(x, y) != kLine)
                return false;
        return true;
    }

    std::unique_ptr<OpenTreeView> view;
};

TEST_F(TreeViewPaint, ConnectorsFollowTheDepthAndTheLastChild)
{
    const QImage w0 = paintRow(QStringLiteral("w0")); // depth 2, not the last child
    // Connectors lie 13 pixels apart per level, here at x = 21 and for depth 3 at x = 34. A child
    // with a sibling below has its line run through to 16, the next row's first pixel; a last
    // child's line stops at the middle, 8.
    EXPECT_EQ(lineAt(w0, 21), range(0, 16));
    EXPECT_TRUE(horizontalAt(w0, 21, 26, 8));

    const QImage w1 = paintRow(QStringLiteral("w1")); // depth 2, the last child
    EXPECT_EQ(lineAt(w1, 21), range(0, 8));
    EXPECT_TRUE(horizontalAt(w1, 21, 26, 8));

    const QImage b0 = paintRow(QStringLiteral("b0")); // depth 3 below a parent that is not last
    // Column 21 belongs to the parent's level: w0 has w1 below it, so its line passes through the
    // rows of its children.
    EXPECT_EQ(lineAt(b0, 21), range(0, 16));
    EXPECT_EQ(lineAt(b0, 34), range(0, 16));
    EXPECT_TRUE(horizontalAt(b0, 34, 39, 8));
    const QImage b1 = paintRow(QStringLiteral("b1"));
    EXPECT_EQ(lineAt(b1, 34), range(0, 8));

    const QImage top = paintRow(QStringLiteral("Variables")); // depth 1: no lines
    EXPECT_TRUE(lineAt(top, 8).isEmpty());
    EXPECT_EQ(top.pixel(kWidth - 2, 8), kWhite);
}

TEST_F(TreeViewPaint, TheSelectedRowGetsTheGradientInActiveOrInactiveColours)
{
    view->setListIndex(rowOf(*view, QStringLiteral("Labels")));
    const int x = kWidth - 2; // right of the label
    QImage inactive = paintRow(QStringLiteral("Labels"));
    // The view has not been shown yet, so the grey colours come first. The active ones need a
    // shown window that is also the active one.
    ASSERT_FALSE(view->Active());
    EXPECT_EQ(inactive.pixel(x, 0), qRgb(145, 145, 145));
    EXPECT_EQ(inactive.pixel(x, 8), qRgb(144, 144, 144));
    EXPECT_EQ(inactive.pixel(x, 16), qRgb(121, 121, 121));

    view->show();
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(view->Active());
    QImage active = paintRow(QStringLiteral("Labels"));
    EXPECT_EQ(active.pixel(x, 0), qRgb(15, 145, 224));
    EXPECT_EQ(active.pixel(x, 1), qRgb(75, 167, 231));
    EXPECT_EQ(active.pixel(x, 8), qRgb(40, 144, 224));
    EXPECT_EQ(active.pixel(x, 16), qRgb(0, 117, 215));

    // A disabled view falls back to the inactive grey, the same value as at y = 8 above.
    view->setEnabled(false);
    EXPECT_EQ(paintRow(QStringLiteral("Labels")).pixel(x, 8), qRgb(144, 144, 144));
}

TEST_F(TreeViewPaint, DepthShadingGreysUnselectedDeepRowsOnly)
{
    view->colorizeDepth = true;
    const int x = kWidth - 2;
    // Each level is 5 darker: 245 at depth 2 and 240 at depth 3. Depth 1 is not shaded at all and
    // stays white.
    EXPECT_EQ(paintRow(QStringLiteral("b0")).pixel(x, 4), qRgb(240, 240, 240));
    EXPECT_EQ(paintRow(QStringLiteral("w0")).pixel(x, 4), qRgb(245, 245, 245));
    EXPECT_EQ(paintRow(QStringLiteral("Variables")).pixel(x, 4), kWhite);
    view->setListIndex(rowOf(*view, QStringLiteral("b0")));
    // Selection takes precedence over shading: the bottom pixel has the inactive gradient's last
    // colour, not 240.
    EXPECT_EQ(paintRow(QStringLiteral("b0")).pixel(x, 16), qRgb(121, 121, 121)) << "gradient";
}

TEST_F(TreeViewPaint, ACellWithoutHeightGetsNoGradient)
{
    view->setListIndex(rowOf(*view, QStringLiteral("Labels")));
    QImage image(kWidth, 4, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    // Row 5 is Labels, the selected row, so only the zero height keeps the gradient from being
    // drawn. The event still returns true.
    EXPECT_TRUE(view->Event_CellBackgroundPaint(painter, QSize(kWidth, 0), 5, 0));
    // Painting is ended before the pixels are read back.
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        EXPECT_EQ(image.pixel(kWidth / 2, y), kWhite);
}

TEST_F(TreeViewPaint, TheWholeListPaintsItsRows)
{
    view->show();
    const QImage shot = view->grab().toImage();
    // The open folder's rows are there: a connector shows in the second row.
    const int rowTop = view->visualRect(view->model()->index(1, 0)).top() +
                       view->viewport()->mapTo(view.get(), QPoint()).y();
    // visualRect and the connector's x are relative to the viewport, while the grab covers the
    // whole widget, so the viewport's offset is added in both directions. Row 1 is w0, whose line
    // at x = 21 spans the full row height.
    const QRgb connector = shot.pixel(21 + view->viewport()->mapTo(view.get(), QPoint()).x(),
                                      rowTop + 2);
    EXPECT_EQ(connector, kLine);
}

} // namespace
