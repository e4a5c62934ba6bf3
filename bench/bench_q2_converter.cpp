// The Q2 converter on large programs: a 100,000-line program and one line of 1 MB, each
// converted whole (both passes, reading and writing the files), and a 100,000-line program
// with 10,000 symbols. Goal: each under 1 s.

#include "conversion/ConvertToQ2.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Ten lines repeated 10,000 times, so each #REM meets its #ENDREM before the next block begins;
// the empty last entry makes every tenth line blank.
QByteArray longProgram()
{
    const QByteArray lines[] = {
        "main:",
        "  b0 = b0 + 1 : b1 = %1010 + $1F   ' count up",
        "  if b0 > 10 then reset_it",
        "  serout 7, N2400, (\"value \", #b0, 13, 10)",
        "  do while b2 < 200 : b2 = b2 * 2 + 0x3 : loop",
        "#REM",
        "  high 4 : low 5",
        "#ENDREM",
        "  gosub show_it      ; sub",
        "",
    };
    QByteArray program;
    for (int i = 0; i < 100000; ++i)
        program += lines[i % 10] + "\n";
    return program;
}

// The size is tested before each piece is added, so the line passes 1,048,576 bytes by less than
// one piece; its only line break is at the very end.
QByteArray megabyteLine()
{
    QByteArray line = "b0 = 0";
    while (line.size() < 1024 * 1024)
        line += " + b1 * $ff - %101 : let b2 = \"text\" : high 4";
    return line + "   ' done\n";
}

void convert(benchmark::State &state, const QByteArray &source)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("big.bas"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size()) {
        state.SkipWithError("cannot write the program");
        return;
    }
    // Closing flushes QFile's buffer; the converter is given only the path and could otherwise
    // miss the end of the program.
    file.close();
    for (auto _ : state) {
        // A new converter for each iteration, so nothing kept in the object carries over to the
        // next conversion.
        conversion::ConvertToQ2 converter;
        if (!converter.Convert(QStringLiteral("-28Q2"), path))
            state.SkipWithError("the conversion failed");
    }
    // Only source bytes are counted, so the reported rate is input converted per second.
    state.SetBytesProcessed(state.iterations() * source.size());
}

// 10,000 symbols, each defined from an earlier one, used as pins, in 100,000 lines of
// statements with pin variables, time values and baud-rate constants.
QByteArray symbolProgram()
{
    QByteArray program = "symbol S0 = 1\n";
    // Each symbol refers to the one at half its number, as in S9999 = S4999 + 3, a chain that
    // reaches S0 in 14 steps.
    for (int i = 1; i < 10000; ++i)
        program += "symbol S" + QByteArray::number(i) + " = S" + QByteArray::number(i / 2) +
                   " + " + QByteArray::number(i % 7) + "\n";
    for (int i = 10000; i < 100000; ++i) {
        switch (i % 5) {
        case 0:
            program += "  high S" + QByteArray::number(i % 10000) + "\n";
            break;
        case 1:
            // 9973 shares no factor with the step of 5 between these lines, so they use each
            // symbol from S0 to S9972; the 10000 above gives only multiples of 5.
            program += "  b1 = pins + S" + QByteArray::number(i % 9973) + " : pause 100\n";
            break;
        case 2:
            program += "  serout 7, N2400, (b1) : pulsout 1, 150\n";
            break;
        case 3:
            program += "  readadc S" + QByteArray::number(i % 1000) + ", b2\n";
            break;
        default:
            program += "  if pin3 = 1 then main\n";
            break;
        }
    }
    return program;
}

void BM_Convert100000LinesWith10000Symbols(benchmark::State &state)
{
    // The program is built before convert() enters its loop, so making it is not timed.
    convert(state, symbolProgram());
}

void BM_Convert100000Lines(benchmark::State &state)
{
    convert(state, longProgram());
}

void BM_ConvertOneMegabyteLine(benchmark::State &state)
{
    convert(state, megabyteLine());
}

BENCHMARK(BM_Convert100000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertOneMegabyteLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert100000LinesWith10000Symbols)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
