#include "KeyFieldFixture.h"

#include "document/LineManager.h"
#include "document/TextLine.h"

#include "TestSupport.h"

using namespace editfieldtest;

namespace
{

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Twenty lines "line 0" .. "line 19" and a view of four rows.
QString twentyLines()
{
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

class CaretTest : public KeyTest
{
protected:
    void select(int start, int length, int caret)
    {
        field->changeSelection(caret, 0, false);
        field->changeSelection(start, length, false);
        ASSERT_EQ(field->CaretPos(), caret);
    }
    // Places the caret as a click would: it also anchors the column vertical moves aim at.
    void place(int pos)
    {
        field->setSelStart(pos);
        field->desiredColumnCharPos = pos;
    }
    void rows(int count) { field->setGeometry(0, 0, 400, field->TextHeight() * count); }
    int lineOfCaret() { return field->LineNumAtCharPos(field->CaretPos()); }
};

TEST_F(CaretTest, ArrowsWithShiftMoveTheFarEndOfTheSelection)
{
    load(QString(30, QLatin1Char('x')));
    const struct {
        int caret;
        Qt::Key key;
        int start, length;
    } cases[] = {
        {10, Qt::Key_Left, 10, 4},
        {10, Qt::Key_Right, 10, 6},
        {15, Qt::Key_Left, 9, 6},
        {15, Qt::Key_Right, 11, 4},
    };
    for (const auto &c : cases) {
        select(10, 5, c.caret);
        key(c.key, Qt::ShiftModifier);
        EXPECT_EQ(field->SelStart(), c.start) << c.caret;
        EXPECT_EQ(field->SelLength(), c.length) << c.caret;
        EXPECT_EQ(field->CaretPos(), c.caret);
    }
    // Without Shift the selection collapses: Left and Up at its start, Right and Down at its end.
    const struct {
        Qt::Key key;
        int caret;
    } collapse[] = {{Qt::Key_Left, 10}, {Qt::Key_Up, 10}, {Qt::Key_Right, 15}, {Qt::Key_Down, 15}};
    for (const auto &c : collapse) {
        select(10, 5, 10);
        key(c.key);
        EXPECT_EQ(field->SelLength(), 0);
        EXPECT_EQ(field->CaretPos(), c.caret) << c.key;
    }
    // At the end of the text Shift+Right leaves the selection as it is.
    select(25, 5, 25);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(field->SelStart(), 25);
    EXPECT_EQ(field->SelLength(), 5);
}

TEST_F(CaretTest, WordAndLineMoves)
{
    load(s("abc def\nxy"));
    const struct {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {0, Qt::Key_Right, Qt::AltModifier, 3},   {3, Qt::Key_Right, Qt::AltModifier, 7},
        {7, Qt::Key_Left, Qt::AltModifier, 4},    {4, Qt::Key_Left, Qt::AltModifier, 0},
        {0, Qt::Key_Left, Qt::NoModifier, 0},     {10, Qt::Key_Right, Qt::NoModifier, 10},
        {2, Qt::Key_Right, Qt::ControlModifier, 7}, {5, Qt::Key_Left, Qt::ControlModifier, 0},
        {9, Qt::Key_Left, Qt::ControlModifier, 8},
    };
    for (const auto &c : cases) {
        field->setSelStart(c.from);
        key(c.key, c.modifiers);
        EXPECT_EQ(field->CaretPos(), c.to) << c.from << " " << c.key;
    }
    // Shift+Command+Right selects through the line ending; Command+Right stops before it.
    field->setSelStart(2);
    key(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(field->SelText(), s("c def\n"));
    // Shift+Command+Left from a line start reaches the start of the line before.
    field->setSelStart(8);
    key(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->SelLength(), 8);
    // Two spaces: both word moves stop between them.
    load(s("ab  cd"));
    field->setSelStart(2);
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(field->CaretPos(), 3);
    field->setSelStart(4);
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(field->CaretPos(), 3);
}

TEST_F(CaretTest, TheScansSkipTheirFirstCharacter)
{
    load(s("abc def"));
    EXPECT_EQ(field->nextNonAlpha(6), 7);
    EXPECT_EQ(field->nextNonAlpha(7), 7);
    EXPECT_EQ(field->previousNonAlpha(1), 0);
    EXPECT_EQ(field->previousNonAlpha(0), 0);
    EXPECT_EQ(field->nextNonWhitespace(2, -1), 4);
    load(s("a    "));
    EXPECT_EQ(field->nextNonWhitespace(0, -1), 5);
    EXPECT_EQ(field->nextNonWhitespace(0, 3), 3);
}

TEST_F(CaretTest, VerticalMovesAimAtTheRememberedColumn)
{
    const QString longLine(50, QLatin1Char('x'));
    load(longLine + s("\nshort\n") + longLine);
    place(40);
    key(Qt::Key_Down);
    EXPECT_EQ(field->CaretPos(), 51 + 5) << "the text end of the short line";
    key(Qt::Key_Down);
    EXPECT_EQ(field->CaretPos(), 57 + 40);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(field->CaretPos(), 40);
    // A typed key re-anchors the column.
    // (Column 2, well clear of a character's middle on the line below in any font.)
    place(1);
    type(s("y"));
    key(Qt::Key_Down);
    EXPECT_EQ(field->CaretPos(), 52 + 2);
}

TEST_F(CaretTest, FirstAndLastLineEndsDependOnTheKeyboardStyle)
{
    load(s("abcdef\nxy\nabcdef"));
    const struct {
        int style;
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {1, 3, Qt::Key_Up, 0},       {2, 3, Qt::Key_Up, 3},
        {1, 13, Qt::Key_Down, 16},   {2, 13, Qt::Key_Down, 13},
        {1, 8, Qt::Key_Down, 8 + 3}, // from the next-to-last line: the column, not the end
    };
    for (const auto &c : cases) {
        field->setKeyboardStyle(c.style);
        place(c.from);
        key(c.key);
        EXPECT_EQ(field->CaretPos(), c.to) << c.style << " " << c.from;
    }
}

TEST_F(CaretTest, CommandUpAndDownGoToTheEndsFromAnywhere)
{
    load(twentyLines());
    field->setKeyboardStyle(1);
    rows(4);
    ASSERT_EQ(field->MaxVisibleLines(), 4);
    field->changeScrollValues(0, 8);
    // The caret off screen, below and above the view.
    field->setSelStart(field->CharPosAtLineNum(18) + 2);
    field->changeScrollValues(0, 8);
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(field->CaretPos(), 0);
    field->setSelStart(field->CharPosAtLineNum(2));
    field->changeScrollValues(0, 8);
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(field->CaretPos(), field->TextLength());
    // From the top row of the view: the remembered column of the last line.
    place(field->CharPosAtLineNum(8) + 2);
    field->changeScrollValues(0, 8);
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(field->CaretPos(), field->CharPosAtLineNum(19) + 2);
    EXPECT_EQ(field->ScrollPosition(), 16);
}

TEST_F(CaretTest, PageKeysFollowTheKeyboardStyle)
{
    load(twentyLines());
    rows(4);
    field->setSelStart(field->CharPosAtLineNum(1));
    // Style 1: the view moves, the caret stays.
    field->setKeyboardStyle(1);
    key(Qt::Key_PageDown);
    EXPECT_EQ(field->ScrollPosition(), 4);
    EXPECT_EQ(lineOfCaret(), 1);
    key(Qt::Key_End);
    EXPECT_EQ(field->ScrollPosition(), 16);
    key(Qt::Key_Home);
    EXPECT_EQ(field->ScrollPosition(), 0);
    EXPECT_EQ(lineOfCaret(), 1);
    // With Command the caret moves a page less one line.
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(lineOfCaret(), 4);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(field->CaretPos(), field->TextLength());
    EXPECT_EQ(field->ScrollPosition(), 16);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(field->CaretPos(), 0);
    EXPECT_EQ(field->ScrollPosition(), 0);
    // Style 2: Home and End go to the line's ends, the page keys move the caret.
    field->setKeyboardStyle(2);
    field->setSelStart(field->CharPosAtLineNum(2) + 3);
    key(Qt::Key_End);
    EXPECT_EQ(field->CaretPos(), field->CharPosAtLineNum(3) - 1);
    key(Qt::Key_Home);
    EXPECT_EQ(field->CaretPos(), field->CharPosAtLineNum(2));
    key(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(field->SelStart(), field->CharPosAtLineNum(2));
    EXPECT_EQ(field->LineNumAtCharPos(field->SelStart() + field->SelLength()), 5);
}

TEST_F(CaretTest, APageStepIsNeverBackwards)
{
    // With no full row on screen the page is no step at all.
    load(twentyLines());
    rows(0);
    ASSERT_EQ(field->MaxVisibleLines(), 0);
    field->setKeyboardStyle(2);
    field->setSelStart(field->CharPosAtLineNum(5));
    key(Qt::Key_PageDown);
    EXPECT_EQ(lineOfCaret(), 5);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(lineOfCaret(), 5);
    // One row: the page moves keep the line.
    rows(1);
    key(Qt::Key_PageUp);
    EXPECT_EQ(lineOfCaret(), 5);
}

TEST_F(CaretTest, EveryMoveOnAnEmptyTextStaysAtZero)
{
    load(QString());
    for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                            Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
        for (const auto m : {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier, Qt::ControlModifier}) {
            key(k, m);
            EXPECT_EQ(field->CaretPos(), 0);
            EXPECT_EQ(field->SelLength(), 0);
        }
}

} // namespace
