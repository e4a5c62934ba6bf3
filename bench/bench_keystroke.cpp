// One keystroke typed in the middle of a KOVRIN program, from the key event to the painted
// frame, in one process on the offscreen platform, on the program, font and 1280 x 800
// viewport of the rendering benchmark. Each widget gets the same QKeyEvents: a letter typed
// inside a keyword and the Backspace that takes it out again. A keystroke counts from the
// event through the text model and the caret line's highlighting to the frame that shows
// it; the background work the event loop would run first (Ostrel's highlighter slices) runs
// in the same order here. A second case types the letter that opens an unclosed block
// comment half-way down the program: its frame must come within one 16 ms frame, while
// the other half of the program is highlighted again in later slices. At the end the run
// prints the ratios the goals are stated in.

#include "BenchViews.h"

#include "document/HighlighterMessage.h"
#include "document/LineHighlighter.h"
#include "text/MessageCenter.h"
#include "text/MessageReceiver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{

using namespace benchviews;

// The caret line: a "\t\tpause n" line half-way down; the letter goes inside "pause".
int caretLine(int lines)
{
    return lines / 2 + 3;
}
constexpr int CaretColumn = 4;
// Rows above the caret line on screen.
constexpr int RowsAbove = 25;

// A key press as every widget gets it.
struct Key {
    int key = 0;
    QString text;
    QKeyEvent event() const { return {QEvent::KeyPress, key, Qt::NoModifier, text}; }
};
const Key Letter{Qt::Key_X, QStringLiteral("x")};
const Key Backspace{Qt::Key_Backspace, QString()};

// What else the keystroke posted, delivered outside the timed part as the event loop would:
// left queued, it would make every later sendPostedEvents walk a longer queue.
void drainPostedEvents()
{
    QCoreApplication::sendPostedEvents();
}

// ---- Ostrel -------------------------------------------------------------------------------

// Notes when the highlighter reports the caret line done.
class CaretLineWatch : public MessageReceiver
{
public:
    explicit CaretLineWatch(LineHighlighter &highlighter) : highlighter(highlighter)
    {
        MessageCenter::registerForMessage(this, &highlighter);
    }
    void receiveMessage(Message &message) override
    {
        const auto note = HighlighterMessage::decode(highlighter, message);
        if (note && note->kind == HighlighterKind::LineHighlighted && note->line == line)
            highlighted = true;
    }

    LineHighlighter &highlighter;
    int line = -1;
    bool highlighted = false;
};

struct OstrelTypist {
    explicit OstrelTypist(int lines) : v(view<OstrelView>(lines)), line(caretLine(lines))
    {
        v.field->changeScrollValues(0, line - RowsAbove);
        v.field->setSelStart(v.field->CharPosAtLineNum(line) + CaretColumn);
        v.fullRepaint();
        watch = std::make_unique<CaretLineWatch>(*v.field->highlighter());
        watch->line = line;
        v.field->lineDrawnObserver = [this](int drawnLine) {
            if (drawnLine == line && watch->highlighted)
                shown = true;
        };
    }
    // Runs what the event loop runs after the key: the posted paint, the highlighter's
    // slices until the caret line is highlighted, and the paint that shows it. Returns
    // whether the frame shows the caret line highlighted.
    bool type(const Key &key)
    {
        QKeyEvent event = key.event();
        watch->highlighted = false;
        shown = false;
        QCoreApplication::sendEvent(v.field, &event);
        QCoreApplication::sendPostedEvents(&v.window, QEvent::UpdateRequest);
        const auto h = v.field->highlighter();
        while (!watch->highlighted && h->State() == platform::CooperativeJob::StateRunning)
            h->runSlice();
        QCoreApplication::sendPostedEvents(&v.window, QEvent::UpdateRequest);
        return shown;
    }
    // The background work the keystroke left, outside the timed part.
    void finish()
    {
        v.field->highlighter()->runToEnd();
        drainPostedEvents();
    }

    OstrelView &v;
    int line;
    std::unique_ptr<CaretLineWatch> watch;
    bool shown = false;
};

// ---- Peers --------------------------------------------------------------------------------

// QSyntaxHighlighter highlights the changed block inside the key event.
struct PlainTypist {
    explicit PlainTypist(int lines) : v(view<PlainView>(lines))
    {
        const int line = caretLine(lines);
        v.scrollTo(line - RowsAbove);
        QTextCursor cursor(v.edit.document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, CaretColumn);
        v.edit.setTextCursor(cursor);
        v.fullRepaint();
    }
    bool type(const Key &key)
    {
        QKeyEvent event = key.event();
        QCoreApplication::sendEvent(&v.edit, &event);
        QCoreApplication::sendPostedEvents(&v.edit, QEvent::UpdateRequest);
        return true;
    }
    void finish() { drainPostedEvents(); }

    PlainView &v;
};

#ifdef OSTREL_BENCH_SCINTILLA
// Scintilla styles the lines it paints, inside the paint.
struct ScintillaTypist {
    explicit ScintillaTypist(int lines) : v(view<ScintillaView>(lines))
    {
        const int line = caretLine(lines);
        v.scrollTo(line - RowsAbove);
        v.edit.setCursorPosition(line, CaretColumn);
        v.fullRepaint();
    }
    bool type(const Key &key)
    {
        QKeyEvent event = key.event();
        QCoreApplication::sendEvent(&v.edit, &event);
        QCoreApplication::sendPostedEvents(&v.edit, QEvent::UpdateRequest);
        return true;
    }
    void finish() { drainPostedEvents(); }

    ScintillaView &v;
};
#endif

template <class Typist> Typist &typist(int lines)
{
    static std::map<int, std::unique_ptr<Typist>> typists;
    if (typists.empty())
        teardown().insert(teardown().begin(), [] { typists.clear(); });
    auto &slot = typists[lines];
    if (!slot)
        slot = std::make_unique<Typist>(lines);
    return *slot;
}

// One iteration types the letter and takes it out again: two keystrokes, each timed from
// its event to its frame.
template <class Typist> void keystroke(benchmark::State &state, const std::string &name)
{
    const int lines = int(state.range(0));
    Typist &t = typist<Typist>(lines);
    double seconds = 0;
    bool allShown = true;
    for (auto _ : state) {
        for (const Key &key : {Letter, Backspace}) {
            const double start = cpuSeconds();
            allShown = t.type(key) && allShown;
            seconds += cpuSeconds() - start;
            t.finish();
        }
    }
    if (!allShown)
        state.SkipWithError("a frame did not show the caret line highlighted");
    // Per keystroke.
    const double each = seconds / 2;
    note(state, name + "/" + std::to_string(lines), each);
    state.counters["ms_per_key"] = each * 1e3 / double(state.iterations());
}

void BM_Ostrel_Keystroke(benchmark::State &s)
{
    keystroke<OstrelTypist>(s, "ostrel");
}
void BM_PlainTextEdit_Keystroke(benchmark::State &s)
{
    keystroke<PlainTypist>(s, "plain");
}
BENCHMARK(BM_Ostrel_Keystroke)->Arg(100)->Arg(100000);
BENCHMARK(BM_PlainTextEdit_Keystroke)->Arg(100000);
#ifdef OSTREL_BENCH_SCINTILLA
void BM_Scintilla_Keystroke(benchmark::State &s)
{
    keystroke<ScintillaTypist>(s, "scintilla");
}
BENCHMARK(BM_Scintilla_Keystroke)->Arg(100000);
#endif

// The comment case: "#re " is put at the start of the caret line, and the 'm' typed after
// "#re" opens a block comment that nothing closes; the Backspace closes it again. Both
// re-highlight the other half of the program in background slices. Timed on the wall clock,
// as the budget is the user's: the longest keystroke of the run stands.
void BM_Ostrel_UnclosedComment(benchmark::State &state)
{
    OstrelTypist &t = typist<OstrelTypist>(100000);
    CodeEditField &field = *t.v.field;
    field.setSelStart(field.CharPosAtLineNum(t.line));
    for (const Key &key : {Key{Qt::Key_NumberSign, QStringLiteral("#")},
                           Key{Qt::Key_R, QStringLiteral("r")}, Key{Qt::Key_E, QStringLiteral("e")},
                           Key{Qt::Key_Space, QStringLiteral(" ")}, Key{Qt::Key_Left, QString()}}) {
        t.type(key);
        t.finish();
    }
    double longest = 0;
    double cpu = 0;
    int slices = 0;
    bool allShown = true;
    for (auto _ : state) {
        for (const Key &key : {Key{Qt::Key_M, QStringLiteral("m")}, Backspace}) {
            QElapsedTimer wall;
            const double start = cpuSeconds();
            wall.start();
            allShown = t.type(key) && allShown;
            longest = std::max(longest, double(wall.nsecsElapsed()) * 1e-9);
            cpu += cpuSeconds() - start;
            t.finish();
            slices = std::max(slices, field.highlighter()->sliceCount());
        }
    }
    if (!allShown)
        state.SkipWithError("a frame did not show the caret line highlighted");
    figures()["comment/longest"] = longest;
    figures()["comment/cpu"] = cpu / 2 / double(state.iterations());
    figures()["comment/slices"] = slices;
    state.counters["longest_ms"] = longest * 1e3;
    state.counters["background_slices"] = slices;
}
BENCHMARK(BM_Ostrel_UnclosedComment)->Iterations(20);

void printRatios()
{
    auto &f = figures();
    const double small = f["ostrel/100"];
    const double large = f["ostrel/100000"];
    const double plain = f["plain/100000"];
    const double scintilla = f["scintilla/100000"];
    const double fasterPeer = scintilla > 0 ? std::min(plain, scintilla) : plain;
    std::printf("\nCPU time per keystroke, key event to painted frame (ms): ostrel %.3f "
                "(100 lines %.3f), QPlainTextEdit %.3f, QsciScintilla %.3f\n",
                large * 1e3, small * 1e3, plain * 1e3, scintilla * 1e3);
    std::printf("Ostrel keystroke / faster peer's: %.2f (goal: at most 1)\n",
                fasterPeer > 0 ? large / fasterPeer : 0);
    std::printf("Keystroke, 100,000 lines / 100 lines: %.2f (goal: within 1.5)\n",
                small > 0 ? large / small : 0);
    std::printf("Unclosed comment: longest keystroke to frame %.3f ms of a 16 ms budget "
                "(%.2f of it; goal: at most 1), CPU %.3f ms; the rest in %.0f background "
                "slices\n",
                f["comment/longest"] * 1e3, f["comment/longest"] / 0.016,
                f["comment/cpu"] * 1e3, f["comment/slices"]);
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
