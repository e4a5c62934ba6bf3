// The text model against two peer engines on the same work, in one process: a program of
// 100,000 lines is (a) set as the text, then gets (b) 10,000 one-character insertions typed at
// one place in its middle, (c) as many at random places, and (d) those deleted again. At the
// end the run prints the ratios between the engines and the model's memory per character and
// per line.

#include "TextEngines.h"

#include "text/ArrayStorage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace textengines;

constexpr int ProgramLines = 100000;
constexpr int Edits = 10000;

// A program of short statement lines, labels and comments, as the chips' programs look.
const QString &program()
{
    static const QString text = [] {
        QString t;
        for (int i = 0; i < ProgramLines; ++i) {
            switch (i % 8) {
            case 0:
                t += QStringLiteral("label_%1:\n").arg(i);
                break;
            case 1:
                t += QStringLiteral("    high %1\n").arg(i % 8);
                break;
            case 2:
                t += QStringLiteral("    pause %1\n").arg(i % 1000);
                break;
            case 3:
                t += QStringLiteral("    let b1 = b1 + %1 ' next step\n").arg(i % 17);
                break;
            case 4:
                t += QStringLiteral("    if b1 > 100 then label_%1\n").arg(i - 4);
                break;
            case 5:
                t += QStringLiteral("    low %1\n").arg(i % 8);
                break;
            case 6:
                t += QStringLiteral("\n");
                break;
            default:
                t += QStringLiteral("    gosub label_%1\n").arg(i - 7);
                break;
            }
        }
        return t;
    }();
    return text;
}

// The places of the random insertions, each within the text as it is at that moment.
const std::vector<int> &randomPlaces()
{
    static const std::vector<int> places = [] {
        std::mt19937 random(42);
        std::vector<int> p;
        int length = int(program().size());
        for (int i = 0; i < Edits; ++i)
            p.push_back(int(random() % unsigned(length + 1))), ++length;
        return p;
    }();
    return places;
}

template <class Engine> void SetText(benchmark::State &state)
{
    Engine engine;
    for (auto _ : state)
        engine.setText(program());
}

// Times work on a fresh copy of the program, after an untimed prepare step; reports the time
// per edit.
template <class Engine, class Prepare, class Work>
void measureEdits(benchmark::State &state, Prepare prepare, Work work)
{
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.setText(program());
        prepare(engine);
        state.ResumeTiming();
        work(engine);
    }
    state.counters["per_edit"] = benchmark::Counter(
        double(Edits), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <class Engine> void nothing(Engine &) {}

template <class Engine> void insertAtRandomPlaces(Engine &engine)
{
    for (int at : randomPlaces())
        engine.insert(at);
}

template <class Engine> void TypeAtOnePlace(benchmark::State &state)
{
    measureEdits<Engine>(state, nothing<Engine>, [](Engine &engine) {
        const int middle = int(program().size()) / 2;
        for (int i = 0; i < Edits; ++i)
            engine.insert(middle + i);
    });
}

// Returns typed at one place: each makes a line, so the line table's cost per new line shows.
template <class Engine> void TypeReturnsAtOnePlace(benchmark::State &state)
{
    measureEdits<Engine>(state, nothing<Engine>, [](Engine &engine) {
        const int middle = int(program().size()) / 2;
        for (int i = 0; i < Edits; ++i)
            engine.newLine(middle + i);
    });
}

template <class Engine> void InsertAtRandomPlaces(benchmark::State &state)
{
    measureEdits<Engine>(state, nothing<Engine>, insertAtRandomPlaces<Engine>);
}

template <class Engine> void DeleteThemAgain(benchmark::State &state)
{
    measureEdits<Engine>(state, insertAtRandomPlaces<Engine>, [](Engine &engine) {
        const auto &places = randomPlaces();
        for (auto it = places.rbegin(); it != places.rend(); ++it)
            engine.remove(*it);
    });
}

#define OSTREL_ENGINE_BENCHMARKS(Engine)                                                           \
    BENCHMARK_TEMPLATE(SetText, Engine)->Unit(benchmark::kMillisecond)->Iterations(3);             \
    BENCHMARK_TEMPLATE(TypeAtOnePlace, Engine)->Unit(benchmark::kMillisecond)->Iterations(5);      \
    BENCHMARK_TEMPLATE(TypeReturnsAtOnePlace, Engine)                                              \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(3);                                                                           \
    BENCHMARK_TEMPLATE(InsertAtRandomPlaces, Engine)                                               \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(3);                                                                           \
    BENCHMARK_TEMPLATE(DeleteThemAgain, Engine)->Unit(benchmark::kMillisecond)->Iterations(3)

OSTREL_ENGINE_BENCHMARKS(Model);
OSTREL_ENGINE_BENCHMARKS(QtDocument);
#ifdef OSTREL_BENCH_SCINTILLA
OSTREL_ENGINE_BENCHMARKS(Scintilla);
#endif

// Keeps the time per iteration of every run, for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    double perEdit(const std::string &work, const std::string &engine) const
    {
        auto it = seconds.find(work + "<" + engine +
                               ">/iterations:" + (work == "TypeAtOnePlace" ? "5" : "3"));
        return it == seconds.end() ? 0 : it->second / Edits * 1e6;
    }
    std::map<std::string, double> seconds;
};

void printRatios(const RatioReporter &r)
{
    std::printf("\nper edit, microseconds     model   QTextDocument   Scintilla\n");
    for (const char *work :
         {"TypeAtOnePlace", "TypeReturnsAtOnePlace", "InsertAtRandomPlaces", "DeleteThemAgain"})
        std::printf("%-24s %8.3f %15.3f %11.3f\n", work, r.perEdit(work, "Model"),
                    r.perEdit(work, "QtDocument"), r.perEdit(work, "Scintilla"));
    const double typed = r.perEdit("TypeAtOnePlace", "Model");
    const double randomly = r.perEdit("InsertAtRandomPlaces", "Model");
    if (typed > 0) {
        std::printf("typing at one place: %.1fx cheaper than QTextDocument (goal >= 20)\n",
                    r.perEdit("TypeAtOnePlace", "QtDocument") / typed);
        if (r.perEdit("TypeAtOnePlace", "Scintilla") > 0)
            std::printf("typing at one place: %.2fx Scintilla's cost (goal <= 2)\n",
                        typed / r.perEdit("TypeAtOnePlace", "Scintilla"));
    }
    if (randomly > 0 && r.perEdit("InsertAtRandomPlaces", "Scintilla") > 0)
        std::printf("random insertions: %.2fx Scintilla's cost (goal <= 2)\n",
                    randomly / r.perEdit("InsertAtRandomPlaces", "Scintilla"));
}

// What the model holds for the program: bytes per character in the buffer, and bytes per
// line in the line table beyond that.
void printMemory()
{
    struct Probe : GapBuffer {
        qsizetype units() const
        {
            auto *storage = dynamic_cast<const ArrayStorage *>(buffer.get());
            return storage ? storage->capacity() : 0;
        }
    };
    const QString &text = program();
    const size_t before = mallinfo2().uordblks;
    auto *buffer = new Probe;
    buffer->setText(text);
    for (int i = 0; i < 1000; ++i) // typing grows the gap and the reserve
        buffer->insert(int(text.size()) / 2 + i, QStringLiteral("x"));
    const size_t afterBuffer = mallinfo2().uordblks;
    auto *lines = new LineManager(*buffer, 4);
    lines->setText(buffer->Length());
    const size_t afterLines = mallinfo2().uordblks;
    std::printf("buffer: %.2f bytes per character (%lld units held for %d characters)\n",
                double(afterBuffer - before) / buffer->Length(), (long long)buffer->units(),
                buffer->Length());
    std::printf("line table: %.1f bytes per line (%d lines)\n",
                double(afterLines - afterBuffer) / lines->Count(), lines->Count());
    delete lines;
    delete buffer;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    printMemory();
    benchmark::Shutdown();
    return 0;
}
