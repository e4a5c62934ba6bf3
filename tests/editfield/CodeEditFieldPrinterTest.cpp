// The printer on a picture page: where a block stops, the number column, wrapping, and lines
// whose single characters are wider than a row.

#include "ViewFixture.h"

#include "editfield/CodeEditFieldPrinter.h"
#include "text/DataRange.h"

#include <QFontMetricsF>
#include <QPainter>

namespace editfieldview
{
namespace
{

class PrinterTest : public ViewTest
{
protected:
    static constexpr int PageWidth = 400;
    static constexpr int PageHeight = 300;
    PrinterTest() : page(PageWidth, PageHeight, QImage::Format_RGB32)
    {
        page.fill(Qt::white);
        painter.begin(&page);
    }
    ~PrinterTest() override { painter.end(); }
    std::unique_ptr<CodeEditFieldPrinter> printer()
    {
        return field->CodeEditFieldPrinter(&painter);
    }
    double rowHeight() { return QFontMetricsF(field->textFont(), &page).height(); }
    // Columns x .. x + w - 1 of the page hold a pixel that is not white.
    bool inked(int x, int w, int top = 0, int bottom = PageHeight)
    {
        for (int i = x; i < x + w; ++i)
            for (int j = top; j < bottom; ++j)
                if (page.pixelColor(i, j) != QColor(Qt::white))
                    return true;
        return false;
    }

    QImage page;
    QPainter painter;
};

TEST_F(PrinterTest, WithoutAPainterNothingIsPrinted)
{
    field->setText(QStringLiteral("a\nb\n"));
    EXPECT_EQ(field->CodeEditFieldPrinter(nullptr)->DrawBlock(0, 0, 100, 100, nullptr, true,
                                                               false),
              -1);
}

TEST_F(PrinterTest, ARangeOfOneLineAndBlocksThatStopAtTheBottom)
{
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    field->setText(text);
    auto p = printer();
    const DataRange one(5, 0);
    EXPECT_EQ(p->DrawBlock(0, 0, PageWidth, PageHeight, &one, true, false), 5);
    // Whole rows only: the block holds floor(height / row height) lines.
    const int fits = int(200 / rowHeight());
    const DataRange all(0, 40);
    EXPECT_EQ(p->DrawBlock(0, 0, PageWidth, 200, &all, true, false), fits - 1);
    const DataRange rest(fits, 40 - fits);
    EXPECT_EQ(p->DrawBlock(0, 0, PageWidth, 200, &rest, true, false), 2 * fits - 1);
}

TEST_F(PrinterTest, TheNumberColumnIsAsWideAsTheLastNumber)
{
    const QFontMetricsF m(field->textFont(), &page);
    for (int count : {9, 10}) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("x\n");
        text.chop(1);
        field->setText(text);
        page.fill(Qt::white);
        const int A = int(m.horizontalAdvance(QString::number(count) + ".") + 4);
        printer()->DrawBlock(0, 0, PageWidth, PageHeight, nullptr, true, true);
        // The separator at A - 2, the text just right of it, nothing in between.
        EXPECT_EQ(page.pixelColor(A - 2, 5), QColor(0xCC, 0xCC, 0xCC)) << count;
        EXPECT_FALSE(inked(A - 1, 1)) << count;
        EXPECT_TRUE(inked(A, int(m.horizontalAdvance("x")) + 1)) << count;
    }
}

TEST_F(PrinterTest, LongLinesWrapAndTooWideCharactersStillEnd)
{
    field->setText(QStringLiteral("aaaa aaaa aaaa aaaa aaaa\nW\tW\n"));
    const QFontMetricsF m(field->textFont(), &page);
    auto p = printer();
    auto line = field->lines()->getLine(0);
    const int word = int(m.horizontalAdvance("aaaa ")) + 1;
    EXPECT_EQ(p->RowsOf(*line, word, true), 5);
    EXPECT_EQ(p->RowsOf(*line, word, false), 1);
    // A row narrower than one character: each character gets a row of its own, and a tab
    // wider than a row stands alone.
    EXPECT_EQ(p->RowsOf(*line, 2, true), 24);
    EXPECT_EQ(p->RowsOf(*field->lines()->getLine(1), 2, true), 3);
    // The line's own segments and their screen widths stay as they were.
    const int segments = line->words.size();
    const double width = line->Width;
    p->RowsOf(*line, 2, true);
    EXPECT_EQ(line->words.size(), segments);
    EXPECT_EQ(line->Width, width);
}

// A run longer than a measuring piece wraps as the same characters in pieces would: every
// row but the last as full as a row of the character allows.
TEST_F(PrinterTest, ALongRunWrapsInFullRows)
{
    const int count = 3000;
    field->setText(QString(count, QLatin1Char('m')) + QLatin1Char('\n'));
    const QFontMetricsF m(field->textFont(), &page);
    const int perRow = 50;
    const int row = int(std::ceil(m.horizontalAdvance(QString(perRow, QLatin1Char('m'))))) + 1;
    EXPECT_EQ(printer()->RowsOf(*field->lines()->getLine(0), row, true),
              (count + perRow - 1) / perRow);
}

TEST_F(PrinterTest, ALineThatDoesNotFitStartsTheNextBlock)
{
    // Line 0 fits, line 1 wraps into many rows: it must not start at the bottom of the block.
    field->setText(QStringLiteral("short\n") + QString(QStringLiteral("word ")).repeated(60) +
                   QStringLiteral("\nlast"));
    auto p = printer();
    const int rows = int(6 * rowHeight()) + 1;
    const DataRange all(0, 2);
    EXPECT_EQ(p->DrawBlock(0, 0, 200, rows, &all, true, false), 0);
    EXPECT_EQ(p->ResumeRow(), 0);
    // Alone on its block and taller than it: the rows that fit, then the rest.
    const DataRange rest(1, 1);
    EXPECT_EQ(p->DrawBlock(0, 0, 200, rows, &rest, true, false), 0);
    EXPECT_EQ(p->ResumeRow(), 6);
    int result = p->DrawBlock(0, 0, 200, rows, &rest, true, false);
    int guard = 0;
    while (result < 1 && guard++ < 50) {
        ASSERT_GT(p->ResumeRow(), 0);
        result = p->DrawBlock(0, 0, 200, rows, &rest, true, false);
    }
    EXPECT_GE(result, 1);
}

} // namespace
} // namespace editfieldview
