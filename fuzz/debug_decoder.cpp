// The debug packet decoder on arbitrary input. The first byte picks the chip type's layout;
// the second seeds the read sizes; the rest is the serial stream, fed in reads of 1 to 256
// bytes. After every read fewer than one packet's bytes stay buffered, and every value is a
// byte or a word.
#include "serial/DebugLayouts.h"
#include "serial/DebugLine.h"
#include "serial/DebugPacketDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const auto layouts = DebugLayouts();
    const DebugLayout &layout = layouts[data[0] % layouts.size()];
    const QString chip = layout.chipTypes.empty() ? QStringLiteral("40Q")
                                                  : QLatin1String(layout.chipTypes[0]);
    DebugVariableTable table;
    table.SetVarNames(layout, nullptr);
    DebugPacketDecoder decoder(table);
    decoder.Configure(DebugHeader(chip));
    decoder.setValueChanged([](bool, int, int size, int value) {
        if (value < 0 || value > (size > 1 ? 0xFFFF : 0xFF))
            std::abort();
    });

    unsigned seed = data[1];
    size_t at = 2;
    while (at < size) {
        seed = seed * 1103515245u + 12345u;
        const size_t read = std::min<size_t>(1 + (seed >> 16) % 256, size - at);
        decoder.Feed(reinterpret_cast<const char *>(data + at), qsizetype(read));
        at += read;
        if (decoder.buffered() >= decoder.packetSize())
            std::abort();
    }
    return 0;
}
