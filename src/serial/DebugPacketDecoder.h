#pragma once
// Turns the byte stream of a chip's debug output into variable values. A packet is a header
// (a run of 0xF0 and "Z") followed by the data block; there is no length, check value or
// terminator, so the header is the only framing. Bytes that do not begin a header are
// dropped; a partial packet waits for the rest of its bytes, however long that takes.
//
// After every Feed fewer than packetSize() bytes stay buffered: with no header in sight only
// the last packetSize() - 1 bytes are kept, since a header can begin only there.

#include "serial/DebugVariableTable.h"

#include <QByteArray>

#include <functional>

class DebugPacketDecoder
{
public:
    // wordList tells which list the row belongs to.
    using ValueChanged = std::function<void(bool wordList, int row, int size, int value)>;

    explicit DebugPacketDecoder(DebugVariableTable &table) : table_(table) {}

    // Starts decoding with this header and the table's data-block size. Until then every byte
    // fed is dropped.
    void Configure(const QByteArray &header);
    bool isConfigured() const { return packetSize_ > 0; }

    // Appends bytes and decodes every whole packet they complete, in order. Returns the
    // number of packets decoded.
    int Feed(const char *data, qsizetype size);
    int Feed(const QByteArray &bytes) { return Feed(bytes.constData(), bytes.size()); }

    // Decodes one data block into the table's values, reporting each changed value.
    void FillVarValues(const char *data, qsizetype size);

    void setValueChanged(ValueChanged sink) { valueChanged_ = std::move(sink); }

    int packetSize() const { return packetSize_; }
    qsizetype buffered() const { return rxFifo_.size(); }
    // Data blocks decoded so far.
    int sampleCount() const { return sampleCount_; }

private:
    void HandlePacket();
    void FillList(std::vector<DebugRow> &rows, bool wordList, const unsigned char *data,
                  qsizetype size);

    DebugVariableTable &table_;
    QByteArray header_;
    QByteArray rxFifo_;
    int packetSize_ = 0;
    int sampleCount_ = 0;
    ValueChanged valueChanged_;
};
