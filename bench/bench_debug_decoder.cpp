// The debug packet decoder on (a) noise that never holds a header and (b) a stream of whole
// packets whose values change every time, both fed in 4 KB reads; goal: 50 MB/s each. Then
// (c) the debug window under a packet flood from the simulated chip, with a 10 ms probe timer
// whose worst lateness must stay within 50 ms.

#include "app/App.h"
#include "platformgui/MessageBoxes.h"
#include "serial/DebugLine.h"
#include "serial/DebugPacketDecoder.h"
#include "serial/KOVRINDebug.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace
{

constexpr qsizetype kRead = 4096;

QByteArray noise(qsizetype size)
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(byte(random));
    return bytes;
}

QByteArray packets(const QString &chip, int count)
{
    const QByteArray header = DebugHeader(chip);
    const int dataSize = DebugLayoutFor(chip).dataSize;
    std::mt19937 random(2);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray stream;
    for (int i = 0; i < count; ++i) {
        stream += header;
        for (int j = 0; j < dataSize; ++j)
            stream += char(byte(random));
    }
    return stream;
}

void feed(benchmark::State &state, const QString &chip, const QByteArray &stream)
{
    DebugVariableTable table;
    table.SetVarNames(DebugLayoutFor(chip), nullptr);
    DebugPacketDecoder decoder(table);
    decoder.Configure(DebugHeader(chip));
    int changes = 0;
    decoder.setValueChanged([&changes](bool, int, int, int) { ++changes; });
    for (auto _ : state) {
        for (qsizetype at = 0; at < stream.size(); at += kRead)
            decoder.Feed(stream.constData() + at, std::min(kRead, stream.size() - at));
        benchmark::DoNotOptimize(changes);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.counters["packets"] = double(decoder.sampleCount()) / double(state.iterations());
}

void BM_DecoderNoise(benchmark::State &state)
{
    static const QByteArray stream = noise(8 << 20);
    feed(state, QStringLiteral("08G2"), stream);
}
BENCHMARK(BM_DecoderNoise)->Unit(benchmark::kMillisecond);

void BM_DecoderPackets08G2(benchmark::State &state)
{
    static const QByteArray stream = packets(QStringLiteral("08G2"), 70000);
    feed(state, QStringLiteral("08G2"), stream);
}
BENCHMARK(BM_DecoderPackets08G2)->Unit(benchmark::kMillisecond);

void BM_DecoderPackets28Q2(benchmark::State &state)
{
    static const QByteArray stream = packets(QStringLiteral("28Q2 / 40Q2"), 50000);
    feed(state, QStringLiteral("28Q2 / 40Q2"), stream);
}
BENCHMARK(BM_DecoderPackets28Q2)->Unit(benchmark::kMillisecond);

// Message boxes would block a benchmark: print them instead.
class PrintedMessages final : public platform::MessageBoxes
{
public:
    int show(const QString &text, int, const QString &title) override
    {
        std::fprintf(stderr, "message: %s: %s\n", qPrintable(title), qPrintable(text));
        return Ok;
    }
};

// The window on the simulated chip while it floods the line for two seconds: the worst delay
// of a 10 ms timer, the packets the window decoded and the packets the chip sent.
void BM_WindowUnderFlood(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess chip;
        chip.start(QStringLiteral(OSTREL_CHIPSIM), {QStringLiteral("debug"), QStringLiteral("08G2")});
        if (!chip.waitForReadyRead(5000)) {
            state.SkipWithError("the simulated chip did not start");
            return;
        }
        const QString slave = QString::fromLocal8Bit(chip.readLine()).trimmed();
        App &app = theApp();
        app.useMacPortNamePrefix = QStringLiteral("/dev/pts/");
        app.usePortName = slave.mid(9);
        app.useKovrinType = QStringLiteral("08G2");

        KOVRINDebug window;
        window.Open();
        window.setWindowTitle(QStringLiteral("Debugging (Waiting)"));
        window.SetVarNames();
        window.show();

        QElapsedTimer clock;
        qint64 last = 0, worst = 0;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            worst = std::max(worst, now - last - 10);
            last = now;
        });
        QEventLoop loop;
        QObject::connect(&chip, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        chip.write("flood 2000\n");
        clock.start();
        probe.start(10);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        probe.stop();
        const QByteArray reply = chip.readLine().trimmed();
        chip.write("quit\n");
        chip.waitForFinished(2000);

        state.counters["worst_probe_delay_ms"] = double(worst);
        state.counters["decoded"] = window.sampleCount();
        state.counters["sent"] = reply.mid(3).toDouble();
        window.close();
    }
}
BENCHMARK(BM_WindowUnderFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    App app;
    platform::MessageBoxes::set(std::make_unique<PrintedMessages>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
