/*
 * Feeds byte streams, whole, cut up or spoiled, to a packet decoder and checks the row values and
 * change reports that result. Fixture joins a variable table to a decoder: Feed gathers bytes
 * until a header and a full data block are there, writes the values into the table's rows and
 * reports the rows that changed. The table needs its layout before packets are built, as block()
 * takes its size from it. ReferenceBuffer repeats the buffering in a plainer form, and the last
 * test runs it beside the decoder.
 */
#include "serial/DebugPacketDecoder.h"
#include "serial/DebugLine.h"

#include "SerialTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

struct Change {
    bool wordList;
    int row, size, value;
    bool operator==(const Change &) const = default;
};

// A decoder for one chip type that records every change it reports.
struct Fixture {
    // The callback captures this, so a Fixture must stay where it was built; the decoder of a copy
    // would still report into the old object.
    explicit Fixture(const QString &chip) : header(DebugHeader(chip))
    {
        table.SetVarNames(DebugLayoutFor(chip), nullptr);
        decoder.Configure(header);
        decoder.setValueChanged([this](bool w, int row, int size, int value) {
            changes.push_back({w, row, size, value});
        });
    }

    QByteArray packet(const QByteArray &block) const { return header + block; }
    // Positions count from 1, as in the layout: {14, 5} writes data[13]. They must lie between 1
    // and dataSize(); bytes not listed stay zero.
    QByteArray block(std::initializer_list<std::pair<int, int>> bytes = {}) const
    {
        QByteArray data(table.dataSize(), '\0');
        for (auto [position, value] : bytes)
            data[position - 1] = char(value);
        return data;
    }
    int bValue(int row) const { return table.bRows[size_t(row)].value; }
    int wValue(int row) const { return table.wRows[size_t(row)].value; }

    QByteArray header;
    DebugVariableTable table;
    DebugPacketDecoder decoder{table};
    std::vector<Change> changes;
};

// 08G2: b5 is byte row 8 at position 14; w2 is word row 5 over positions 13 and 14.
TEST(DebugPacketDecoder, FirstPacketSetsEveryRowAndAnEqualOneChangesNothing)
{
    Fixture f("08G2");
    const QByteArray packet = f.packet(f.block({{14, 5}, {13, 0x34}}));
    EXPECT_EQ(f.decoder.Feed(packet), 1);
    // 39 byte rows and 25 word rows give 64 reports. Rows hold -1 before the first packet, so
    // those that receive 0 count as changed too.
    EXPECT_EQ(f.changes.size(), f.table.bRows.size() + f.table.wRows.size());
    EXPECT_EQ(f.bValue(8), 5);
    EXPECT_EQ(f.wValue(5), 5 * 256 + 0x34);
    EXPECT_EQ(f.decoder.buffered(), 0);

    f.changes.clear();
    EXPECT_EQ(f.decoder.Feed(packet), 1);
    EXPECT_TRUE(f.changes.empty());
    EXPECT_EQ(f.decoder.sampleCount(), 2);

    EXPECT_EQ(f.decoder.Feed(f.packet(f.block({{14, 6}, {13, 0x34}}))), 1);
    // Position 14 is both b5 and the high byte of w2, so one changed byte gives two reports, the
    // byte list first: 6 and 6 * 256 + 52 = 1588.
    const std::vector<Change> expected = {{false, 8, 1, 6}, {true, 5, 2, 6 * 256 + 0x34}};
    EXPECT_EQ(f.changes, expected);
}

TEST(DebugPacketDecoder, StreamsAreCutIntoPacketsWhateverTheChunks)
{
    struct Case {
        const char *what;
        QByteArray stream;
        std::vector<int> chunks; // sizes; the rest in one piece
        int packets;
        qsizetype left;
    };
    Fixture f("08G2");
    const QByteArray one = f.packet(f.block({{14, 5}}));
    const QByteArray two = f.packet(f.block({{14, 7}}));
    // An 08G2 packet is 64 header bytes and 56 data bytes, 120 in all. The packet cut to 100 bytes
    // borrows 20 from the next one, which leaves 220 - 120 = 100 bytes with a broken header. The
    // 1000 bytes without a header shrink to 119, one short of a packet.
    const Case cases[] = {
        {"two packets in one read", one + two, {}, 2, 0},
        {"one byte at a time", one, std::vector<int>(size_t(one.size()), 1), 1, 0},
        {"noise before the header", QByteArray("\x01\x02Z\xF0\xF0xyz") + one, {}, 1, 0},
        {"a short packet waits", one.left(one.size() - 1), {}, 0, one.size() - 1},
        {"a short packet takes the next packet's bytes", one.left(100) + two, {}, 1, 100},
        {"no header: the last packet-1 bytes stay", QByteArray(1000, 'x'), {}, 0, 119},
        {"a 64-byte run: the first 0xF0 is dropped", QByteArray(1, char(0xF0)) + one, {}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture g("08G2");
        int packets = 0;
        qsizetype at = 0;
        for (int size : c.chunks) {
            packets += g.decoder.Feed(c.stream.mid(at, size));
            at += size;
        }
        // With no chunks listed this feeds the whole stream. In the one-byte case it feeds an
        // empty array, which must add no packet.
        packets += g.decoder.Feed(c.stream.mid(at));
        EXPECT_EQ(packets, c.packets);
        EXPECT_EQ(g.decoder.buffered(), c.left);
        EXPECT_LT(g.decoder.buffered(), g.decoder.packetSize());
    }
}

TEST(DebugPacketDecoder, BytesBeforeConfigurationAreDropped)
{
    DebugVariableTable table;
    table.SetVarNames(DebugLayoutFor("08G2"), nullptr);
    DebugPacketDecoder decoder(table);
    const QByteArray packet = DebugHeader("08G2") + QByteArray(56, '\x05');
    EXPECT_EQ(decoder.Feed(packet), 0);
    decoder.Configure(DebugHeader("08G2"));
    EXPECT_EQ(decoder.buffered(), 0);
    // Had the first packet been kept, this feed would return 2.
    EXPECT_EQ(decoder.Feed(packet), 1);
}

TEST(DebugPacketDecoder, ValuesFollowTheRowsPositionsAndSizes)
{
    Fixture f("20Q2");
    // ptr: MSB 20, LSB 19; bptr: a size-0 byte at 18; firmware at 16; w27 over 103 and 104.
    f.decoder.Feed(f.packet(f.block({{20, 0x12}, {19, 0x34}, {18, 9}, {16, 0xB3}, {103, 1},
                                     {104, 2}, {105, 0xFF}})));
    EXPECT_EQ(f.bValue(9), 0x1234);
    EXPECT_EQ(f.bValue(8), 9);
    // Bytes are read unsigned: 0xB3 is 179, where a signed char would give -77.
    EXPECT_EQ(f.bValue(76), 0xB3);
    EXPECT_EQ(f.wValue(38), 0x0201);
    // Bytes 105 to 112 belong to no row.
    f.changes.clear();
    f.decoder.Feed(f.packet(f.block({{20, 0x12}, {19, 0x34}, {18, 9}, {16, 0xB3}, {103, 1},
                                     {104, 2}, {105, 1}, {112, 7}})));
    EXPECT_TRUE(f.changes.empty());
}

// A row whose position lies outside the data block reads nothing and keeps its value.
TEST(DebugPacketDecoder, PositionsOutsideTheBlockReadNothing)
{
    DebugVariableTable table;
    table.SetVarNames(DebugLayoutFor("08G2"), nullptr);
    // The block has 56 bytes and positions start at 1, so 57 is just past its end and 0 just
    // before its start. Row 31 takes two bytes; its low position stays valid, yet one bad position
    // is enough to skip the row.
    table.bRows[0].lsbPtr = table.bRows[0].msbPtr = 57;
    table.bRows[31].msbPtr = 0;
    DebugPacketDecoder decoder(table);
    decoder.Configure(DebugHeader("08G2"));
    decoder.Feed(DebugHeader("08G2") + QByteArray(56, '\x01'));
    EXPECT_EQ(table.bRows[0].value, -1);
    EXPECT_EQ(table.bRows[31].value, -1);
    EXPECT_EQ(table.bRows[1].value, 1);
}

// The buffering as the chip's documentation states it, one removal at a time; the decoder
// must end every feed in the same state and decode the same blocks.
class ReferenceBuffer
{
public:
    // The size is taken from header_ because the argument has been moved from by then. This relies
    // on header_ being declared before packet_.
    ReferenceBuffer(QByteArray header, int dataSize)
        : header_(std::move(header)), packet_(int(header_.size()) + dataSize)
    {
    }
    // Returns the data blocks completed by these bytes, without their headers. The loop ends with
    // fewer than packet_ bytes left, as each pass removes at least one. If no header is found, the
    // first byte cannot begin one, since packet_ bytes would have held it whole, so dropping that
    // byte loses nothing.
    std::vector<QByteArray> feed(const QByteArray &bytes)
    {
        std::vector<QByteArray> blocks;
        fifo_ += bytes;
        while (fifo_.size() >= packet_) {
            const qsizetype p = fifo_.indexOf(header_);
            if (p == 0) {
                blocks.push_back(fifo_.mid(header_.size(), packet_ - header_.size()));
                fifo_.remove(0, packet_);
            } else if (p > 0) {
                fifo_.remove(0, p);
            } else {
                fifo_.remove(0, 1);
            }
        }
        return blocks;
    }
    const QByteArray &fifo() const { return fifo_; }

private:
    QByteArray header_;
    int packet_;
    QByteArray fifo_;
};

TEST(DebugPacketDecoder, AgreesWithTheOneByteAtATimeBufferOnRandomStreams)
{
    for (const char *chip : {"08G2", "20Q2", "08"}) {
        SCOPED_TRACE(chip);
        std::mt19937 random(7);
        Fixture f(chip);
        f.decoder.setValueChanged({});
        ReferenceBuffer reference(f.header, f.table.dataSize());
        QByteArray lastBlock;
        int counter = 0;
        std::uniform_int_distribution<int> kind(0, 9), byte(0, 255), chunk(1, 300);
        QByteArray stream;
        for (int piece = 0; piece < 400; ++piece) {
            const int k = kind(random);
            if (k < 5) {
                QByteArray block = f.block();
                for (char &c : block)
                    c = char(byte(random));
                block[0] = char(counter++ & 0xFF);
                stream += f.packet(block);
            } else if (k < 7) {
                stream += f.packet(f.block()).left(chunk(random) % f.decoder.packetSize());
            } else if (k < 9) {
                // 0 to 69 bytes of 0xF0 and a Z. For 08G2, 63 or more of them make a header
                // without a block, so the bytes that follow are taken as its data.
                stream += QByteArray(chunk(random) % 70, char(0xF0)) + "Z";
            } else {
                for (int i = chunk(random); i > 0; --i)
                    stream += char(byte(random));
            }
        }
        size_t expectedBlocks = 0;
        int decodedCount = 0;
        for (qsizetype at = 0; at < stream.size();) {
            const QByteArray part = stream.mid(at, chunk(random));
            at += part.size();
            const std::vector<QByteArray> blocks = reference.feed(part);
            if (!blocks.empty())
                lastBlock = blocks.back();
            expectedBlocks += blocks.size();
            decodedCount += f.decoder.Feed(part);
            ASSERT_EQ(f.decoder.buffered(), reference.fifo().size()) << "at " << at;
            ASSERT_EQ(size_t(decodedCount), expectedBlocks) << "at " << at;
        }
        // The values are those of the last block the reference cut out.
        for (const DebugRow &row : f.table.bRows) {
            const auto at = [&](int p) { return int(quint8(lastBlock[p - 1])); };
            EXPECT_EQ(row.value, row.size == 2 ? at(row.msbPtr) * 256 + at(row.lsbPtr)
                                               : at(row.lsbPtr))
                << row.name.toStdString();
        }
        // About 200 of the 400 pieces are whole packets; the limit keeps the test from passing on
        // streams that decode almost nothing.
        EXPECT_GT(decodedCount, 100);
    }
}

} // namespace
