#include "serial/DebugPacketDecoder.h"

void DebugPacketDecoder::Configure(const QByteArray &header)
{
    header_ = header;
    packetSize_ = int(header.size()) + table_.dataSize();
}

int DebugPacketDecoder::Feed(const char *data, qsizetype size)
{
    if (size <= 0 || !isConfigured())
        return 0;
    const int before = sampleCount_;
    rxFifo_.append(data, size);
    HandlePacket();
    return sampleCount_ - before;
}

void DebugPacketDecoder::HandlePacket()
{
    // Consumption moves an offset; the buffer is compacted once at the end, when fewer than
    // one packet's bytes are left.
    qsizetype start = 0;
    const qsizetype headerSize = header_.size();
    while (rxFifo_.size() - start >= packetSize_) {
        const qsizetype found = rxFifo_.indexOf(header_, start);
        if (found == start) {
            FillVarValues(rxFifo_.constData() + start + headerSize, packetSize_ - headerSize);
            start += packetSize_;
        } else if (found > start) {
            start = found;
        } else {
            // No header anywhere: only the last packetSize - 1 bytes can still begin one.
            start = rxFifo_.size() - (packetSize_ - 1);
        }
    }
    if (start > 0)
        rxFifo_.remove(0, start);
}

void DebugPacketDecoder::FillVarValues(const char *data, qsizetype size)
{
    ++sampleCount_;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    FillList(table_.bRows, false, bytes, size);
    FillList(table_.wRows, true, bytes, size);
}

void DebugPacketDecoder::FillList(std::vector<DebugRow> &rows, bool wordList,
                                  const unsigned char *data, qsizetype size)
{
    const auto inBlock = [size](int position) { return position >= 1 && position <= size; };
    for (size_t i = 0; i < rows.size(); ++i) {
        DebugRow &row = rows[i];
        // A position outside the block reads nothing: the row keeps its value.
        if (!inBlock(row.lsbPtr))
            continue;
        int value = data[row.lsbPtr - 1];
        if (row.size > 1) {
            if (!inBlock(row.msbPtr))
                continue;
            value += 256 * data[row.msbPtr - 1];
        }
        if (value != row.value) {
            row.value = value;
            if (valueChanged_)
                valueChanged_(wordList, int(i), row.size, value);
        }
    }
}
