// The edit control as the editor window shows it, with the window's scroll bars attached:
// what a wheel turn paints and where a click then lands, where the grey completion rest is
// painted after typing, the Home, End and page keys, and the bars meeting the window's edges.

#include "TypingFixture.h"

#include "app/AppSettings.h"
#include "editor/KOVRINEditor_ToolBar.h"
#include "syntax/HighlightDefinition.h"

#include <QMenuBar>
#include <QScrollBar>
#include <QWheelEvent>

namespace
{

class EditorViewTest : public TypingFixture
{
protected:
    // The program's defaults: colours, font, completion on, and its syntax definition.
    void prepareApp() override
    {
        readAppSettings(*app);
        app->useSyntaxDefinition = std::make_shared<HighlightDefinition>();
        app->useSyntaxDefinition->LoadFromXml(
            QFileInfo(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml")));
    }
    void SetUp() override
    {
        TypingFixture::SetUp();
        ASSERT_TRUE(field->EnableAutocomplete);
        ASSERT_TRUE(field->SyntaxDefinition());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // What the screen shows after the event loop had its turn.
    QImage shown()
    {
        QCoreApplication::processEvents();
        return field->frame();
    }
    int x(int offset)
    {
        int px = 0;
        int py = 0;
        field->XYAtCharPos(offset, px, py);
        return px;
    }
    static bool isInk(const QImage &image, int px, int row, int pitch)
    {
        const QColor back = image.pixelColor(image.width() - 30, row * pitch + pitch / 2);
        for (int y = row * pitch; y < (row + 1) * pitch && y < image.height(); ++y)
            if (image.pixelColor(px, y) != back)
                return true;
        return false;
    }
    static bool inkBetween(const QImage &image, int x0, int x1, int row, int pitch)
    {
        for (int px = std::max(0, x0); px < x1 && px < image.width(); ++px)
            if (isInk(image, px, row, pitch))
                return true;
        return false;
    }
};

// Line i holds i + 1 letters, so the length of a painted row tells which line it shows.
QString staircase(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString(i + 1, QLatin1Char('m')) + QLatin1Char('\n');
    return text;
}

TEST_F(EditorViewTest, AWheelTurnRepaintsTheRowsAndAClickSelectsThePaintedLine)
{
    field->setText(staircase(60));
    ASSERT_NE(field->ScrollPosition(), 3);
    ASSERT_GT(window->verticalSB()->maximum(), 10);
    shown();
    const int pitch = field->TextHeight();
    // A row shows line n when its ink reaches into the last of n + 1 letters and no further.
    const auto rowShows = [&](const QImage &image, int row, int line) {
        const int start = field->CharPosAtLineNum(line);
        const int end = start + line + 1;
        const int letter = x(end) - x(end - 1);
        return inkBetween(image, x(end - 1) + 1, x(end) - 1, row, pitch) &&
               !inkBetween(image, x(end) + 2, x(end) + 2 * letter, row, pitch);
    };
    ASSERT_TRUE(rowShows(shown(), 1, 1));

    QWheelEvent wheel(QPointF(80, 40), field->mapToGlobal(QPointF(80, 40)), QPoint(),
                      QPoint(0, -3 * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &wheel);
    EXPECT_EQ(field->ScrollPosition(), 3);
    EXPECT_EQ(window->verticalSB()->value(), 3);
    const QImage after = shown();
    EXPECT_TRUE(rowShows(after, 0, 3));
    EXPECT_TRUE(rowShows(after, 2, 5));

    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x(0) + 2, 2 * pitch + pitch / 2));
    EXPECT_EQ(field->CaretLine(), 5);
    EXPECT_TRUE(rowShows(shown(), 2, 5));

    // Back up by a turn: the rows follow again.
    QWheelEvent back(QPointF(80, 40), field->mapToGlobal(QPointF(80, 40)), QPoint(),
                     QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &back);
    EXPECT_EQ(field->ScrollPosition(), 2);
    EXPECT_TRUE(rowShows(shown(), 0, 2));
}

TEST_F(EditorViewTest, TheGreyCompletionRestStartsRightOfTheLastTypedLetter)
{
    const int pitch = field->TextHeight();
    for (const char *word : {"got", "rea"}) {
        SCOPED_TRACE(word);
        field->setText(QString());
        type(s(word).left(2), true);
        // The paint that the last key makes itself, and the one after the event loop ran.
        press(Qt::Key(QChar::fromLatin1(word[2]).toUpper().unicode()), s(word).mid(2));
        const QImage first = field->frame();
        const QImage settled = shown();
        const int end = field->CaretPos();
        ASSERT_EQ(end, 3);
        // The same row without the rest: the caret steps away and back with completion off.
        press(Qt::Key_Left, QString());
        field->EnableAutocomplete = false;
        press(Qt::Key_Right, QString());
        field->EnableAutocomplete = true;
        const QImage without = shown();
        ASSERT_EQ(field->CaretPos(), end);

        // The rest is what a paint differs in from that row; the caret may blink at the
        // letter's end. It is grey: no pixel of it darker than its colour, 0xAAAAAA.
        for (const QImage *withRest : {&first, &settled}) {
            SCOPED_TRACE(withRest == &first ? "first paint" : "settled");
            int left = -1;
            int darkest = 0xFF;
            for (int px = x(0); px < withRest->width() - 20; ++px)
                for (int y = 0; y < pitch; ++y) {
                    const QColor c = withRest->pixelColor(px, y);
                    if (c == without.pixelColor(px, y) || std::abs(px - x(end)) <= 1)
                        continue;
                    if (left < 0)
                        left = px;
                    darkest = std::min({darkest, c.red(), c.green(), c.blue()});
                }
            ASSERT_GE(left, 0) << "no rest painted";
            EXPECT_GE(left, x(end) - 1) << "rest starts over the typed letters";
            EXPECT_GE(darkest, 0xAA);
        }
    }
}

TEST_F(EditorViewTest, HomeEndAndThePageKeysMoveTheCaretUnlessTheControlScrollsInStyleOne)
{
    EXPECT_EQ(field->KeyboardStyle(), 2) << "the style a window opens with";
    QString text;
    for (int i = 0; i < 100; ++i)
        text += s("abcdef\n");
    field->setText(text);
    const int rows = field->MaxVisibleLines();
    ASSERT_GT(rows, 5);
    const int line30 = field->CharPosAtLineNum(30);
    const int lineEnd30 = line30 + 6;
    const int page = rows - 1;
    const struct {
        int style;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int caret; // -1: where it was, -2: the text's end, -3: somewhere on `line`
        int top;   // -1: the caret's line is in view
        int line = -1;
    } cases[] = {
        {2, Qt::Key_Home, Qt::NoModifier, line30, -1},
        {2, Qt::Key_End, Qt::NoModifier, lineEnd30, -1},
        {2, Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {2, Qt::Key_End, Qt::ControlModifier, -2, -1},
        {2, Qt::Key_PageDown, Qt::NoModifier, -3, -1, 30 + page},
        {2, Qt::Key_PageUp, Qt::NoModifier, -3, -1, 30 - page},
        {1, Qt::Key_Home, Qt::NoModifier, -1, 0},
        {1, Qt::Key_End, Qt::NoModifier, -1, 100 + 1 - rows},
        {1, Qt::Key_PageDown, Qt::NoModifier, -1, 28 + rows},
        {1, Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {1, Qt::Key_PageDown, Qt::ControlModifier, -3, -1, 30 + page},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " key " << c.key << " mod "
                                        << int(c.modifiers));
        field->setKeyboardStyle(c.style);
        field->setSelStart(line30 + 3);
        field->setScrollPosition(28);
        press(c.key, QString(), c.modifiers);
        if (c.caret == -3) {
            EXPECT_EQ(field->CaretLine(), c.line);
        } else {
            const int caret = c.caret == -1   ? line30 + 3
                              : c.caret == -2 ? field->TextLength()
                                              : c.caret;
            EXPECT_EQ(field->CaretPos(), caret);
        }
        EXPECT_EQ(field->SelLength(), 0);
        if (c.top >= 0) {
            EXPECT_EQ(field->ScrollPosition(), c.top);
        } else {
            EXPECT_LE(field->ScrollPosition(), field->CaretLine());
            EXPECT_LT(field->CaretLine(), field->ScrollPosition() + rows);
        }
        EXPECT_EQ(window->verticalSB()->value(), field->ScrollPosition());
    }
}

} // namespace

TEST_F(EditorViewTest, TheHorizontalBarMeetsTheWindowsBottomEdgeWithNothingBelowIt)
{
    for (const QSize size : {QSize(), QSize(900, 640), QSize(500, 300)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        if (size.isValid())
            window->resize(size);
        QCoreApplication::processEvents();
        // The hidden toolbar takes no room: the controls start under the menu bar.
        EXPECT_FALSE(window->MainToolBar()->isVisible());
        EXPECT_EQ(window->centralWidget()->geometry().top(), window->menuBar()->height());
        QScrollBar *bar = window->horizontalSB();
        const QRect r(bar->mapTo(window, QPoint(0, 0)), bar->size());
        EXPECT_EQ(r.bottom(), window->height() - 1);
        EXPECT_EQ(r.left(), 0);
        EXPECT_EQ(r.width(), field->width());
        EXPECT_EQ(r.top(), field->mapTo(window, QPoint(0, field->height())).y());
        EXPECT_EQ(window->verticalSB()->mapTo(window, QPoint(0, 0)).y() +
                      window->verticalSB()->height(),
                  r.top());
    }
}

// A window made smaller than its controls and then given its size back shows every control
// where it was: the anchored layout keeps the sizes it could not show instead of the clipped ones.
TEST_F(EditorViewTest, ShrinkingTheWindowBelowItsControlsAndGrowingItBackRestoresTheLayout)
{
    window->resize(900, 640);
    QCoreApplication::processEvents();
    QWidget *content = window->centralWidget();
    QHash<QString, QRect> before;
    for (QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        before.insert(control->objectName(), control->geometry());
    for (const QSize small : {QSize(120, 90), QSize(60, 400), QSize(900, 40)}) {
        SCOPED_TRACE(testing::Message() << small.width() << "x" << small.height());
        window->resize(small);
        QCoreApplication::processEvents();
        window->resize(900, 640);
        QCoreApplication::processEvents();
        for (QWidget *control : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_EQ(control->geometry(), before.value(control->objectName()))
                << control->objectName().toStdString();
    }
}
