// The options window's left-margin slider moving the calling editor's text live: the slider
// stepped from 0 to 100, one step at a time, with a 100,000-line KOVRIN program in the
// caller's edit control (1280 x 800, highlighted). Each step is timed from the slider's new
// value to the caller's repainted frame on screen. Goal: every step within 16 ms.

#include "BenchViews.h"

#include "app/App.h"
#include "options/KOVRINOptions.h"
#include "options/OptionsCaller.h"

#include <QApplication>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{

using namespace benchviews;

// The calling editor: its edit control is the benchmark view's.
class BenchCaller final : public OptionsCaller
{
public:
    explicit BenchCaller(OstrelView &view) : view_(view) {}
    QObject *hostObject() override { return &view_.window; }
    QWidget *editorWindow() override { return nullptr; }
    CodeEditField *TestField() override { return view_.field; }
    void MacRepaintThingsAfterOptionsForm() override {}

private:
    OstrelView &view_;
};

double worstStepMs = 0;
double meanStepMs = 0;

void BM_SliderStepToRepaintedFrame(benchmark::State &state)
{
    OstrelView &v = view<OstrelView>(100000);
    v.scrollTo(50000);
    BenchCaller caller(v);
    KOVRINOptions *window = KOVRINOptions::instance();
    window->setCalledByForm(&caller);
    QSlider *slider = window->Editor_sliderLeftMargin();
    double total = 0;
    long steps = 0;
    const long drawnBefore = v.drawn;
    for (auto _ : state) {
        state.PauseTiming();
        slider->setValue(0);
        QCoreApplication::sendPostedEvents(&v.window, QEvent::UpdateRequest);
        state.ResumeTiming();
        for (int value = 1; value <= 100; ++value) {
            const auto start = std::chrono::steady_clock::now();
            slider->setValue(value);
            // The change has painted the back buffer; showing it is the posted update.
            QCoreApplication::sendPostedEvents(&v.window, QEvent::UpdateRequest);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            worstStepMs = std::max(worstStepMs, ms);
            total += ms;
            ++steps;
        }
    }
    meanStepMs = steps ? total / steps : 0;
    state.counters["step_mean_ms"] = meanStepMs;
    state.counters["step_max_ms"] = worstStepMs;
    // Each step draws the whole screen of rows again, not only the changed margin.
    state.counters["rows_per_step"] = steps ? double(v.drawn - drawnBefore) / steps : 0;
    if (v.field->LeftMarginOffset() != 100)
        state.SkipWithError("the slider did not reach the edit control");
    window->setCalledByForm(nullptr);
    delete window;
}
BENCHMARK(BM_SliderStepToRepaintedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    App app;
    app.LoadOptionsDefault();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nLeft-margin slider, 100,000 lines, one step to the repainted frame (ms): "
                "mean %.3f, worst %.3f (goal: at most 16)\n",
                meanStepMs, worstStepMs);
    for (auto &step : teardown())
        step();
    return 0;
}
