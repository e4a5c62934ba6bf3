/*
 * Checks the line table on small texts whose line starts, lengths and messages can be counted by
 * hand. The tests load a text into a buffer and its table, apply the same edit to both, and
 * compare offsets, line numbers, the longest line and the ordered notes the edit left. A line's
 * length includes its line end, so a text that ends in one has a last line of length 0. Later
 * tests hold lines across edits, let messages wait in a queue, and read or destroy the table from
 * inside a receiver.
 */
#include "LineTableFixture.h"

#include "syntax/HighlightContext.h"
#include "text/MessageQueue.h"

#include <QStringList>

namespace
{

// Gives 11 lines: ten of 7 characters with their LF, so line n starts at 7 * n, and "end" at 70
// without a line end, 73 characters in all.
QString tenLines()
{
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text + QStringLiteral("end");
}

void giveSymbols(TextLine &line)
{
    line.LineSymbols = QList<DocumentSymbol>{DocumentSymbol(QStringLiteral("x"), 0, QString())};
}

TEST_F(LineTableTest, EmptyTextIsOneEmptyLine)
{
    buffer.setText(QString());
    table.setText(0);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.getLine(0)->offset(), 0);
    EXPECT_EQ(table.getLine(0)->length(), 0);
    EXPECT_EQ(table.getLine(0)->delimiterLength, 0);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{2, 0, 1}, {1, 1, 0}, {3, -1, 0}}));
    EXPECT_EQ(table.getLongestLine(), nullptr);
    EXPECT_EQ(table.lineEnding, QStringLiteral("\n"));
}

TEST_F(LineTableTest, ANewTableIsEmptyAndAnswersNothing)
{
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.getLine(0), nullptr);
    EXPECT_EQ(table.getLongestLine(), nullptr);
    EXPECT_EQ(table.lineEnding, QStringLiteral("\r"));
    EXPECT_EQ(table.getLineNumberForOffset(0, 0), 0);
}

TEST_F(LineTableTest, LineEndsOfEveryKind)
{
    load(QStringLiteral("ab\r\nc\rd\n"));
    ASSERT_EQ(table.Count(), 4);
    const int lengths[] = {4, 2, 2, 0};
    const int delimiters[] = {2, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table.getLine(i)->length(), lengths[i]);
        EXPECT_EQ(table.getLine(i)->delimiterLength, delimiters[i]);
    }
    EXPECT_EQ(table.getLine(-1), nullptr);
    EXPECT_EQ(table.getLine(4), nullptr);
}

// The text is read a window of 65,536 characters at a time: a CR LF across a window's end is
// one line end, a CR at its end another.
TEST_F(LineTableTest, LineEndsAcrossTheReadingWindowsEndWhereTheyShould)
{
    // With 65,535 characters before it, the CR is the last character of the first window and its
    // LF the first of the second. The line has 65,535 + 2 = 65,537 characters.
    const QString before(65535, QLatin1Char('a'));
    load(before + QStringLiteral("\r\nb\rc"));
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.getLine(0)->length(), 65537);
    EXPECT_EQ(table.getLine(0)->delimiterLength, 2);
    EXPECT_EQ(table.getLine(1)->offset(), 65537);
    EXPECT_EQ(table.getLine(1)->length(), 2);
    load(before + QStringLiteral("\r") + before + QStringLiteral("a\n"));
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.getLine(0)->length(), 65536);
    EXPECT_EQ(table.getLine(1)->length(), 65537);
    EXPECT_EQ(table.getLine(1)->delimiterLength, 1);
    EXPECT_EQ(table.getLine(2)->length(), 0);
    EXPECT_EQ(table.getLongestLine(), table.getLine(1));
}

TEST_F(LineTableTest, NulIsAnOrdinaryCharacter)
{
    load(QStringLiteral("a") + QChar(0) + QStringLiteral("b\ncd"));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.getLine(0)->length(), 4);
    EXPECT_EQ(table.getLine(1)->offset(), 4);
    EXPECT_EQ(table.getLine(1)->length(), 2);
}

TEST_F(LineTableTest, TypingOneCharacterShiftsTheLinesAfter)
{
    load(QStringLiteral("the longest line of them all\n") + tenLines());
    const auto line5 = table.getLine(5);
    const int later = table.getLine(8)->offset();
    replace(line5->offset() + 2, 0, QStringLiteral("x"));
    EXPECT_EQ(line5->length(), 8); // "line 4\n" and the x
    EXPECT_TRUE(line5->isDirty);
    EXPECT_EQ(table.getLine(8)->offset(), later + 1);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{2, 5, 1}}));
}

TEST_F(LineTableTest, TypedReturnMakesTwoLines)
{
    load(tenLines());
    const int at = table.getLine(3)->offset() + 2;
    replace(at, 0, table.lineEnding);
    EXPECT_EQ(table.Count(), 12);
    EXPECT_EQ(table.getLine(3)->length(), 3);
    EXPECT_EQ(table.getLine(4)->offset(), at + 1);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{2, 3, 2}, {1, 12, 0}}));
}

TEST_F(LineTableTest, DeletingALineEndJoinsTheLines)
{
    load(tenLines());
    const auto line3 = table.getLine(3);
    const auto line4 = table.getLine(4);
    remove(line3->EndOffset() - 1, 1);
    EXPECT_EQ(table.Count(), 10);
    EXPECT_EQ(table.getLine(3), line3);
    EXPECT_EQ(line3->length(), 13);
    EXPECT_EQ(line3->delimiterLength, 1);
    // The joined line is now the longest.
    // The joined line left the table but stays a valid object with its last offset.
    EXPECT_EQ(line4->offset(), 28);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{2, 3, 1}, {3, 3, 0}, {1, 10, 0}}));
}

TEST_F(LineTableTest, DeletingEverythingLeavesOneEmptyLine)
{
    load(tenLines());
    remove(0, buffer.Length());
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.getLine(0)->offset(), 0);
    EXPECT_EQ(table.getLine(0)->length(), 0);
}

TEST_F(LineTableTest, OffsetsMapToTheirLines)
{
    load(tenLines());
    EXPECT_EQ(table.getLineNumberForOffset(buffer.Length(), 0), table.Count() - 1);
    EXPECT_EQ(table.findLineNumberForOffset(6), 0); // the LF of line 0
    EXPECT_EQ(table.findLineNumberForOffset(7), 1);
    EXPECT_EQ(table.findLineNumberForOffset(-1), -1);
    EXPECT_EQ(table.getLineNumberForOffset(0, 0), 0);
}

TEST_F(LineTableTest, OverLongRemovalIsClippedAtTheEnd)
{
    load(QStringLiteral("ab\ncd"));
    buffer.remove(3, 2);
    table.remove(3, 50);
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.getLine(1)->length(), 0);
    table.remove(-1, 1);                       // refused
    table.replace(1, -1, QStringLiteral("x")); // refused
    EXPECT_EQ(table.getLine(0)->length(), 3);
}

TEST_F(LineTableTest, LongestLineIsFollowedAndRescanned)
{
    // The lengths are 5, 7, 7 and 0: on a tie the earlier line wins.
    load(QStringLiteral("abcd\nabcdef\nabcdef\n"));
    table.rescanLenghts();
    EXPECT_EQ(table.LongestLineIdx(), 1);

    load(QStringLiteral("ab\nabcdefgh\na"));
    EXPECT_EQ(table.LongestLineIdx(), 1);
    replace(3, 8, QStringLiteral("x"));
    EXPECT_FALSE(table.needsLongestRescan);
    EXPECT_EQ(table.LongestLineIdx(), 0);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{2, 1, 1}, {3, 0, 0}}));
}

TEST_F(LineTableTest, DeletingALineEndGrowsTheLongestLine)
{
    load(QStringLiteral("xy\nab\ncd"));
    remove(5, 1);
    EXPECT_EQ(text(), QStringLiteral("xy\nabcd"));
    EXPECT_EQ(table.LongestLineIdx(), 1);
    EXPECT_EQ(table.longestLength(), 4);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{2, 1, 1}, {3, 1, 0}, {1, 2, 0}}));
}

TEST_F(LineTableTest, LongestLineIndexFollowsItsLine)
{
    load(QStringLiteral("a\nb\nlongest line\nc"));
    const auto longest = table.getLongestLine();
    // Two lines go in above and move the longest line from index 2 to 4; the removal below takes
    // out three and leaves it at 1. The index has to move along while the line object stays the
    // same.
    replace(0, 0, QStringLiteral("x\ny\n"));
    EXPECT_EQ(table.getLongestLine(), longest);
    remove(0, 6);
    EXPECT_EQ(table.getLongestLine(), longest);
    EXPECT_EQ(table.LongestLineIdx(), 1);
}

TEST_F(LineTableTest, MessagesOfAnEditComeInTheirOrder)
{
    load(QStringLiteral("aaa\nbbb\ncccccccccc\nddd\neee"));
    for (int i = 0; i < table.Count(); ++i)
        giveSymbols(*table.getLine(i));
    const auto context = std::make_shared<HighlightContext>(false, false);
    // Set on the last line the edit touches: the tail of that line becomes the end of the merged
    // line, so the context has to go along with it.
    table.getLine(2)->Context = context;
    // Remove from inside line 0 to inside line 2: lines 1 and 2 merge into line 0.
    replace(1, 10, QStringLiteral("Z"));
    // The ten characters removed were "aa", LF, "bbb", LF and "ccc". The merged line has 10
    // characters, one less than the old longest line, hence the rescan.
    EXPECT_EQ(text(), QStringLiteral("aZccccccc\nddd\neee"));
    EXPECT_EQ(notes.notes, (std::vector<Note>{
                               {4, 2, 0}, // the lines merged away
                               {4, 1, 0}, // the merged line, before it is made again
                               {2, 0, 1}, // the line made
                               {2, 0, 1}, // the context carried over
                               {3, 0, 0}, // the rescan: the longest line went
                               {1, 3, 0},
                           }));
    EXPECT_EQ(table.getLine(0)->Context, context);
}

TEST_F(LineTableTest, SymbolsOfMoreThanThreeLinesArriveOneTickLater)
{
    load(tenLines());
    for (int i = 0; i < table.Count(); ++i)
        giveSymbols(*table.getLine(i));
    // Both bounds are included, so this is three lines, which are told at once. The four lines of
    // 2 to 5 further down wait for the queue.
    table.RemoveLineSymbols(2, 4);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{4, 3, 0}}));
    notes.notes.clear();
    table.RemoveLineSymbols(6, 6);
    // The table has 11 lines, so this range holds none of them and adds no note.
    table.RemoveLineSymbols(20, 30);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{4, 1, 0}}));
    notes.notes.clear();

    table.RemoveLineSymbols(2, 5);
    EXPECT_TRUE(notes.notes.empty());
    ASSERT_NE(MessageCenter::queue(), nullptr);
    MessageCenter::queue()->tick();
    EXPECT_EQ(notes.notes, (std::vector<Note>{{4, 4, 0}}));
}

TEST_F(LineTableTest, QueuedSymbolRemovalKeepsItsLinesAlive)
{
    load(tenLines());
    for (int i = 0; i < table.Count(); ++i)
        giveSymbols(*table.getLine(i));
    // A weak pointer, because a shared one would itself keep the line alive and hide whether the
    // queue does.
    std::weak_ptr<TextLine> removed = table.getLine(3);
    remove(table.getLine(2)->offset(), table.getLine(7)->offset() - table.getLine(2)->offset());
    EXPECT_FALSE(removed.expired());
    MessageCenter::queue()->tick();
    EXPECT_TRUE(removed.expired());
}

TEST_F(LineTableTest, ClearingDirtyFlagsAndTabWidthReachEveryLine)
{
    load(QStringLiteral("a\tb\nc"));
    replace(0, 0, QStringLiteral("x"));
    EXPECT_TRUE(table.getLine(0)->isDirty);
    table.clearDirtyLines();
    EXPECT_FALSE(table.getLine(0)->isDirty);
    table.setTabWidth(2);
    EXPECT_EQ(table.TabWidth(), 2);
    EXPECT_EQ(table.getLine(1)->TABCHAR(), QStringLiteral("  "));
    notes.notes.clear();
    table.MarkAllLinesAsChanged();
    EXPECT_EQ(notes.notes, (std::vector<Note>{{2, 0, 2}}));
}

} // namespace

namespace
{

TEST_F(LineTableTest, ALineKeptAcrossEditsKnowsItsCurrentOffset)
{
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("%1\n").arg(i, 3, 10, QLatin1Char('0'));
    load(text);
    const auto kept = table.getLine(60);
    for (int i = 0; i < 30; ++i)
        replace(41, 0, QStringLiteral("x")); // typing in line 10
    replace(8, 0, QStringLiteral("\n\n"));   // two new lines before it
    remove(table.getLine(80)->offset(), 4);  // a line after it goes
    replace(table.getLine(70)->offset(), 0, QStringLiteral("y"));
    EXPECT_EQ(kept->offset(), 60 * 4 + 30 + 2);
    EXPECT_EQ(table.getLine(62), kept);
    EXPECT_EQ(table.getLineNumberForOffset(kept->offset(), 0), 62);
}

// Lines dropped by one removal of many lines keep the offsets they had, the lazily shifted
// starts included, and the lines after the removal stay in step.
TEST_F(LineTableTest, LinesRemovedTogetherKeepTheOffsetsTheyHad)
{
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("%1\n").arg(i, 3, 10, QLatin1Char('0'));
    load(text);
    for (int i = 0; i < 5; ++i)
        replace(41, 0, QStringLiteral("x")); // typing in line 10 shifts the later starts lazily
    const auto middle = table.getLine(55);
    const auto last = table.getLine(69);
    const int firstAt = table.getLine(40)->offset();
    const int middleAt = middle->offset();
    const int lastAt = last->offset();
    remove(firstAt, table.getLine(70)->offset() - firstAt);
    EXPECT_FALSE(middle->inTable());
    EXPECT_FALSE(last->inTable());
    EXPECT_EQ(middle->offset(), middleAt);
    EXPECT_EQ(last->offset(), lastAt);
    EXPECT_EQ(table.Count(), 71);
    EXPECT_EQ(table.getLine(40)->offset(), firstAt);
    EXPECT_EQ(table.getLine(41)->offset(), firstAt + 4);
}

} // namespace

namespace
{

// The line starts of an independent split of text at CR LF, CR and LF.
std::vector<int> splitStarts(const QString &text)
{
    std::vector<int> starts{0};
    for (int i = 0; i < text.size(); ++i) {
        // Steps onto the LF of a pair so that the pair gives one start, just past it: for "ab",
        // CR, LF, "c" the starts are 0 and 4.
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            starts.push_back(i + 1);
    }
    return starts;
}

// Reads the whole table on every message and notes where it differs from the buffer.
struct ConsistencyWitness : MessageReceiver {
    ConsistencyWitness(const LineManager &table, const GapBuffer &buffer)
        : table(table), buffer(buffer)
    {
    }
    void receiveMessage(Message &m) override
    {
        const auto note = LineTableMessage::decode(table, m);
        if (!note)
            return;
        ++messages;
        const std::vector<int> starts = splitStarts(buffer.getText(0, buffer.Length()));
        QStringList wrong;
        if (int(starts.size()) != table.Count())
            wrong << QStringLiteral("%1 lines, not %2").arg(table.Count()).arg(starts.size());
        for (int i = 0; i < table.Count() && i < int(starts.size()); ++i)
            if (table.getLine(i)->offset() != starts[size_t(i)])
                wrong << QStringLiteral("line %1 at %2, not %3")
                             .arg(i)
                             .arg(table.getLine(i)->offset())
                             .arg(starts[size_t(i)]);
        if (!wrong.isEmpty())
            faults << QStringLiteral("kind %1: ").arg(int(note->kind)) + wrong.join(", ");
    }
    const LineManager &table;
    const GapBuffer &buffer;
    int messages = 0;
    QStringList faults;
};

// Every message of an edit is delivered once the edit has finished, so a receiver that reads
// the table finds it equal to the text, whatever the edit.
TEST_F(LineTableTest, EveryMessageFindsTheTableConsistent)
{
    struct Edit {
        int offset;
        int length;
        const char *text;
    };
    // Offsets refer to the text as the edits before have left it. The last edit leads to "c", CR,
    // CR, LF: the pasted CR is a line end of its own and the pair behind it another.
    const Edit edits[] = {
        {2, 0, "x\ny\nz"},  // pasting lines into a line
        {0, 0, "\n"},        // a new first line
        {5, 7, ""},           // removing across lines
        {3, 1, "\r\n"},     // replacing a character by a line end
        {1, 0, "q"},          // typing one character
        {6, 1, ""},           // deleting one character
        {0, 4, "a\rb\rc\r"}, // CR line ends
    };
    load(QStringLiteral("ab\ncd\nef\ngh\nij"));
    ConsistencyWitness witness(table, buffer);
    MessageCenter::registerForMessage(&witness, &table);
    for (const Edit &e : edits)
        replace(e.offset, e.length, QString::fromUtf8(e.text));
    EXPECT_GT(witness.messages, int(std::size(edits)));
    EXPECT_TRUE(witness.faults.isEmpty()) << witness.faults.join("\n").toStdString();
}

} // namespace

namespace
{

// A receiver may close the document on the first message of an edit: the rest of that
// edit's messages go with the table.
TEST(LineTableMessages, AReceiverThatDestroysTheTableEndsTheEditsMessages)
{
    // This test has no fixture, so it clears the message center itself, here and again at the end,
    // before the closer goes out of scope.
    MessageCenter::reset();
    GapBuffer buffer;
    buffer.setText(QStringLiteral("ab\ncd"));
    auto table = std::make_unique<LineManager>(buffer, 4);
    table->setText(buffer.Length());
    struct Closer : MessageReceiver {
        std::unique_ptr<LineManager> *table = nullptr;
        int heard = 0;
        void receiveMessage(Message &) override
        {
            ++heard;
            table->reset();
        }
    } closer;
    closer.table = &table;
    MessageCenter::registerForMessage(&closer, table.get());
    buffer.replace(1, 0, QStringLiteral("x\ny\nz"));
    // The table is destroyed while this call is still running, so once the message is delivered
    // the call must not touch the table's members again. The two added lines would otherwise bring
    // a note of the line count as well.
    table->replace(1, 0, QStringLiteral("x\ny\nz"));
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(closer.heard, 1);
    MessageCenter::reset();
}

} // namespace
