#pragma once
// Prints a range of an edit control's lines into a rectangle of a page: the text with its
// colours, backgrounds, marks and placeholder boxes (no selection), long lines wrapped into
// further rows, and optionally a column of line numbers. It answers where it stopped, so the
// caller starts the next page after that line.
//
// Everything is measured with the page's own font metrics; the lines' segments and their
// screen width cache are never touched (each line is laid out from copies).
//
// A line that does not fit on the rest of a page starts the next page, unless it is the
// first on its page: such a line (taller than a page) prints the rows that fit, and the next
// call with the range starting at that line prints the rest.

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class DataRange;
class GapBuffer;
class LineManager;
class QPainter;
class TextLine;

class CodeEditFieldPrinter
{
public:
    CodeEditFieldPrinter(QPainter *g, const QFont &font, std::shared_ptr<GapBuffer> storage,
                         std::shared_ptr<LineManager> lines, const QColor &defaultColor,
                         bool displayInvisible);
    ~CodeEditFieldPrinter();
    CodeEditFieldPrinter(const CodeEditFieldPrinter &) = delete;
    CodeEditFieldPrinter &operator=(const CodeEditFieldPrinter &) = delete;

    // Prints the lines range->offset() .. range->offset() + range->length() (null: every
    // line) from the top of the block, in the painter's units. Answers the index of the last
    // line printed whole, or -1 without a painter. When a line taller than the block was cut,
    // the answer is the line before it and ResumeRow() tells how many of its rows are done.
    int DrawBlock(int x, int y, int width, int height, const DataRange *range, bool wrap,
                  bool lineNumbers);
    // The printed rows of the line that the last DrawBlock cut at the bottom; 0 when none.
    int ResumeRow() const { return mResumeRow; }

    // The rows one line takes at a wrap width: at least 1.
    int RowsOf(TextLine &line, int wrapWidth, bool wrap);

protected:
    struct Piece;
    struct Layout;
    Layout layoutLine(TextLine &line, int wrapWidth, bool wrap);
    void drawRows(const Layout &layout, double left, double baseline, int wrapWidth, int fromRow,
                  int toRow);
    QFont styled(bool bold, bool italic, bool underline) const;
    double widthOf(const QString &text, bool bold, bool italic, bool underline) const;

    QColor defaultColor;
    bool displayInvisible = false;
    QPainter *g = nullptr;
    std::shared_ptr<LineManager> lines;
    std::shared_ptr<GapBuffer> TextStorage;

private:
    QFont mFont;
    double mAscent = 0;
    double mHeight = 0;
    // The line cut at the bottom of the last block and its rows already printed.
    int mResumeLine = -1;
    int mResumeRow = 0;
};
