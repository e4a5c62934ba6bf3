/*
 * Exercises one CodeEditField per test through the fixture: defaults and opening, engine objects
 * made on demand, closing, text assignment, selection, scrolling, appearance, metrics and attached
 * scroll bars. Tests that check events follow one pattern: bring the field into a state, call
 * take() to drop what has been recorded so far, act once, then compare the next take() with the
 * exact list and order expected. State is otherwise read back through the field's getters straight
 * after each call, without running an event loop. Colours and font measurements are computed from
 * the running platform, so the expectations follow its theme and fonts.
 */
#include "EditFieldFixture.h"

#include "document/LineManager.h"
#include "document/LineHighlighter.h"
#include "syntax/HighlightDefinition.h"
#include "text/MessageCenter.h"
#include "text/UndoManager.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QScrollBar>

#include <cmath>

using namespace editfieldtest;

namespace
{

QColor systemHighlight()
{
    return QGuiApplication::palette().color(QPalette::Highlight);
}

// Delivers the focus event directly and synchronously, so the field's handler has run by the time
// this returns. No active window is needed, and Qt's own idea of the focused widget does not
// change.
void giveFocus(CodeEditField *f)
{
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f, &in);
}

// Checks the state before open() separately from the state after it, because IgnoreRepaint is true
// until opening turns it off.
TEST_F(FieldTest, OpensWithItsDefaultsAndKeepsWhatTheOwnerSetInOpen)
{
    EXPECT_TRUE(field->IgnoreRepaint());
    EXPECT_EQ(field->KeyboardStyle(), 2);
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(field->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(field->cursor().shape(), Qt::IBeamCursor);
    EXPECT_TRUE(field->acceptDrops());
    field->open();
    EXPECT_EQ(field->TextFont(), QStringLiteral("System"));
    EXPECT_EQ(field->TextSize(), 11);
    EXPECT_EQ(field->TextSelectionColor(), systemHighlight());
    EXPECT_EQ(field->KeyboardStyle(), 2);
    EXPECT_FALSE(field->IgnoreRepaint());

    // The Open handler sets its own font and size, and both must survive the defaults of System
    // and 11. Black is the exception: as a selection colour it reads back as the system highlight.
    auto *other = new TestField(&window);
    QObject::connect(other->events(), &CodeEditFieldEvents::Open, [other] {
        other->setTextFont(QStringLiteral("Monospace"));
        other->setTextSize(14);
        other->setTextSelectionColor(QColor(0, 0, 0));
    });
    other->open();
    EXPECT_EQ(other->TextFont(), QStringLiteral("Monospace"));
    EXPECT_EQ(other->TextSize(), 14);
    EXPECT_EQ(other->TextSelectionColor(), systemHighlight());
    delete other;
}

// Asking for the line table also brings the caret blinker into being, and asking again returns the
// same table. The receiver counts guard against double registration: creating the highlighter must
// leave the table's count at 1.
TEST_F(FieldTest, EngineObjectsAppearOnFirstUseWithOneRegistrationEach)
{
    EXPECT_FALSE(field->hasLines());
    EXPECT_EQ(field->caretBlinker(), nullptr);
    const auto table = field->lines();
    EXPECT_NE(field->caretBlinker(), nullptr);
    EXPECT_EQ(table->TabWidth(), 4);
    EXPECT_EQ(field->lines(), table);
    EXPECT_EQ(MessageCenter::receiverCount(table.get()), 1);
    EXPECT_FALSE(field->hasHighlighter());
    const auto h = field->highlighter();
    EXPECT_EQ(field->highlighter(), h);
    EXPECT_EQ(MessageCenter::receiverCount(h.get()), 1);
    EXPECT_EQ(MessageCenter::receiverCount(table.get()), 1);
    EXPECT_EQ(h->Priority(), 5);

    // Stored through its setter, a table is not registered.
    auto stored = std::make_shared<LineManager>(*field->TextStorage(), 4);
    field->setLines(stored);
    EXPECT_EQ(MessageCenter::receiverCount(stored.get()), 0);
}

TEST_F(FieldTest, CloseLeavesTheBusClearsTheFocusedFieldAndRunsOnce)
{
    load(QStringLiteral("abc"));
    // These shared pointers keep both objects alive past close(), so their receiver counts can
    // still be queried after the field has let go of them.
    const auto table = field->lines();
    const auto h = field->highlighter();
    giveFocus(field);
    EXPECT_EQ(CodeEditField::CurrentFocusedField(), field);

    // Closing a field that is not the focused one must leave the current focused field alone, and
    // must not create a highlighter just to tear it down.
    auto *other = new TestField(&window);
    other->open();
    other->close();
    EXPECT_EQ(CodeEditField::CurrentFocusedField(), field);
    EXPECT_FALSE(other->hasHighlighter());
    delete other;

    field->close();
    EXPECT_EQ(CodeEditField::CurrentFocusedField(), nullptr);
    EXPECT_EQ(MessageCenter::receiverCount(table.get()), 0);
    EXPECT_EQ(MessageCenter::receiverCount(h.get()), 0);
    EXPECT_FALSE(field->hasHighlighter());
    EXPECT_FALSE(field->hasLines());
    EXPECT_EQ(field->caretBlinker(), nullptr);
    // A second close() is harmless: the list below holds a single Close event for both calls.
    field->close();
    EXPECT_EQ(take(), QStringList{QStringLiteral("Close")});
}

TEST_F(FieldTest, AssigningTextLoadsAFreshDocument)
{
    load(QStringLiteral("hello\nworld"));
    // The edit and the selection give the old document undo history, a dirty state and a caret
    // away from 0, so the resets checked below are real changes. Read-only mode does not stop the
    // assignment.
    field->Insert(5, QStringLiteral("!"));
    field->changeSelection(2, 3, false);
    take();
    field->setReadOnly(true);
    field->setText(QStringLiteral("one\ntwo\nthree"));
    // The selection collapses on the old text first.
    EXPECT_EQ(take(), (QStringList{QStringLiteral("SelChanged 1 0 0"),
                                   QStringLiteral("LineCountChanged 3"),
                                   QStringLiteral("TextChanged")}));
    EXPECT_EQ(field->Text(), QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->SelLength(), 0);
    EXPECT_EQ(field->CaretPos(), 0);
    EXPECT_EQ(field->CaretLine(), 0);
    EXPECT_FALSE(field->CanUndo());
    EXPECT_FALSE(field->CanRedo());
    EXPECT_FALSE(field->IsDirty());
}

TEST_F(FieldTest, SelectionSettersClampReverseAndCollapse)
{
    load(QStringLiteral("0123456789abcdef"));
    field->setSelStart(10);
    // A negative length extends backwards: from 10 with -3 the selection becomes start 7, length
    // 3. Setting the start afterwards collapses it to length 0.
    field->setSelLength(-3);
    EXPECT_EQ(field->SelStart(), 7);
    EXPECT_EQ(field->SelLength(), 3);
    EXPECT_EQ(field->SelText(), QStringLiteral("789"));
    field->setSelStart(12);
    EXPECT_EQ(field->SelLength(), 0);
    EXPECT_EQ(field->CaretPos(), 12);
    take();
    field->setCaretPos(12);
    EXPECT_TRUE(take().isEmpty());
    field->setSelStart(-4);
    EXPECT_EQ(field->SelStart(), 0);
    // The text has 16 characters, so a request for 50 from 14 is cut to 2.
    field->changeSelection(14, 50, false);
    EXPECT_EQ(field->SelLength(), 2);
    // A caret never stands between the halves of a surrogate pair or of a CR LF.
    load(QStringLiteral("a\U0001F600b\r\nc"));
    // Offsets are a=0, the surrogate pair=1 and 2, b=3, CR=4, LF=5, c=6. A forbidden position is
    // left in the direction of travel: 2 goes on to 3, and 5 goes to 6 when coming from 3 but to 4
    // when coming from 6.
    field->setSelStart(2);
    EXPECT_EQ(field->SelStart(), 3);
    field->setSelStart(5);
    EXPECT_EQ(field->SelStart(), 6);
    field->setSelStart(5);
    EXPECT_EQ(field->SelStart(), 4);
}

TEST_F(FieldTest, TabWidthAndScrollPositionsAreClamped)
{
    load(QStringLiteral("x"));
    field->setTabWidth(0);
    EXPECT_EQ(field->TabWidth(), 1);
    field->setTabWidth(-3);
    EXPECT_EQ(field->lines()->TabWidth(), 1);

    QStringList rows;
    for (int i = 0; i < 40; ++i)
        rows << QStringLiteral("line %1").arg(i);
    load(rows.join(QLatin1Char('\n')));
    const int visible = field->MaxVisibleLines();
    ASSERT_GT(visible, 0);
    field->setScrollPosition(1000);
    // The furthest scroll position still fills the view, so with 40 lines it is 40 minus the
    // visible rows, not the last line.
    EXPECT_EQ(field->ScrollPosition(), 40 - visible);
    field->ScrollHome();
    EXPECT_EQ(field->ScrollPosition(), 0);
    field->setScrollPositionX(-5);
    EXPECT_EQ(field->ScrollPositionX(), 0);
    load(QStringLiteral("short"));
    field->ScrollEnd();
    EXPECT_EQ(field->ScrollPosition(), 0);
}

TEST_F(FieldTest, SameDefinitionAgainDoesNothingAndNoneCompletesAtOnce)
{
    load(QStringLiteral("a\nb"));
    field->setSyntaxDefinition(nullptr);
    EXPECT_TRUE(take().isEmpty());
    auto definition = std::make_shared<HighlightDefinition>();
    field->setSyntaxDefinition(definition);
    take();
    field->setSyntaxDefinition(definition);
    EXPECT_TRUE(take().isEmpty());
    // Removing the definition reports completion within the call itself, since no event loop runs
    // before take().
    field->setSyntaxDefinition(nullptr);
    EXPECT_EQ(take(), QStringList{QStringLiteral("HighlightingComplete")});
}

TEST_F(FieldTest, ReadOnlyHidesTheCaretAndWritableShowsItWhenFocused)
{
    load(QStringLiteral("abc"));
    giveFocus(field);
    field->setSelStart(1);
    EXPECT_TRUE(field->blinking());
    field->setReadOnly(true);
    EXPECT_FALSE(field->blinking());
    field->setReadOnly(false);
    EXPECT_TRUE(field->blinking());
    // A selection of two characters shows no blinking caret, and setting writable again must not
    // start one.
    field->changeSelection(0, 2, false);
    field->setReadOnly(false);
    EXPECT_FALSE(field->blinking());
}

TEST_F(FieldTest, BracketOutlineStartsUndrawnAndStatsReadsAsSpecified)
{
    EXPECT_EQ(field->blockBeginPosX, -1);
    EXPECT_EQ(field->blockBeginPosY, -1);
    load(QStringLiteral("abc"));
    field->changeSelection(1, 1, false);
    const QString stats = field->Stats();
    EXPECT_TRUE(stats.startsWith(QStringLiteral("buffer physical: ")));
    // Only the start and the end of the text are compared; the buffer figures between them are
    // left open.
    EXPECT_TRUE(stats.endsWith(QStringLiteral(
        "\nLast keydown (ms): 0, last redraw (ms): 0 Sel start: 1, Sel length: 1, CaretPos:1")))
        << stats.toStdString();
}

// ---- Appearance and metrics ---------------------------------------------------------------

TEST_F(FieldTest, RowHeightAndRowsOnScreen)
{
    field->open();
    const int measured = int(QFontMetricsF(field->textFont()).height());
    EXPECT_EQ(field->TextHeight(), measured + 1);
    field->setTextHeight(14);
    EXPECT_EQ(field->TextHeight(), 15);
    // Neither the same font name in other letter case nor the same size counts as a change, so the
    // explicit height of 14 + 1 stays. Height 0 returns to the measured one.
    field->setTextFont(QStringLiteral("SYSTEM"));
    EXPECT_EQ(field->TextHeight(), 15);
    field->setTextSize(11);
    EXPECT_EQ(field->TextHeight(), 15);
    field->setTextHeight(0);
    EXPECT_EQ(field->TextHeight(), measured + 1);

    field->resize(400, 100);
    field->setTextHeight(12);
    QStringList rows(20, QStringLiteral("x"));
    field->setText(rows.join(QLatin1Char('\n')));
    // Rows are 12 + 1 = 13 pixels high, so 100 pixels hold 7 whole rows. With three lines the line
    // count is the limit instead.
    EXPECT_EQ(field->MaxVisibleLines(), 7);
    field->setText(QStringLiteral("a\nb\nc"));
    EXPECT_EQ(field->MaxVisibleLines(), 3);
}

TEST_F(FieldTest, GutterWidthFollowsTheLineCountDigitsAndTheFoldColumn)
{
    load(QStringLiteral("1\n2\n3"));
    field->setEnableLineFoldings(true);
    // The fold column adds no width while line numbers are off.
    EXPECT_EQ(field->GutterWidth(), 0);
    field->setEnableLineFoldings(false);
    field->setDisplayLineNumbers(true);
    // Expected width for a given number: its advance in the line number font plus 10 pixels,
    // truncated. Three lines are measured by "3", ten lines by "10".
    const auto width = [&](const QString &digits) {
        const QFontMetricsF m(CodeEditField::fontFor(field->LineNumbersTextFont(),
                                                     field->LineNumbersTextSize(), true));
        return int(std::trunc(m.horizontalAdvance(digits) + 10.0));
    };
    EXPECT_EQ(field->GutterWidth(), width(QStringLiteral("3")));
    QStringList rows(10, QStringLiteral("x"));
    field->setText(rows.join(QLatin1Char('\n')));
    EXPECT_EQ(field->GutterWidth(), width(QStringLiteral("10")));
    field->setDisplayLineNumbers(false);
    field->setDisplayLineNumbers(true);
    EXPECT_EQ(field->GutterWidth(), width(QStringLiteral("10")));

    // The picture source is static and shared by all fields, so it is reset at the end to keep
    // this picture out of other tests. With the 20 by 8 picture the gutter grows by 10 + 2 = 12
    // pixels.
    CodeEditField::setPictureSource([](const QString &) {
        auto picture = std::make_shared<QImage>(20, 8, QImage::Format_RGB32);
        picture->fill(Qt::black);
        return picture;
    });
    field->setEnableLineFoldings(true);
    EXPECT_EQ(field->GutterWidth(), width(QStringLiteral("10")) + 10 + 2);
    EXPECT_EQ(CodeEditField::BlockStartImage(), CodeEditField::BlockStartImage());
    CodeEditField::setPictureSource(nullptr);
}

TEST_F(FieldTest, SelectionColourAndRightMargin)
{
    field->setTextSelectionColor(QColor(0, 0, 0));
    EXPECT_EQ(field->TextSelectionColor(), systemHighlight());
    field->setTextSelectionColor(QColor(1, 2, 3));
    EXPECT_EQ(field->TextSelectionColor(), QColor(1, 2, 3));
    EXPECT_EQ(field->RightMarginAtPixel(), 612);
    field->setRightMarginAtPixel(300);
    EXPECT_EQ(field->RightMarginAtPixel(), 300);
    // Zero restores the default of 612 and is not stored as a margin.
    field->setRightMarginAtPixel(0);
    EXPECT_EQ(field->RightMarginAtPixel(), 612);
}

} // namespace

namespace
{

TEST_F(FieldTest, ScrollBarsFollowTheControlWithoutScrollingBackIntoIt)
{
    QScrollBar horizontal(Qt::Horizontal);
    QScrollBar vertical(Qt::Vertical);
    int signalled = 0;
    // Counts every value or range signal from the vertical bar. It must still be 0 at the end,
    // although loading, scrolling and replacing the text all move the bar; a signal would feed the
    // field's own update back into it.
    QObject::connect(&vertical, &QScrollBar::valueChanged, [&] { ++signalled; });
    QObject::connect(&vertical, &QScrollBar::rangeChanged, [&] { ++signalled; });
    field->SetScrollbars(&horizontal, &vertical);
    QStringList rows(40, QStringLiteral("x"));
    load(rows.join(QLatin1Char('\n')));
    const int visible = field->MaxVisibleLines();
    EXPECT_EQ(vertical.maximum(), 40 - visible);
    // A page step is one row less than the view, so a row stays visible across a page.
    EXPECT_EQ(vertical.pageStep(), visible - 1);
    field->setScrollPosition(5);
    EXPECT_EQ(vertical.value(), 5);
    field->setText(QStringLiteral("short"));
    EXPECT_EQ(vertical.minimum(), 0);
    EXPECT_EQ(vertical.maximum(), 0);
    EXPECT_EQ(signalled, 0);
    EXPECT_FALSE(horizontal.isEnabled());
}

} // namespace
