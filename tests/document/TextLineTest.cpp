/*
 * Checks how a single line is cut into runs and what it keeps about them. A TextLine is built from
 * numbers alone; ParseLine() or Highlight() then reads its characters from a buffer and fills
 * words, whose offsets count from the start of the line, while placeholder searches and selections
 * use offsets in the whole text. With a definition, Highlight() also returns the context left
 * open, which is handed to the next line. The last test sets the offsets of lines inside and
 * outside a table.
 */
#include "document/TextLine.h"
#include "text/GapBuffer.h"
#include "text/TextPlaceholder.h"

#include "syntax/HighlightContext.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{

using Cut = std::tuple<int, int, int>; // offset, length, type

std::vector<Cut> runsOf(const TextLine &line)
{
    std::vector<Cut> runs;
    for (const auto &w : line.words)
        runs.emplace_back(w.offset(), w.length(), w.Type);
    return runs;
}

// A line over the whole of a buffer holding text.
struct OneLine {
    explicit OneLine(const QString &text, int delimiter = 0)
        : line(0, int(text.size()), delimiter, 4)
    {
        buffer.setText(text);
    }
    GapBuffer buffer;
    TextLine line;
};

TEST(TextLine, PlainSplitCutsAtBlanksAndTheLineEnd)
{
    struct Case {
        QString text;
        std::vector<Cut> runs;
    };
    // The types are 0 for text, 1 for a blank, 2 for a tab and 3 for the line end. Two blanks in a
    // row are two runs, but CR LF is one run of 2. The lines are built with a line end size of 0,
    // so the cut has to find the end in the characters themselves. Lengths count UTF-16 units, so
    // a surrogate pair is a run of 2.
    const std::vector<Case> cases = {
        {QStringLiteral("a  b\tc\r\n"),
         {{0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 1, 0}, {4, 1, 2}, {5, 1, 0}, {6, 2, 3}}},
        {QStringLiteral("\n"), {{0, 1, 3}}},
        {QStringLiteral("abc"), {{0, 3, 0}}},
        {QStringLiteral("\u00e9 b"), {{0, 1, 0}, {1, 1, 1}, {2, 1, 0}}},
        {QStringLiteral("x\r"), {{0, 1, 0}, {1, 1, 3}}},
        {QString(QChar(0)) + QStringLiteral(" ") + QString::fromUcs4(U"\U0001F600"),
         {{0, 1, 0}, {1, 1, 1}, {2, 2, 0}}},
    };
    for (const auto &c : cases) {
        OneLine l(c.text);
        l.line.ParseLine(l.buffer, 0x123456);
        EXPECT_EQ(runsOf(l.line), c.runs) << c.text.toStdString();
        for (const auto &w : l.line.words) {
            EXPECT_EQ(w.TextColor, 0x123456);
            EXPECT_FALSE(w.HasBackgroundColor);
            EXPECT_EQ(w.Width, -1.0);
        }
    }
}

// A line past LongLineLength: runs of at most a piece, cut after a blank when one is near and
// never inside a surrogate pair or before a combining mark; tabs and the line end stay apart.
TEST(TextLine, ALongLineSplitsIntoFewBoundedRuns)
{
    QString text;
    int round = 0;
    while (text.size() <= TextLine::LongLineLength) {
        // A stretch of words, a tab, then a stretch without blanks holding pairs and marks.
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("PRINT \"HELLO\" : ");
        text += QLatin1Char('\t');
        // The changing count shifts where pairs and marks fall from round to round, so the limit
        // of a piece meets them at different places.
        for (int i = 0; i < 700 + round % 7; ++i)
            text += i % 5 == 0 ? QStringLiteral("\U0001F600") : i % 5 == 1 ? QStringLiteral("e\u0301") : QStringLiteral("x");
        ++round;
    }
    text += QStringLiteral("\r\n");
    OneLine l(text, 2);
    l.line.ParseLine(l.buffer, 0);
    const auto runs = runsOf(l.line);
    ASSERT_FALSE(runs.empty());
    // Fewer than one run per 200 characters: on a line this long, blanks no longer get runs of
    // their own as in the plain split.
    EXPECT_LT(runs.size(), text.size() / 200);
    int at = 0;
    int afterBlank = 0;
    for (const auto &[offset, length, type] : runs) {
        ASSERT_EQ(offset, at);
        at += length;
        if (type == TextSegment::Tab) {
            EXPECT_EQ(text.at(offset), QLatin1Char('\t'));
        }
        if (type != TextSegment::Text)
            continue;
        EXPECT_LE(length, TextLine::LongLinePiece);
        EXPECT_FALSE(text.mid(offset, length).contains(QLatin1Char('\t')));
        // There is a next character after every text run, because the run of the line end still
        // follows.
        const QChar next = text.at(at);
        EXPECT_FALSE(next.isLowSurrogate()) << "at " << at;
        EXPECT_FALSE(next.isMark()) << "at " << at;
        // Counts the cuts that fell after a blank. The stretches without blanks force cuts
        // elsewhere, so the test asks for some of these and not for all.
        afterBlank += text.at(at - 1) == QLatin1Char(' ') ? 1 : 0;
    }
    EXPECT_EQ(at, text.size());
    EXPECT_GT(afterBlank, 0);
    EXPECT_EQ(runs.back(), Cut(text.size() - 2, 2, TextSegment::LineEnd));
}

TEST(TextLine, NewLineIsVisibleCleanAndUnsplit)
{
    TextLine line(5, 3, 1, 4);
    EXPECT_TRUE(line.visible);
    EXPECT_FALSE(line.folded);
    EXPECT_FALSE(line.isDirty);
    EXPECT_FALSE(line.isHighlighted());
    EXPECT_TRUE(line.words.isEmpty());
    EXPECT_EQ(line.offset(), 5);
    // The constructor leaves the line clean; setting a length is what marks it dirty.
    line.setLength(4);
    EXPECT_TRUE(line.isDirty);
}

TEST(TextLine, TabTextFollowsTheWidthAndForgetsMeasurements)
{
    OneLine l(QStringLiteral("a\tb"));
    l.line.ParseLine(l.buffer, 0);
    // Gives the runs a measured width, which the new tab width has to set back to -1, the value a
    // fresh cut has.
    for (int i = 0; i < l.line.words.size(); ++i)
        l.line.words.setWidth(i, 7);
    l.line.setTabWidth(4);
    EXPECT_EQ(l.line.TABCHAR(), QStringLiteral("    "));
    for (const auto &w : l.line.words)
        EXPECT_EQ(w.Width, -1.0);
    l.line.setTabWidth(0);
    EXPECT_EQ(l.line.TABCHAR(), QString());
}

TEST(TextLine, HighlightWithoutDefinitionIsThePlainSplit)
{
    OneLine l(QStringLiteral("ab cd\n"), 1);
    auto context = std::make_shared<HighlightContext>(false, false);
    l.line.Context = context;
    l.line.isBlockStart = true;
    // Without a definition the result is null, while the line's own Context and its block start
    // flag stay as they were. Callers must not take the null result for the state of the line.
    EXPECT_EQ(l.line.Highlight(nullptr, l.buffer, nullptr, 0x00FF00), nullptr);
    EXPECT_EQ(runsOf(l.line), (std::vector<Cut>{{0, 2, 0}, {2, 1, 1}, {3, 2, 0}, {5, 1, 3}}));
    EXPECT_EQ(l.line.words.first().TextColor, 0x00FF00);
    EXPECT_FALSE(l.line.isHighlighted());
    EXPECT_FALSE(l.line.LineSymbols.has_value());
    EXPECT_EQ(l.line.Context, context);
    EXPECT_TRUE(l.line.isBlockStart);
}

TEST(TextLine, HighlightOfAnEmptyLineClearsItsState)
{
    GapBuffer buffer;
    buffer.setText(QStringLiteral("x\n"));
    TextLine line(2, 0, 0, 4);
    line.Context = std::make_shared<HighlightContext>(false, false);
    line.isBlockStart = true;
    line.isBlockEnd = true;
    line.LineSymbols = QList<DocumentSymbol>{DocumentSymbol(QStringLiteral("s"), 0, QString())};
    // An empty line, unlike the plain split above, drops what was set on it before: the context,
    // the symbols and both block flags.
    EXPECT_EQ(line.Highlight(nullptr, buffer, nullptr, 0), nullptr);
    EXPECT_TRUE(line.words.isEmpty());
    EXPECT_FALSE(line.LineSymbols.has_value());
    EXPECT_EQ(line.Context, nullptr);
    EXPECT_FALSE(line.isBlockStart);
    EXPECT_FALSE(line.isBlockEnd);
}

TEST(TextLine, PlaceholderSearchesUseAbsoluteOffsets)
{
    TextLine line(100, 30, 1, 4);
    // The line starts at 100, so the run of p1 covers 104 to 109 and that of p2 115 to 119. An
    // offset counts as inside p1 from 105 on, by its third number 5, so 104 finds nothing although
    // the run has begun.
    auto p1 = std::make_shared<TextPlaceholder>(4, 6, 5, 3, 0, 0, false, false, false);
    auto p2 = std::make_shared<TextPlaceholder>(15, 5, 16, 2, 0, 0, false, false, false);
    line.words.append(*p1);
    line.words.append(*p2);
    line.placeholders = {p1, p2};
    EXPECT_TRUE(line.HasPlaceholders());
    EXPECT_EQ(line.NextPlaceholderFromOffset(100), p1);
    EXPECT_EQ(line.NextPlaceholderFromOffset(104), p2); // not the one starting there
    EXPECT_EQ(line.NextPlaceholderFromOffset(115), nullptr);
    EXPECT_EQ(line.PlaceholderForOffset(104), nullptr);
    EXPECT_EQ(line.PlaceholderForOffset(105), p1);
    EXPECT_EQ(line.PlaceholderForOffset(110), nullptr);
    EXPECT_EQ(line.PlaceholderForOffset(117), p2);
    EXPECT_EQ(TextLine(0, 1, 0, 4).PlaceholderForOffset(0), nullptr);
}

// AppendHighlightedWords() builds objects of the list's element type from these five numbers, so
// the order of the constructor's parameters has to match.
struct Selection {
    Selection(int offset, int length, int startLine, int endLine, int color)
        : offset(offset), length(length), startLine(startLine), endLine(endLine), color(color)
    {
    }
    int offset, length, startLine, endLine, color;
};

TEST(TextLine, OnlySegmentsWithABackgroundBecomeSelections)
{
    TextLine line(50, 10, 0, 4);
    // A background of 0 gives no selection. The next segment has one, and its selection starts at
    // 50 + 3 = 53 in the whole text.
    line.words.append(TextSegment(0, 3, 0, 1, 0x000000, false, false, false));
    line.words.append(TextSegment(3, 4, 0, 1, 0xFFEE00, false, false, false));
    QList<std::shared_ptr<Selection>> selections;
    line.AppendHighlightedWords(selections, 7);
    ASSERT_EQ(selections.size(), 1);
    EXPECT_EQ(selections[0]->offset, 53);
    EXPECT_EQ(selections[0]->length, 4);
    EXPECT_EQ(selections[0]->startLine, 7);
    EXPECT_EQ(selections[0]->endLine, 7);
    EXPECT_EQ(selections[0]->color, 0xFFEE00);
}

} // namespace

#include "syntax/HighlightDefinition.h"

#include <QFileInfo>

namespace
{

TEST(TextLineWithDefinition, RunsCoverExactlyTheLine)
{
    HighlightDefinition definition;
    ASSERT_TRUE(definition.LoadFromXml(
        QFileInfo(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml"))));
    const QString text = QStringLiteral("main:\n    high 1 ' on\r\n\tpause 500\rgoto main");
    GapBuffer buffer;
    buffer.setText(text);
    const int starts[] = {0, 6, 23, 34};
    const int lengths[] = {6, 17, 11, 9};
    std::shared_ptr<HighlightContext> open;
    for (int i = 0; i < 4; ++i) {
        TextLine line(starts[i], lengths[i], i == 3 ? 0 : 1, 4);
        // Each line gets the context that the line before left open, and the first gets none, so
        // the lines have to be cut in text order.
        open = line.Highlight(&definition, buffer, open, 0);
        EXPECT_EQ(open, line.Context);
        EXPECT_TRUE(line.isHighlighted());
        EXPECT_TRUE(line.LineSymbols.has_value());
        // Each run must start where the one before ended, and the sum must reach the line's
        // length, so a gap, an overlap or a line end left out would all fail.
        int covered = 0;
        for (const auto &word : line.words) {
            EXPECT_EQ(word.offset(), covered) << "line " << i;
            covered += word.length();
        }
        EXPECT_EQ(covered, lengths[i]) << "line " << i;
    }
}

// The runs read their style from the context that cut them: restyling the context restyles
// the line without cutting it again, and the line keeps its styles after the definition goes.
TEST(TextLineWithDefinition, ARestyledContextRestylesTheCutLine)
{
    auto definition = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(definition->LoadFromXml(
        QFileInfo(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml"))));
    std::shared_ptr<HighlightContext> command;
    for (const auto &context : definition->Contexts())
        if (context->Name() == QStringLiteral("Command"))
            command = context;
    ASSERT_TRUE(command);
    GapBuffer buffer;
    buffer.setText(QStringLiteral("high 1\n"));
    TextLine line(0, 7, 1, 4);
    line.Highlight(definition.get(), buffer, nullptr, 0);
    ASSERT_EQ(line.words.first().length(), 4);
    ASSERT_EQ(line.words.first().TextColor, command->HighlightColor());

    // The opposite of the present value, so the change shows whatever the definition file says.
    const bool bold = !command->Bold();
    command->setHighlightColor(0x123456);
    command->setBold(bold);
    command->setBackgroundColor(0x00FFEE);
    // Read after the changes and without another Highlight(), so the style has to come from the
    // context at the moment of reading.
    const TextSegment high = line.words.first();
    EXPECT_EQ(high.TextColor, 0x123456);
    EXPECT_EQ(high.Bold, bold);
    EXPECT_EQ(high.BackgroundColor, 0x00FFEE);
    QList<std::shared_ptr<Selection>> selections;
    line.AppendHighlightedWords(selections, 0);
    ASSERT_EQ(selections.size(), 1);
    EXPECT_EQ(selections[0]->length, 4);

    // Gives up the test's own hold on the context and the definition, so the line itself has to
    // keep alive what the read below needs.
    command.reset();
    definition.reset();
    EXPECT_EQ(line.words.first().TextColor, 0x123456);
}

} // namespace

#include "document/LineManager.h"

namespace
{

// Held as a line or as a plain range, a line in a table reads back the offset it was given,
// and the other lines keep theirs; out of the table it keeps its own.
TEST(TextLineOffset, SetAndReadGoThroughOneRuleWhateverTheTypeHeld)
{
    GapBuffer buffer;
    buffer.setText(QStringLiteral("ab\ncd\nef"));
    LineManager table(buffer, 4);
    table.setText(buffer.Length());
    const auto line = table.getLine(1);
    DataRange &range = *line;
    // One more than the true start of 3, so a read that missed the change would show. The
    // neighbours are compared once the line is back at 3.
    range.setOffset(4);
    EXPECT_EQ(line->offset(), 4);
    EXPECT_EQ(range.offset(), 4);
    line->setOffset(3);
    EXPECT_EQ(range.offset(), 3);
    EXPECT_EQ(table.getLine(0)->offset(), 0);
    EXPECT_EQ(table.getLine(2)->offset(), 6);

    TextLine alone(5, 2, 1, 4);
    DataRange &plain = alone;
    plain.setOffset(9);
    EXPECT_EQ(alone.offset(), 9);
}

} // namespace
