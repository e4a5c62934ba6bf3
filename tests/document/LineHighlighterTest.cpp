#include "document/LineHighlighter.h"
#include "document/LineManager.h"
#include "document/LineTableHost.h"
#include "syntax/HighlightDefinition.h"
#include "text/GapBuffer.h"
#include "text/MessageCenter.h"
#include "text/MessageQueue.h"
#include "text/ModifiedLineRangeManager.h"

#include "EventLoop.h"
#include "StraightforwardScan.h"

#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

namespace
{

std::shared_ptr<HighlightDefinition> loadDefinition()
{
    auto d = std::make_shared<HighlightDefinition>();
    return d->LoadFromXml(QFileInfo(QStringLiteral(OSTREL_FIXTURES "/highlighter/comments.xml")))
               ? d
               : nullptr;
}

// The edit control's side of the highlighter: its reactions to the line table's and the
// highlighter's messages, its edit path, and its screen.
class FakeField : public HighlightHost,
                  public HighlighterEvents,
                  public LineTableHost,
                  public MessageReceiver
{
public:
    explicit FakeField(std::shared_ptr<HighlightDefinition> definition)
        : definition(std::move(definition))
    {
        MessageCenter::registerForMessage(this, lines.get());
        highlighter = platform::CooperativeJob::make<LineHighlighter>(this, this->definition,
                                                                      modifiedLines, buffer, lines);
        MessageCenter::registerForMessage(this, highlighter.get());
        highlighter->setSliceBudgetMicros(0);
    }
    ~FakeField() override
    {
        MessageCenter::unregisterReceiver(this);
        if (highlighter)
            highlighter->Kill();
    }

    bool EnableLineFoldings() const override { return folding; }
    ModifiedLineRange &VisibleLineRange() override { return screen; }
    void InvalidateLine(int line) override { invalidated.push_back(line); }

    void receiveMessage(Message &m) override
    {
        if (!deliverLineTableMessage(*lines, m, *this) && highlighter)
            deliverHighlighterMessage(*highlighter, m, *this);
    }
    void LineCountChanged(int) override {}
    void LinesChanged(int first, int count) override
    {
        if (first == caretLine && highlighter &&
            highlighter->State() == platform::CooperativeJob::StateRunning)
            highlighter->NoteLineToHighlight(first);
        if (definition || !loadingDocument)
            modifiedLines->AddRange(std::make_shared<ModifiedLineRange>(first, count));
    }
    void MaxLineLengthChanged(int) override {}
    void LineSymbolsRemoved(const TextLineSet &) override {}
    void HighlightingComplete() override { ++completed; }
    void LineHighlighted(int line) override
    {
        highlighted.push_back(line);
        InvalidateLine(line);
        if (onLineHighlighted)
            onLineHighlighted(line);
    }
    void ScreenLinesDone() override { ++screenDone; }

    void setText(const QString &text)
    {
        loadingDocument = true;
        if (highlighter->State() == platform::CooperativeJob::StateRunning)
            highlighter->Kill();
        modifiedLines->Clear();
        buffer->setText(text);
        lines->setText(buffer->Length());
        Highlight();
        loadingDocument = false;
    }
    void Replace(int offset, int length, const QString &text)
    {
        buffer->replace(offset, length, text);
        lines->replace(offset, length, text);
        highlighter->HighlightNotedLine();
        Highlight();
    }
    void Highlight()
    {
        if (highlighter->State() == platform::CooperativeJob::StateNotRunning)
            highlighter->Run();
    }
    // Runs the highlighter to its end and delivers its completion notice.
    void settle()
    {
        highlighter->runToEnd();
        while (MessageCenter::queue() && MessageCenter::queue()->count() > 0)
            MessageCenter::queue()->tick();
    }
    // Loads the text, highlights all of it and forgets what that reported.
    void loadHighlighted(const QString &text)
    {
        setText(text);
        settle();
        forget();
    }
    void forget()
    {
        highlighted.clear();
        invalidated.clear();
        completed = 0;
        screenDone = 0;
    }
    int lineOffset(int line) const { return lines->getLine(line)->offset(); }

    std::shared_ptr<HighlightDefinition> definition;
    std::shared_ptr<GapBuffer> buffer = std::make_shared<GapBuffer>();
    std::shared_ptr<LineManager> lines = std::make_shared<LineManager>(*buffer, 4);
    std::shared_ptr<ModifiedLineRangeManager> modifiedLines =
        std::make_shared<ModifiedLineRangeManager>();
    std::shared_ptr<LineHighlighter> highlighter;
    ModifiedLineRange screen;
    bool folding = false;
    bool loadingDocument = false;
    int caretLine = -1;
    std::vector<int> highlighted;
    // Called for each highlighted line, after it is recorded.
    std::function<void(int)> onLineHighlighted;
    std::vector<int> invalidated;
    int completed = 0;
    int screenDone = 0;
};

QString numberedLines(int count, const std::function<QString(int)> &special = {})
{
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const QString s = special ? special(i) : QString();
        out << (s.isEmpty() ? QStringLiteral("line %1").arg(i) : s);
    }
    return out.join('\n');
}

// 40 lines with a comment from line 10 to line 20.
QString commentFrom10To20()
{
    return numberedLines(40, [](int i) {
        return i == 10 ? QString("/* open") : i == 20 ? QString("close */") : QString();
    });
}

std::vector<int> span(int first, int last)
{
    std::vector<int> v(last - first + 1);
    std::iota(v.begin(), v.end(), first);
    return v;
}

class LineHighlighterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageCenter::reset();
        definition = loadDefinition();
        ASSERT_NE(definition, nullptr);
    }
    void TearDown() override { MessageCenter::reset(); }
    std::shared_ptr<HighlightDefinition> definition;
};

TEST_F(LineHighlighterTest, NothingRunsInsideTheConstructorOrRun)
{
    FakeField field(definition);
    EXPECT_EQ(field.highlighter->State(), 0);
    EXPECT_EQ(field.highlighter->Priority(), 5);
    field.setText(numberedLines(5));
    EXPECT_TRUE(field.highlighted.empty());
    field.settle();
    EXPECT_EQ(field.highlighted, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(field.completed, 1);
    EXPECT_EQ(field.highlighter->State(), 4);
}

TEST_F(LineHighlighterTest, OpenedCommentRunsOnToTheEndOfTheText)
{
    FakeField field(definition);
    field.loadHighlighted(numberedLines(100));
    field.Replace(field.lineOffset(10), 0, "/* ");
    field.settle();
    std::vector<int> expected = span(10, 99);
    EXPECT_EQ(field.highlighted, expected);
    EXPECT_EQ(field.completed, 1);
    EXPECT_EQ(field.modifiedLines->RangeCount(), 0);
    EXPECT_NE(field.lines->getLine(99)->Context, nullptr);
}

TEST_F(LineHighlighterTest, TextAddedInsideACommentPassesOverTheLinesInside)
{
    FakeField field(definition);
    field.loadHighlighted(commentFrom10To20());
    field.Replace(field.lineOffset(15) + 2, 0, "m"); // typed: line 15 stays the same line
    field.settle();
    // 15 itself, then the walk passes 16..19 over, highlights the closing line, queues 21.
    EXPECT_EQ(field.highlighted, (std::vector<int>{15, 20, 21}));
    EXPECT_EQ(field.invalidated, (std::vector<int>{15, 20, 21, 21}));
}

TEST_F(LineHighlighterTest, DeletingTheOpenerRehighlightsTheLinesItCoveredAndQueuesTheNext)
{
    FakeField field(definition);
    field.setText(commentFrom10To20());
    field.settle();
    EXPECT_NE(field.lines->getLine(19)->Context, nullptr);
    EXPECT_EQ(field.lines->getLine(20)->Context, nullptr);
    field.forget();
    field.Replace(field.lineOffset(10), 2, "");
    // Run slice by slice to see the queue right after the walk.
    while (field.highlighted.size() < 10)
        field.highlighter->runSlice();
    field.highlighter->runSlice();
    EXPECT_EQ(field.highlighted, span(10, 19));
    ASSERT_EQ(field.modifiedLines->RangeCount(), 1);
    EXPECT_EQ(field.modifiedLines->ranges()[0]->offset(), 20);
    EXPECT_EQ(field.invalidated.back(), 20);
    field.settle();
    EXPECT_EQ(field.highlighted.back(), 20);
    EXPECT_EQ(field.lines->getLine(15)->Context, nullptr);
}

TEST_F(LineHighlighterTest, LineThatNowStartsInsideTheCommentIsRehighlighted)
{
    // Line 11 opens a comment closed on line 13. An unclosed opener put on line 10 makes line
    // 11 start inside the comment, while its stored end context already is the comment: it
    // must be highlighted again, or its "x " keeps the colour of plain text.
    FakeField field(definition);
    field.loadHighlighted(numberedLines(20, [](int i) {
        return i == 11 ? QString("x /* a") : i == 13 ? QString("b */ y") : QString();
    }));
    field.Replace(field.lineOffset(10), 0, "/* ");
    field.settle();
    ASSERT_GE(field.highlighted.size(), 2u);
    EXPECT_EQ(field.highlighted[1], 11);
    const auto line11 = field.lines->getLine(11);
    ASSERT_FALSE(line11->words.isEmpty());
    EXPECT_EQ(line11->words.first().TextColor, 0x7F0000);
    EXPECT_EQ(field.lines->getLine(13)->Context, nullptr);
}

TEST_F(LineHighlighterTest, ScreenLinesComeFirstAndAreReportedDone)
{
    FakeField field(definition);
    field.setText(numberedLines(50));
    field.screen = ModifiedLineRange(30, 3);
    field.settle();
    // The newest range is all lines; before its first line the screen lines are done.
    ASSERT_GE(field.highlighted.size(), 4u);
    EXPECT_EQ(std::vector<int>(field.highlighted.begin(), field.highlighted.begin() + 4),
              (std::vector<int>{30, 31, 32, 0}));
    EXPECT_EQ(field.screenDone, 1);
    // Each line once per range.
    EXPECT_EQ(field.highlighted.size(), 50u);
}

TEST_F(LineHighlighterTest, KillLosesTheRangeInProgressButNothingQueuedAfterIt)
{
    FakeField field(definition);
    field.setText(numberedLines(30));
    field.highlighter->runSlice(); // takes the range
    field.highlighter->runSlice();
    field.highlighter->Kill();
    EXPECT_EQ(field.highlighter->State(), 4);
    EXPECT_FALSE(field.highlighter->runSlice());
    field.modifiedLines->AddRange(std::make_shared<ModifiedLineRange>(20, 2));
    field.forget();
    field.Highlight();
    field.settle();
    EXPECT_EQ(field.highlighted, (std::vector<int>{20, 21}));
    EXPECT_EQ(field.completed, 1);
}

TEST_F(LineHighlighterTest, KilledFromItsOwnMessageStopsTheWalkAtOnce)
{
    FakeField field(definition);
    field.loadHighlighted(numberedLines(100));
    field.onLineHighlighted = [&](int line) {
        if (line == 50)
            field.highlighter->Kill();
    };
    field.Replace(field.lineOffset(10) + 1, 0, "/*"); // typed into line 10
    field.settle();
    EXPECT_EQ(field.highlighted.back(), 50);
    EXPECT_EQ(field.highlighter->State(), 4);
    EXPECT_EQ(field.completed, 0); // a killed run sends no completion notice
    field.onLineHighlighted = nullptr;
    field.forget();
    field.Highlight(); // the walk's range was lost with the run; nothing stale goes on
    field.settle();
    EXPECT_TRUE(field.highlighted.empty());
    EXPECT_EQ(field.completed, 1);
}

TEST_F(LineHighlighterTest, RemovedLinesAndAGoneOwnerSendNothing)
{
    FakeField field(definition);
    field.loadHighlighted(numberedLines(5));
    field.modifiedLines->AddRange(std::make_shared<ModifiedLineRange>(50, 3));
    field.Highlight();
    field.settle();
    EXPECT_TRUE(field.highlighted.empty());
    EXPECT_EQ(field.completed, 1);

    auto lines = field.lines;
    auto orphan = platform::CooperativeJob::make<LineHighlighter>(
        nullptr, definition, field.modifiedLines, field.buffer, lines);
    field.modifiedLines->AddRange(std::make_shared<ModifiedLineRange>(0, 3));
    orphan->runToEnd();
    EXPECT_EQ(orphan->State(), 4);
    EXPECT_EQ(field.modifiedLines->RangeCount(), 1);

    // An owner that went away before the run began.
    struct Host : HighlightHost {
        bool EnableLineFoldings() const override { return false; }
        ModifiedLineRange &VisibleLineRange() override { return screen; }
        void InvalidateLine(int) override { ADD_FAILURE() << "a gone owner was called"; }
        ModifiedLineRange screen;
    };
    auto host = std::make_unique<Host>();
    auto bereaved = platform::CooperativeJob::make<LineHighlighter>(
        host.get(), definition, field.modifiedLines, field.buffer, lines);
    MessageCenter::registerForMessage(&field, bereaved.get());
    host.reset();
    bereaved->runToEnd();
    EXPECT_EQ(bereaved->State(), 4);
    EXPECT_EQ(field.modifiedLines->RangeCount(), 1);
    EXPECT_TRUE(field.highlighted.empty());
    EXPECT_EQ(MessageCenter::queue()->count(), 0); // no completion notice either
}

// The host may close (and drop its highlighter) while it handles a line's message; the call
// that sent it must not touch the freed highlighter afterwards.
TEST_F(LineHighlighterTest, HostMayDropItsHighlighterWhileALineIsReported)
{
    for (const bool noted : {false, true}) {
        FakeField field(definition);
        field.loadHighlighted(commentFrom10To20());
        field.screen = ModifiedLineRange(0, 40);
        field.onLineHighlighted = [&](int) { field.highlighter.reset(); };
        LineHighlighter *highlighter = field.highlighter.get();
        if (noted) {
            highlighter->NoteLineToHighlight(10);
            highlighter->HighlightNotedLine();
        } else {
            highlighter->HighlightLine(10);
        }
        EXPECT_EQ(field.highlighter, nullptr) << noted;
        ASSERT_FALSE(field.highlighted.empty());
        EXPECT_EQ(field.highlighted.front(), 10) << noted;
    }
}

TEST_F(LineHighlighterTest, CaretLineIsHighlightedAfterTheTableIsRepaired)
{
    FakeField field(definition);
    field.loadHighlighted(numberedLines(200));
    field.screen = ModifiedLineRange(0, 20);
    while (field.screen.NextIndex()) // on screen and already done

        field.screen.CurrentIndex();
    field.Highlight(); // the job runs: the shortcut applies
    field.caretLine = 5;
    // A line break typed before line 5's text: the table's message comes while the buffer
    // already holds the new text; the line is highlighted once the table has its new lines.
    field.Replace(field.lineOffset(5), 0, "/* x\n");
    ASSERT_FALSE(field.highlighted.empty());
    EXPECT_EQ(field.highlighted.front(), 5);
    const auto caret = field.lines->getLine(5);
    EXPECT_NE(caret->Context, nullptr);
    int covered = 0;
    for (const auto &w : caret->words)
        covered += w.length();
    EXPECT_EQ(covered, caret->length()); // cut from the line's new extent
    // The walk covered only the screen (up to line 19) at once and queued line 20.
    EXPECT_EQ(field.highlighted.back(), 19);
    EXPECT_TRUE(field.modifiedLines->containsLine(20));
    field.settle();
    EXPECT_NE(field.lines->getLine(200)->Context, nullptr);
}

struct FoldCase {
    const char *name;
    QStringList text;
    // Makes the fold state inconsistent.
    std::function<void(FakeField &)> prepare;
    int checkLine;
    bool folded;
};

// Replaces the second character of a line, as typing over it would.
void retype(FakeField &field, int line)
{
    field.Replace(field.lineOffset(line) + 1, 1, "x");
}

TEST_F(LineHighlighterTest, RepairsInconsistentFoldsWhenTheBlockStartIsHighlighted)
{
    const std::vector<FoldCase> cases = {
        {"folded start whose end is now visible",
         {"begin", "a", "end", "b", "end"},
         [](FakeField &f) {
             f.lines->toggleLineFolding(0);
             retype(f, 2); // the block now ends at the visible line 4
         },
         0,
         false},
        {"unfolded start whose end is hidden",
         {"begin", "begin", "a", "end", "end"},
         [](FakeField &f) {
             // Line 1 hides lines 2 and 3, then loses its flags: line 0's block now ends at
             // the hidden line 3.
             f.lines->toggleLineFolding(1);
             f.lines->getLine(1)->folded = false;
             f.lines->getLine(1)->isBlockStart = false;
         },
         0,
         true},
        {"folded line that no longer starts a block",
         {"bxgin", "a", "end"},
         [](FakeField &f) {
             f.lines->getLine(0)->folded = true;
             f.lines->getLine(1)->visible = false;
             f.lines->getLine(2)->visible = false;
         },
         0,
         false},
    };
    for (const FoldCase &c : cases) {
        MessageCenter::reset();
        FakeField field(definition);
        field.folding = true;
        field.setText(c.text.join('\n'));
        field.settle();
        c.prepare(field);
        field.highlighter->HighlightLine(c.checkLine);
        const auto line = field.lines->getLine(c.checkLine);
        EXPECT_EQ(line->folded, c.folded) << c.name;
        const int end = field.lines->nextBlockEndLine(c.checkLine, true);
        ASSERT_GE(end, 0) << c.name;
        EXPECT_EQ(field.lines->getLine(end)->visible, !c.folded) << c.name;
    }
}

TEST_F(LineHighlighterTest, FoldsAreLeftAloneWithoutFolding)
{
    FakeField field(definition);
    field.setText("begin\na\nend");
    field.settle();
    field.lines->getLine(0)->folded = true;
    field.highlighter->HighlightLine(0);
    EXPECT_TRUE(field.lines->getLine(0)->folded);
    EXPECT_TRUE(field.lines->getLine(2)->visible);
}

TEST_F(LineHighlighterTest, EventsAreHandledBetweenSlicesOfALongHighlight)
{
    FakeField field(definition);
    field.highlighter->setSliceBudgetMicros(4000);
    field.setText(numberedLines(100000, [](int i) {
        return i % 500 == 0 ? QString("/* %1").arg(i) : i % 500 == 3 ? QString("*/ x") : QString();
    }));
    std::size_t doneWhenEventRan = 0;
    QTimer::singleShot(0, [&] { doneWhenEventRan = field.highlighted.size() + 1; });
    ostrel::test::runEventsUntil([&] { return field.completed > 0; }, 60000, 5);
    EXPECT_EQ(field.completed, 1);
    // Every line once: where a walk stops inside the range being worked off, the range
    // itself goes on to the next line.
    EXPECT_EQ(field.highlighted.size(), 100000u);
    ASSERT_GT(doneWhenEventRan, 0u);
    EXPECT_LT(doneWhenEventRan, 100000u);
    EXPECT_GT(field.highlighter->sliceCount(), 1);
}

TEST_F(LineHighlighterTest, PastingACloserReachesTheLineAfter)
{
    // Line 0 leaves a comment open that line 1 closes; pasted text closes it on line 0, so
    // line 1 now starts outside it and its "l" is plain text.
    for (const QString &paste : {QString("/* y */"), QString("*/\nz")}) {
        MessageCenter::reset();
        FakeField field(definition);
        field.loadHighlighted("/*line 0\nl/* y */ 1\nline 2");
        field.Replace(4, 0, paste);
        field.settle();
        const auto after = field.lines->getLine(field.lines->Count() - 2);
        ASSERT_FALSE(after->words.isEmpty());
        EXPECT_EQ(after->words.first().length(), 1) << paste.toStdString();
        EXPECT_EQ(after->words.first().TextColor, 0) << paste.toStdString();
    }
}

// What a line's highlight shows: its end context and its coloured runs.
std::vector<std::tuple<int, int, int, int>> runsOf(const TextLine &line)
{
    std::vector<std::tuple<int, int, int, int>> runs;
    for (const auto &w : line.words)
        runs.emplace_back(w.offset(), w.length(), w.Type, w.TextColor);
    return runs;
}

// Random edits, folds, caret and screen moves between slices of the run end in the colours a
// fresh highlight of the text gives; longLine sets the run's long-line bounds (none: the
// defaults).
void expectRandomEditsEndInFreshColours(const std::shared_ptr<HighlightDefinition> &definition,
                                        std::optional<std::pair<int, int>> longLine)
{
    const QString pieces[] = {"/*",     "*/",    "x",   " ",         "\n", "ab\ncd", "/* y */",
                              "\n*/\n", "begin", "end", "\nbegin\n", "\r", "\r\n"};
    std::mt19937 random(7);
    auto pick = [&](int bound) { return int(random() % unsigned(std::max(bound, 1))); };
    for (int round = 0; round < 20 && !::testing::Test::HasFatalFailure(); ++round) {
        MessageCenter::reset();
        FakeField field(definition);
        if (longLine)
            field.highlighter->setLongLines(longLine->first, longLine->second);
        field.folding = true;
        field.loadHighlighted(numberedLines(30));
        for (int step = 0; step < 40; ++step) {
            const int size = field.buffer->Length();
            const int offset = pick(size + 1);
            if (pick(3) == 0)
                field.Replace(offset, std::min(1 + pick(6), size - offset), QString());
            else
                field.Replace(offset, 0, pieces[pick(std::size(pieces))]);
            // Painting moves the screen, the caret moves, blocks are folded meanwhile.
            field.screen = ModifiedLineRange(pick(20), pick(10));
            field.caretLine = pick(20);
            if (pick(3) == 0)
                field.lines->toggleLineFolding(pick(field.lines->Count()));
            if (pick(4) == 0)
                field.settle();
            else
                field.highlighter->runSlice();
        }
        field.settle();
        FakeField fresh(definition);
        fresh.setText(field.buffer->getText(0, field.buffer->Length()));
        fresh.settle();
        ASSERT_EQ(field.lines->Count(), fresh.lines->Count());
        for (int i = 0; i < field.lines->Count(); ++i) {
            const auto a = field.lines->getLine(i);
            const auto b = fresh.lines->getLine(i);
            ASSERT_EQ(a->Context, b->Context) << "round " << round << " line " << i;
            ASSERT_EQ(runsOf(*a), runsOf(*b)) << "round " << round << " line " << i;
        }
    }
}

TEST_F(LineHighlighterTest, RandomEditsEndInTheColoursOfAFreshHighlight)
{
    expectRandomEditsEndInFreshColours(definition, std::nullopt);
}

TEST_F(LineHighlighterTest, RandomEditsEndInFreshColoursWhenLinesAreColouredInSteps)
{
    // Every line over five characters is coloured a few searches at a time.
    expectRandomEditsEndInFreshColours(definition, std::pair(5, 2));
}

TEST_F(LineHighlighterTest, PlainTextWithoutADefinition)
{
    FakeField field(nullptr);
    field.setText(
        numberedLines(3, [](int i) { return i == 1 ? QString("/* no comment") : QString(); }));
    field.settle();
    EXPECT_TRUE(field.highlighted.empty()); // loading without a definition queues nothing
    field.lines->MarkAllLinesAsChanged();
    field.Highlight();
    field.settle();
    EXPECT_EQ(field.highlighted, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(field.lines->getLine(1)->Context, nullptr);
}

// Every run of a line with its whole style.
using Run = std::tuple<int, int, int, int, int, bool, bool, bool>;
std::vector<Run> styledRuns(const SegmentList &words)
{
    std::vector<Run> runs;
    for (const auto &w : words)
        runs.emplace_back(w.offset(), w.length(), w.Type, w.TextColor, w.BackgroundColor, w.Bold,
                          w.Italic, w.Underline);
    return runs;
}

// The runs the straightforward scan gives the line's text from the context open before it.
std::vector<Run> straightforwardRuns(const HighlightDefinition &definition, const QString &line,
                                     const std::shared_ptr<HighlightContext> &previous)
{
    SegmentList words;
    QList<std::shared_ptr<TextPlaceholder>> placeholders;
    straightforward::Highlight(definition, line + QLatin1Char('\r'), words, placeholders,
                               previous);
    HighlightDefinition::ClipRuns(words, placeholders, int(line.size()));
    return styledRuns(words);
}

// Line 1 is 200 characters of keywords and closed comments and opens a comment at its end,
// which the two lines after it are inside.
QString withALongLine()
{
    QString line;
    for (int i = 0; i < 10; ++i)
        line += QStringLiteral("begin x /* c */ end ");
    return QStringLiteral("short\n") + line + QStringLiteral("/* open\nafter\nlast");
}

class LongLineTest : public LineHighlighterTest
{
protected:
    // The field with lines over 40 characters coloured three searches a step, loaded.
    void load(FakeField &field, const QString &text)
    {
        field.highlighter->setLongLines(40, 3);
        field.setText(text);
    }
    QString lineText(const FakeField &field, int line) const
    {
        const auto t = field.lines->getLine(line);
        return field.buffer->getText(t->offset(), t->length());
    }
    // Every line's runs and end context are those the straightforward scan gives.
    void expectStraightforwardColours(const FakeField &field)
    {
        std::shared_ptr<HighlightContext> open;
        for (int i = 0; i < field.lines->Count(); ++i) {
            const auto t = field.lines->getLine(i);
            SegmentList words;
            QList<std::shared_ptr<TextPlaceholder>> placeholders;
            const QString text = lineText(field, i);
            const auto expected = straightforward::Highlight(
                *definition, text + QLatin1Char('\r'), words, placeholders, open);
            EXPECT_EQ(styledRuns(t->words), straightforwardRuns(*definition, text, open))
                << "line " << i;
            EXPECT_EQ(t->Context, expected) << "line " << i;
            EXPECT_TRUE(t->isHighlighted()) << "line " << i;
            open = expected;
        }
    }
};

TEST_F(LongLineTest, IsColouredAcrossStepsAndTakesItsRunsAtOnce)
{
    FakeField field(definition);
    load(field, withALongLine());
    const auto longLine = field.lines->getLine(1);
    int steps = 0;
    while (field.highlighted.size() < 2) {
        // Until it is reported the line keeps what it had: nothing, as it was just loaded.
        ASSERT_TRUE(longLine->words.isEmpty()) << "step " << steps;
        ASSERT_TRUE(field.highlighter->runSlice());
        ++steps;
    }
    EXPECT_EQ(field.highlighted, (std::vector<int>{0, 1}));
    EXPECT_GT(steps, 10);
    field.settle();
    EXPECT_EQ(field.highlighted, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(field.completed, 1);
    EXPECT_NE(longLine->Context, nullptr);
    expectStraightforwardColours(field);
}

TEST_F(LongLineTest, AnEditDuringItsColouringEndsInTheColoursOfTheNewText)
{
    // Offsets in the long line (line 1 starts at 6): the same length (the opener at its end
    // undone), longer, a line break in its middle, a removal that makes it short, and each
    // again as the caret line's edit, which shows it plain at once.
    struct Edit {
        int at;
        int removed;
        QString text;
    };
    // Last, a comment opened in the line before, which changes the context it starts in:
    // pasted, and typed one character at a time.
    const std::vector<Edit> cases[] = {{{6 + 201, 1, QStringLiteral("x")}},
                                       {{6 + 100, 0, QStringLiteral("/* ")}},
                                       {{6 + 100, 0, QStringLiteral("\n")}},
                                       {{6 + 10, 180, QString()}},
                                       {{0, 0, QStringLiteral("/* ")}},
                                       {{0, 0, QStringLiteral("/")}, {1, 0, QStringLiteral("*")}}};
    for (const bool caretLine : {false, true}) {
        for (const std::vector<Edit> &edits : cases) {
            MessageCenter::reset();
            FakeField field(definition);
            load(field, withALongLine());
            for (int i = 0; i < 8; ++i)
                field.highlighter->runSlice();
            ASSERT_TRUE(field.lines->getLine(1)->words.isEmpty()) << "still colouring";
            // Whenever a line is reported coloured, its colours are those of its text now.
            field.onLineHighlighted = [&](int line) {
                const auto t = field.lines->getLine(line);
                if (!t->isHighlighted())
                    return;
                const auto before = field.lines->getLine(line - 1);
                const auto start = before ? before->Context : nullptr;
                EXPECT_EQ(styledRuns(t->words),
                          straightforwardRuns(*definition, lineText(field, line), start))
                    << "line " << line;
            };
            for (const Edit &edit : edits) {
                field.caretLine =
                    caretLine ? field.lines->getLineNumberForOffset(edit.at, 0) : -1;
                field.Replace(edit.at, edit.removed, edit.text);
            }
            const auto t = field.lines->getLine(1);
            // The caret line's edit shows a line still long plain at once.
            if (caretLine && t->length() > 40) {
                EXPECT_FALSE(t->isHighlighted());
            }
            field.settle();
            SCOPED_TRACE(edits.front().text.toStdString() + (caretLine ? " at the caret" : ""));
            expectStraightforwardColours(field);
        }
    }
}

TEST_F(LongLineTest, TheCaretLinesEditShowsItPlainAndTheRunColoursIt)
{
    FakeField field(definition);
    load(field, withALongLine());
    field.settle();
    field.forget();
    // The edit control notes the caret line while its highlighter runs.
    field.Highlight();
    field.caretLine = 1;
    field.Replace(6 + 5, 0, QStringLiteral("x"));
    const auto t = field.lines->getLine(1);
    EXPECT_EQ(field.highlighted, (std::vector<int>{1}));
    EXPECT_FALSE(t->isHighlighted());
    for (const auto &run : styledRuns(t->words))
        EXPECT_EQ(std::get<3>(run), 0);
    // Its end context stays until the run has coloured it.
    EXPECT_NE(t->Context, nullptr);
    field.settle();
    expectStraightforwardColours(field);
}

} // namespace
