// The edit control's painting against two real editor widgets on the same work, in one
// process on the offscreen platform: one 1280 x 800 viewport, one font, a KOVRIN program of
// 100,000 lines (and one of 100 lines for the size check). Measured: (a) a full repaint of
// the screen at the top, the middle and the end of the program, (b) the repaint after one
// line changed. The peers are QPlainTextEdit with a QSyntaxHighlighter applying comparable
// rules, and QsciScintilla with line numbers on and a lexer of the same rules. At the end
// the run prints the ratios the goals are stated in.

#include "BenchViews.h"

#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{

using namespace benchviews;

int topOf(int lines, int where)
{
    // 0 top, 1 middle, 2 the last screen.
    return where == 0 ? 0 : where == 1 ? lines / 2 : lines - 60;
}

template <class View> void fullRepaint(benchmark::State &state, const std::string &name)
{
    const int lines = int(state.range(0));
    const int where = int(state.range(1));
    View &v = view<View>(lines);
    v.scrollTo(topOf(lines, where));
    const double start = cpuSeconds();
    for (auto _ : state)
        v.fullRepaint();
    note(state, name + "/" + std::to_string(lines) + "/" + std::to_string(where),
         cpuSeconds() - start);
}

template <class View> void oneLine(benchmark::State &state, const std::string &name)
{
    const int lines = int(state.range(0));
    View &v = view<View>(lines);
    v.scrollTo(topOf(lines, 1));
    const int line = topOf(lines, 1) + 10;
    const double start = cpuSeconds();
    for (auto _ : state)
        v.oneLineRepaint(line);
    note(state, name + "/line/" + std::to_string(lines), cpuSeconds() - start);
}

void BM_Ostrel_FullRepaint(benchmark::State &s)
{
    fullRepaint<OstrelView>(s, "ostrel");
}
// Only the back buffer's part of a full repaint, without showing it.
void BM_Ostrel_FullRepaintBufferOnly(benchmark::State &state)
{
    OstrelView &v = view<OstrelView>(100000);
    v.scrollTo(0);
    const double start = cpuSeconds();
    for (auto _ : state) {
        v.field->InvalidateAllLines();
        v.field->Redraw(false);
    }
    note(state, "ostrelbuffer/100000/0", cpuSeconds() - start);
    QCoreApplication::sendPostedEvents(&v.window, QEvent::UpdateRequest);
}
BENCHMARK(BM_Ostrel_FullRepaintBufferOnly);

void BM_PlainTextEdit_FullRepaint(benchmark::State &s)
{
    fullRepaint<PlainView>(s, "plain");
}
void BM_Ostrel_OneLineRepaint(benchmark::State &s)
{
    oneLine<OstrelView>(s, "ostrel");
    // The rows drawn by one one-line repaint.
    OstrelView &v = view<OstrelView>(int(s.range(0)));
    v.drawn = 0;
    v.oneLineRepaint(topOf(int(s.range(0)), 1) + 10);
    s.counters["rows_drawn"] = double(v.drawn);
    figures()["ostrelrows/" + std::to_string(s.range(0))] = double(v.drawn);
}
void BM_PlainTextEdit_OneLineRepaint(benchmark::State &s)
{
    oneLine<PlainView>(s, "plain");
}

BENCHMARK(BM_Ostrel_FullRepaint)->ArgsProduct({{100}, {0}})->ArgsProduct({{100000}, {0, 1, 2}});
BENCHMARK(BM_PlainTextEdit_FullRepaint)->ArgsProduct({{100000}, {0, 1, 2}});
BENCHMARK(BM_Ostrel_OneLineRepaint)->Arg(100000);
BENCHMARK(BM_PlainTextEdit_OneLineRepaint)->Arg(100000);

#ifdef OSTREL_BENCH_SCINTILLA
void BM_Scintilla_FullRepaint(benchmark::State &s)
{
    fullRepaint<ScintillaView>(s, "scintilla");
}
void BM_Scintilla_OneLineRepaint(benchmark::State &s)
{
    oneLine<ScintillaView>(s, "scintilla");
}
BENCHMARK(BM_Scintilla_FullRepaint)->ArgsProduct({{100000}, {0, 1, 2}});
BENCHMARK(BM_Scintilla_OneLineRepaint)->Arg(100000);
#endif

double mean(const std::string &prefix)
{
    double sum = 0;
    int n = 0;
    for (const auto &[name, value] : figures())
        if (name.rfind(prefix, 0) == 0) {
            sum += value;
            ++n;
        }
    return n ? sum / n : 0;
}

void printRatios()
{
    auto &f = figures();
    const double small = f["ostrel/100/0"];
    const double large = f["ostrel/100000/0"];
    const double ostrel = mean("ostrel/100000/");
    const double plain = mean("plain/100000/");
    const double scintilla = mean("scintilla/100000/");
    const double fasterPeer = scintilla > 0 ? std::min(plain, scintilla) : plain;
    std::printf("\nCPU time per repaint.\nFull repaint, 1280x800 (ms): ostrel %.3f (top %.3f, "
                "middle %.3f, end %.3f), "
                "QPlainTextEdit %.3f, QsciScintilla %.3f\n",
                ostrel * 1e3, f["ostrel/100000/0"] * 1e3, f["ostrel/100000/1"] * 1e3,
                f["ostrel/100000/2"] * 1e3, plain * 1e3, scintilla * 1e3);
    std::printf("Full screen, 100,000 lines / 100 lines: %.2f (goal: within 1.5)\n",
                small > 0 ? large / small : 0);
    std::printf("Ostrel full repaint / faster peer's: %.2f (goal: at most 1)\n",
                fasterPeer > 0 ? ostrel / fasterPeer : 0);
    const double line = f["ostrel/line/100000"];
    std::printf("One-line repaint (ms): ostrel %.3f, rows drawn %.0f; QPlainTextEdit %.3f, "
                "QsciScintilla %.3f\n",
                line * 1e3, f["ostrelrows/100000"], f["plain/line/100000"] * 1e3,
                f["scintilla/line/100000"] * 1e3);
    std::printf("Ostrel one-line / full repaint: %.3f (goal: under 0.1)\n",
                ostrel > 0 ? line / ostrel : 0);
    std::printf("Of a full repaint, painting the back buffer alone (ms): %.3f\n",
                f["ostrelbuffer/100000/0"] * 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    for (auto &step : teardown())
        step();
    return 0;
}
