/*
 * Checks that the line table's messages reach an edit control as the matching calls, in the order
 * they were sent. The control hands what it receives to deliverLineTableMessage(), which calls
 * back into its host methods, and it counts the messages that were turned down.
 */
#include "LineTableFixture.h"

#include "document/LineTableHost.h"

namespace
{

// An edit control as far as the line table's messages go.
struct FakeControl : MessageReceiver, LineTableHost {
    explicit FakeControl(const LineManager &table) : table(table) {}
    void receiveMessage(Message &m) override
    {
        if (!deliverLineTableMessage(table, m, *this))
            ++ignored;
    }
    void LineCountChanged(int count) override { calls.push_back({1, count, 0}); }
    void LinesChanged(int first, int count) override { calls.push_back({2, first, count}); }
    void MaxLineLengthChanged(int line) override { calls.push_back({3, line, 0}); }
    void LineSymbolsRemoved(const TextLineSet &lines) override
    {
        calls.push_back({4, int(lines.size()), 0});
    }
    const LineManager &table;
    std::vector<Note> calls;
    int ignored = 0;
};

struct OtherSender : MessageSender {
};

TEST_F(LineTableTest, HostHearsEachKindOfTheTableOnly)
{
    FakeControl control(table);
    MessageCenter::registerForMessage(&control, &table);
    load(QStringLiteral("ab\nlonger line\nc"));
    control.calls.clear();
    table.getLine(0)->LineSymbols = QList<DocumentSymbol>{{QStringLiteral("ab"), 0, QString()}};
    replace(2, 0, QStringLiteral("\nxyz the longest line now"));
    EXPECT_EQ(control.calls, (std::vector<Note>{{4, 1, 0}, {3, 1, 0}, {2, 0, 2}, {1, 4, 0}}));

    OtherSender other;
    MessageCenter::registerForMessage(&control, &other);
    // Kind 2 is one the table uses too, so the sender alone makes this message foreign. The next
    // one has the right sender but a kind that is not known.
    Message foreign = Message::make(&other, 2);
    MessageCenter::sendMessage(foreign);
    Message unknown = Message::make(&table, 9);
    MessageCenter::sendMessage(unknown);
    EXPECT_EQ(control.ignored, 2);
    EXPECT_EQ(control.calls.size(), 4u);
}

} // namespace
