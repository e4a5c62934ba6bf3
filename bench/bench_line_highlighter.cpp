// The background highlighter on a 100,000-line program: the whole time of highlighting it
// from a fresh load, and the longest slice that the event loop waits for meanwhile.

#include "syntax/HighlightDefinition.h"
#include "document/LineHighlighter.h"
#include "text/GapBuffer.h"
#include "document/LineManager.h"
#include "document/LineTableHost.h"
#include "text/MessageCenter.h"
#include "text/ModifiedLineRangeManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// The program's own definition when it is there, else the test fixture.
std::shared_ptr<HighlightDefinition> loadDefinition()
{
    for (const char *path :
         {"/resources/syntax/KOVRIN.xml", "/tests/fixtures/highlighter/comments.xml"}) {
        const QString root = QStringLiteral(OSTREL_SOURCE_DIR);
        auto d = std::make_shared<HighlightDefinition>();
        if (d->LoadFromXml(QFileInfo(root + QLatin1String(path))))
            return d;
    }
    return nullptr;
}

// A program of lineCount lines; without block comments, an unclosed one runs to its end.
QString program(int lineCount, bool blockComments = true)
{
    static const char *const shapes[] = {
        "symbol counter = b0",
        "main:",
        "    let counter = counter + 1 ' count the passes",
        "    if counter > 10 then",
        "        high 3 : pause 250",
        "    endif",
        "    serout 7, N9600, (\"value \", #counter, 13, 10)",
        "#rem",
        "   a block comment over three lines",
        "#endrem",
        "    for b1 = 0 to 7",
        "        toggle b1",
        "    next b1",
        "    do",
        "        readadc 1, b2",
        "    loop until b2 > 100",
        "    select case b2",
        "    case 1 : low 4",
        "    endselect",
        "    goto main",
    };
    constexpr int shapeCount = sizeof(shapes) / sizeof(shapes[0]);
    QStringList lines;
    lines.reserve(lineCount);
    for (int i = 0, shape = 0; i < lineCount; ++shape) {
        const QString line = QString::fromLatin1(shapes[shape % shapeCount]);
        if (!blockComments && (line.startsWith("#") || line.startsWith("   a block")))
            continue;
        lines << line;
        ++i;
    }
    return lines.join(QLatin1Char('\r'));
}

class Field : public HighlightHost,
              public HighlighterEvents,
              public LineTableHost,
              public MessageReceiver
{
public:
    explicit Field(std::shared_ptr<HighlightDefinition> definition)
    {
        MessageCenter::registerForMessage(this, lines.get());
        highlighter = platform::CooperativeJob::make<LineHighlighter>(this, std::move(definition), modifiedLines,
                                                        buffer, lines);
        MessageCenter::registerForMessage(this, highlighter.get());
    }
    bool EnableLineFoldings() const override { return true; }
    ModifiedLineRange &VisibleLineRange() override { return screen; }
    void InvalidateLine(int) override { ++invalidated; }
    void receiveMessage(Message &m) override
    {
        if (!deliverLineTableMessage(*lines, m, *this) && highlighter)
            deliverHighlighterMessage(*highlighter, m, *this);
    }
    void LineCountChanged(int) override {}
    void LinesChanged(int first, int count) override
    {
        if (first == caretLine && highlighter->State() == platform::CooperativeJob::StateRunning)
            highlighter->NoteLineToHighlight(first);
        modifiedLines->AddRange(std::make_shared<ModifiedLineRange>(first, count));
    }
    void MaxLineLengthChanged(int) override {}
    void LineSymbolsRemoved(const TextLineSet &) override {}
    void HighlightingComplete() override {}
    void LineHighlighted(int line) override { InvalidateLine(line); }
    void ScreenLinesDone() override {}

    std::shared_ptr<GapBuffer> buffer = std::make_shared<GapBuffer>();
    std::shared_ptr<LineManager> lines = std::make_shared<LineManager>(*buffer, 4);
    std::shared_ptr<ModifiedLineRangeManager> modifiedLines =
        std::make_shared<ModifiedLineRangeManager>();
    std::shared_ptr<LineHighlighter> highlighter;
    // A whole highlight and a full-screen paint after loading.
    void load(const QString &text)
    {
        highlighter->Kill();
        buffer->setText(text);
        lines->setText(buffer->Length());
        highlighter->Run();
        highlighter->runToEnd();
        while (screen.NextIndex())
            screen.CurrentIndex();
    }
    // One edit as the edit control makes it.
    void Replace(int offset, int length, const QString &text)
    {
        buffer->replace(offset, length, text);
        lines->replace(offset, length, text);
        highlighter->HighlightNotedLine();
        if (highlighter->State() == platform::CooperativeJob::StateNotRunning)
            highlighter->Run();
    }

    ModifiedLineRange screen{0, 40};
    int caretLine = -1;
    long invalidated = 0;
};

void BM_HighlightProgram(benchmark::State &state)
{
    const auto definition = loadDefinition();
    if (!definition) {
        state.SkipWithError("no syntax definition");
        return;
    }
    const QString text = program(int(state.range(0)));
    double longestMs = 0;
    double slices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<Field>(definition);
        field->highlighter->Kill();
        field->buffer->setText(text);
        field->lines->setText(field->buffer->Length());
        state.ResumeTiming();
        field->highlighter->Run();
        field->highlighter->runToEnd();
        state.PauseTiming();
        longestMs = std::max(longestMs, field->highlighter->longestSliceMicros() / 1000.0);
        slices = field->highlighter->sliceCount();
        benchmark::DoNotOptimize(field->invalidated);
        field.reset(); // not part of the work measured
        state.ResumeTiming();
    }
    state.counters["longest_slice_ms"] = longestMs;
    state.counters["slices"] = slices;
    state.counters["lines"] = double(state.range(0));
}

BENCHMARK(BM_HighlightProgram)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A block comment opened near the top of a program that has no closing mark, typed while a
// run is in progress: the keystroke (buffer, line table, caret line and the rest of the
// screen) is timed; the background run then carries the comment on through every later line.
void BM_OpenUnclosedComment(benchmark::State &state)
{
    const auto definition = loadDefinition();
    if (!definition) {
        state.SkipWithError("no syntax definition");
        return;
    }
    const QString text = program(int(state.range(0)), false);
    double keystrokeUs = 0;
    double backgroundMs = 0;
    double longestMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<Field>(definition);
        field->load(text);
        field->caretLine = 10;
        field->highlighter->Run();
        // After the indent of line 10 ("    do"), where the opener may stand.
        const int at = field->lines->getLine(10)->offset() + 4;
        // The buffer's gap is already at the caret, as it is after the first keystroke.
        field->buffer->insert(at, QStringLiteral(" "));
        field->buffer->remove(at, 1);
        QElapsedTimer clock;
        clock.start();
        state.ResumeTiming();
        field->Replace(at, 0, QStringLiteral("#rem "));
        state.PauseTiming();
        keystrokeUs += clock.nsecsElapsed() / 1000.0;
        clock.restart();
        field->highlighter->runToEnd();
        backgroundMs += clock.nsecsElapsed() / 1e6;
        longestMs = std::max(longestMs, field->highlighter->longestSliceMicros() / 1000.0);
        field.reset();
        state.ResumeTiming();
    }
    state.counters["keystroke_us"] =
        benchmark::Counter(keystrokeUs, benchmark::Counter::kAvgIterations);
    state.counters["background_ms"] =
        benchmark::Counter(backgroundMs, benchmark::Counter::kAvgIterations);
    state.counters["longest_slice_ms"] = longestMs;
}

BENCHMARK(BM_OpenUnclosedComment)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
