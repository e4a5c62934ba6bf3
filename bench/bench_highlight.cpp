// Highlighting speed: a 100,000-line program coloured with Ostrel's KOVRIN definition, line by
// line with the open context carried on, as the background highlighter does it. The figure
// to read is items_per_second: lines per second.

#include "syntax/HighlightDefinition.h"
#include "text/SegmentList.h"
#include "text/TextPlaceholder.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{

const std::filesystem::path sourceRoot = OSTREL_SOURCE_DIR;

QString readSource(const char *relative)
{
    QFile file(QString::fromStdString((sourceRoot / relative).string()));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The sample program repeated until it is 100,000 lines long, each line with its line end.
QStringList bigProgram()
{
    const QStringList sample =
        readSource("tests/fixtures/syntax/greenhouse.bas").split(QLatin1Char('\n'));
    QStringList lines;
    while (lines.size() < 100000)
        lines.append(sample.at(lines.size() % sample.size()) + QStringLiteral("\r\n"));
    return lines;
}

void BM_HighlightProgram(benchmark::State &state)
{
    HighlightDefinition kovrin;
    if (!kovrin.LoadFromXml(readSource("resources/syntax/KOVRIN.xml"))) {
        state.SkipWithError("KOVRIN.xml does not load");
        return;
    }
    const QStringList lines = bigProgram();
    SegmentList words;
    QList<std::shared_ptr<TextPlaceholder>> placeholders;
    for (auto _ : state) {
        std::shared_ptr<HighlightContext> open;
        for (const QString &line : lines) {
            words.clear();
            placeholders.clear();
            open = kovrin.Highlight(line + QLatin1Char('\r'), words, placeholders, open);
            HighlightDefinition::ClipRuns(words, placeholders, int(line.size()));
            benchmark::DoNotOptimize(kovrin.IsBlockStart(line));
            benchmark::DoNotOptimize(kovrin.IsBlockEnd(line));
            benchmark::DoNotOptimize(kovrin.ScanSymbols(line));
        }
        benchmark::DoNotOptimize(words.size());
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_HighlightProgram)->Unit(benchmark::kMillisecond);

void BM_LoadDefinition(benchmark::State &state)
{
    const QString xml = readSource("resources/syntax/KOVRIN.xml");
    for (auto _ : state) {
        HighlightDefinition kovrin;
        benchmark::DoNotOptimize(kovrin.LoadFromXml(xml));
    }
}
BENCHMARK(BM_LoadDefinition)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
