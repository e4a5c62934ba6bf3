// Bulk edits on a 100,000-line KOVRIN program with the KOVRIN definition set, against
// QsciScintilla and QPlainTextEdit in the same run, on the offscreen platform: Replace All of
// a word on scattered lines and its Undo, Undo pressed while the background highlighter still
// runs, Select All + Delete, a syntax colour change until the whole text is restyled, setting
// the whole text (the text models alone), and the memory of each widget holding the program
// (one child process per widget). The growth check replaces 1,000, 6,717 and 99,999 marked
// lines and prints the time per match. The program is the sample program of the tests
// repeated, CR LF line ends as the editor saves them. Figures are the main thread's CPU time,
// the fastest of the runs; each command counts up to its painted frame. At the end the run
// prints Ostrel, the peers and the ratio for every row.

#include "BenchViews.h"
#include "TextEngines.h"

#include "app/App.h"
#include "document/LineHighlighter.h"
#include "navigation/FindWindow.h"
#include "platformgui/Beep.h"
#include "syntax/HighlightContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{

using namespace benchviews;

constexpr int ProgramLines = 100000;
// Stands on 9 of the sample's 134 lines: 6,717 matches in the program.
const QString Word = QStringLiteral("temperature");
const QString WordBy = QStringLiteral("airTemp");
// Found nowhere in the sample: the growth check's programs carry it on as many lines as it
// wants matches.
const QString Mark = QStringLiteral("tally");
const QString MarkBy = QStringLiteral("total");
constexpr int GrowthMatches[] = {1000, 6717, 99999};

// The sample program repeated to lines lines, CR LF line ends; with marked > 0, that many
// lines spread evenly over the program end in a comment holding Mark.
QString program(int lines, int marked = 0)
{
    static const QStringList sample = [] {
        QFile file(QStringLiteral(OSTREL_SOURCE_DIR "/tests/fixtures/syntax/greenhouse.bas"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("bench_bulk_edits: the sample program is missing");
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }();
    const int count = int(sample.size()) - (sample.last().isEmpty() ? 1 : 0);
    QString text;
    text.reserve(qsizetype(lines) * 32);
    for (int i = 0; i < lines; ++i) {
        QString line = sample[i % count];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        text += line;
        if (marked > 0 && qint64(i) * marked / lines != qint64(i + 1) * marked / lines)
            text += QStringLiteral(" ' ") + Mark;
        text += QStringLiteral("\r\n");
    }
    return text;
}

const QString &mainProgram()
{
    static const QString text = program(ProgramLines);
    return text;
}

template <class F> double cpuTimeOf(F &&f)
{
    const double start = cpuSeconds();
    f();
    return cpuSeconds() - start;
}

// The fastest run of a figure stands: other load on the machine only adds time.
void keep(const std::string &name, double seconds)
{
    auto &f = figures();
    const auto it = f.find(name);
    f[name] = it == f.end() ? seconds : std::min(it->second, seconds);
}

// The figure of the iteration's timed part, which also goes to the console.
void record(benchmark::State &state, const std::string &name, double seconds)
{
    keep(name, seconds);
    state.SetIterationTime(seconds);
}

class SilentBeep final : public platform::Beep
{
public:
    void beep() override {}
};

// ---- The widgets, each driven as its users drive it ---------------------------------------
// Each gives: open (the text set and settled, painted), settle (the background work an edit
// left, run to its end and painted), replaceAll and undo (each up to its frame), selectAll,
// the widget keys go to, frame (the paint an edit asked for), changeColour (of the keywords,
// up to the first frame), restyleRest (what the colour change left for later) and text.

struct Ostrel {
    Ostrel() : v(mainProgram())
    {
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(v.field, &focus);
        find = FindWindow::shared();
        find->hide();
        find->wrapAround->setChecked(false);
        find->ignoreCase->setChecked(false);
        const auto contexts = v.field->SyntaxDefinition()->Contexts();
        if (contexts.isEmpty())
            qFatal("bench_bulk_edits: the definition has no contexts");
        coloured = contexts.first();
    }
    void open(const QString &text)
    {
        v.field->setText(text);
        settle();
    }
    void settle()
    {
        v.field->highlighter()->runToEnd();
        QCoreApplication::sendPostedEvents();
        v.fullRepaint();
    }
    void frame() { QCoreApplication::sendPostedEvents(&v.window, QEvent::UpdateRequest); }
    void replaceAll(const QString &word, const QString &by)
    {
        find->txtToFind->setEditText(word);
        find->txtToReplace->setEditText(by);
        find->btnReplaceAll->click();
        frame();
    }
    void undo()
    {
        v.field->Undo();
        frame();
    }
    void selectAll() { v.field->SelectAll(); }
    QWidget *keys() { return v.field; }
    // As the options window does for every edit control showing the definition.
    void changeColour(int rgb)
    {
        coloured->setHighlightColor(rgb);
        v.field->DefinitionChanged();
        frame();
    }
    void restyleRest() { v.field->highlighter()->runToEnd(); }
    bool highlighting() const
    {
        return v.field->highlighter()->State() == platform::CooperativeJob::StateRunning;
    }
    QString text() const { return v.field->Text(); }

    OstrelView v;
    FindWindow *find = nullptr;
    std::shared_ptr<HighlightContext> coloured;
};

struct Plain {
    Plain() : v(mainProgram()) {}
    void open(const QString &text)
    {
        v.edit.setPlainText(text);
        settle();
    }
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        v.fullRepaint();
    }
    void frame() { v.fullRepaint(); }
    // Every match replaced in one edit block, so one undo reverts them all.
    void replaceAll(const QString &word, const QString &by)
    {
        QTextDocument *document = v.edit.document();
        QTextCursor block(document);
        block.beginEditBlock();
        benchviews::replaceEach(document, word, by);
        block.endEditBlock();
        frame();
    }
    void undo()
    {
        v.edit.document()->undo();
        frame();
    }
    void selectAll() { v.edit.selectAll(); }
    QWidget *keys() { return &v.edit; }
    void changeColour(int rgb)
    {
        v.rules->setKeywordColor(QColor::fromRgb(QRgb(rgb)));
        frame();
    }
    void restyleRest() {}
    // The document keeps no line ends: it gives \n between its blocks.
    QString text() const
    {
        return v.edit.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }

    PlainView v;
};

#ifdef OSTREL_BENCH_SCINTILLA
struct Scintilla {
    Scintilla() : v(mainProgram()) {}
    long send(unsigned message, unsigned long w = 0, long l = 0)
    {
        return v.edit.SendScintilla(message, w, l);
    }
    void open(const QString &text)
    {
        v.edit.setText(text);
        send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        settle();
    }
    void settle() { frame(); }
    void frame() { v.fullRepaint(); }
    // The widget's per-change notices are off while a bulk command runs, as a command written
    // for it does: with them on, every single change of the command costs time in proportion
    // to the text, so a Replace All of thousands of matches or its Undo takes minutes.
    template <class F> void quietly(F &&f)
    {
        const long events = send(QsciScintillaBase::SCI_GETMODEVENTMASK);
        send(QsciScintillaBase::SCI_SETMODEVENTMASK, 0);
        f();
        send(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(events));
    }
    // Every match replaced through the target, in one undo action.
    void replaceAll(const QString &word, const QString &by)
    {
        const QByteArray find = word.toUtf8();
        const QByteArray replacement = by.toUtf8();
        quietly([&] {
            send(QsciScintillaBase::SCI_BEGINUNDOACTION);
            send(QsciScintillaBase::SCI_SETSEARCHFLAGS, QsciScintillaBase::SCFIND_MATCHCASE);
            send(QsciScintillaBase::SCI_SETTARGETSTART, 0);
            send(QsciScintillaBase::SCI_SETTARGETEND,
                 static_cast<unsigned long>(send(QsciScintillaBase::SCI_GETLENGTH)));
            while (v.edit.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                                        static_cast<unsigned long>(find.size()),
                                        find.constData()) >= 0) {
                v.edit.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                                     static_cast<unsigned long>(replacement.size()),
                                     replacement.constData());
                send(QsciScintillaBase::SCI_SETTARGETSTART,
                     static_cast<unsigned long>(send(QsciScintillaBase::SCI_GETTARGETEND)));
                send(QsciScintillaBase::SCI_SETTARGETEND,
                     static_cast<unsigned long>(send(QsciScintillaBase::SCI_GETLENGTH)));
            }
            send(QsciScintillaBase::SCI_ENDUNDOACTION);
        });
        frame();
    }
    void undo()
    {
        quietly([&] { send(QsciScintillaBase::SCI_UNDO); });
        frame();
    }
    void selectAll() { v.edit.selectAll(); }
    QWidget *keys() { return &v.edit; }
    void changeColour(int rgb)
    {
        v.lexer.setColor(QColor::fromRgb(QRgb(rgb)), 1);
        frame();
    }
    void restyleRest() {}
    QString text() const { return v.edit.text(); }

    ScintillaView v;
};
#endif

// Each widget made on first use, gone before the application object.
template <class Engine> Engine &engine()
{
    static Engine *instance = [] {
        auto *e = new Engine;
        teardown().push_back([e] { delete e; });
        return e;
    }();
    return *instance;
}

// ---- The work -----------------------------------------------------------------------------

// Replace All of word, then Undo, each timed to its frame; the text settles between them.
template <class Engine>
void replaceAndUndo(benchmark::State &state, const std::string &name, const QString &text,
                    const QString &word, const QString &by)
{
    Engine &e = engine<Engine>();
    e.open(text);
    const auto matches = text.count(word);
    for (auto _ : state) {
        record(state, name + "/replace", cpuTimeOf([&] { e.replaceAll(word, by); }));
        const QString replaced = e.text();
        if (replaced.count(by) < matches || replaced.contains(word))
            state.SkipWithError("Replace All left the text wrong");
        e.settle();
        keep(name + "/undo", cpuTimeOf([&] { e.undo(); }));
        if (e.text() != text)
            state.SkipWithError("Undo did not restore the text");
        e.settle();
    }
    state.counters["matches"] = double(matches);
}

template <class Engine> void ReplaceAllAndUndo(benchmark::State &state, const char *name)
{
    replaceAndUndo<Engine>(state, name, mainProgram(), Word, WordBy);
}

// The growth check: the same command with state.range(0) matches.
template <class Engine> void ReplaceAllGrowth(benchmark::State &state, const char *name)
{
    const int matches = int(state.range(0));
    replaceAndUndo<Engine>(state, std::string(name) + "growth/" + std::to_string(matches),
                           program(ProgramLines, matches), Mark, MarkBy);
}

// Undo pressed right after Replace All, while the background highlighter still works
// through the replaced lines (one slice of it has run).
void UndoWhileHighlighting(benchmark::State &state)
{
    Ostrel &o = engine<Ostrel>();
    o.open(mainProgram());
    for (auto _ : state) {
        o.replaceAll(Word, WordBy);
        o.v.field->highlighter()->runSlice();
        if (!o.highlighting())
            state.SkipWithError("the highlighter had ended before the Undo");
        record(state, "ostrel/undobusy", cpuTimeOf([&] { o.undo(); }));
        if (o.text() != mainProgram())
            state.SkipWithError("Undo did not restore the text");
        o.settle();
    }
}

template <class Engine> void SelectAllDelete(benchmark::State &state, const char *name)
{
    Engine &e = engine<Engine>();
    for (auto _ : state) {
        e.open(mainProgram());
        record(state, std::string(name) + "/delete", cpuTimeOf([&] {
                   e.selectAll();
                   QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                   QCoreApplication::sendEvent(e.keys(), &press);
                   e.frame();
               }));
        if (!e.text().isEmpty())
            state.SkipWithError("the text is not empty");
    }
    e.open(mainProgram());
}

// The keywords' colour changed back and forth; timed until the whole text shows it.
template <class Engine> void ColourChange(benchmark::State &state, const char *name)
{
    Engine &e = engine<Engine>();
    e.open(mainProgram());
    int n = 0;
    for (auto _ : state) {
        const double first = cpuTimeOf([&] { e.changeColour(n++ % 2 ? 0x0000C0 : 0xC00000); });
        const double rest = cpuTimeOf([&] { e.restyleRest(); });
        keep(std::string(name) + "/colourframe", first);
        record(state, std::string(name) + "/colour", first + rest);
        e.settle();
    }
}

// ---- Setting the whole text, the text models alone ----------------------------------------

template <class Model> void SetText(benchmark::State &state, const char *name)
{
    Model model;
    for (auto _ : state)
        record(state, std::string(name) + "/settext",
               cpuTimeOf([&] { model.setText(mainProgram()); }));
}

// ---- Memory: one child process per widget -------------------------------------------------

double residentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

// In the child: the resident memory before and after building the widget that holds the
// program, highlighted and painted; the program's own copy is gone before the second figure.
// An engine name ending in ":empty" builds the same widget with no text: its fixed cost.
int measureMemory(QString engine)
{
    const bool empty = engine.endsWith(QLatin1String(":empty"));
    if (empty)
        engine.chop(6);
    QString text = empty ? QString() : mainProgram();
    malloc_trim(0);
    const double before = residentBytes();
    // The widgets are left standing: the process ends right after the figures.
    if (engine == QLatin1String("ostrel"))
        (new OstrelView(text))->fullRepaint();
    else if (engine == QLatin1String("plain"))
        (new PlainView(text))->fullRepaint();
#ifdef OSTREL_BENCH_SCINTILLA
    else if (engine == QLatin1String("scintilla"))
        (new ScintillaView(text))->fullRepaint();
#endif
    else
        return 2;
    text = QString();
    malloc_trim(0);
    const double after = residentBytes();
    std::printf("%.0f %.0f\n", before, after);
    std::fflush(stdout);
    std::_Exit(0);
}

// The resident bytes of a child process before and after it built the widget.
std::pair<double, double> residentOf(const char *self, const QString &engine)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--memory-of=") + engine});
    if (!child.waitForFinished(300000))
        return {0, 0};
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 2)
        return {0, 0};
    return {values[0].toDouble(), values[1].toDouble()};
}

struct Memory {
    double wholeMB = 0;     // whole-process RSS with the program open
    double perLine = 0;     // the widget with the program, per line
    double textPerLine = 0; // the same less the widget with no text: what grows with the text
};

Memory memoryOf(const char *self, const QString &engine)
{
    const auto [before, after] = residentOf(self, engine);
    const auto [emptyBefore, emptyAfter] = residentOf(self, engine + QStringLiteral(":empty"));
    if (after <= 0 || emptyAfter <= 0)
        return {};
    return {after / 1048576.0, (after - before) / ProgramLines,
            (after - emptyAfter) / ProgramLines};
}

// ---- The summary --------------------------------------------------------------------------

double fig(const std::string &name)
{
    const auto it = figures().find(name);
    return it == figures().end() ? 0 : it->second;
}

void row(const char *work, double ours, double scintilla, double plainEdit, double goalRatio)
{
    const double best = scintilla > 0 ? scintilla : plainEdit;
    const double ratio = best > 0 ? ours / best : 0;
    std::printf("%-44s %10.2f %13.2f %14.2f %7.2fx  goal <= %.1fx: %s\n", work, ours * 1e3,
                scintilla * 1e3, plainEdit * 1e3, ratio, goalRatio,
                ratio > 0 && ratio <= goalRatio ? "met" : "MISSED");
}

void printSummary(const char *self)
{
    std::printf("\n100,000 lines, KOVRIN definition; CPU ms, fastest run.\n");
    std::printf("%-44s %10s %13s %14s %8s\n", "work", "Ostrel", "QsciScintilla", "QPlainTextEdit",
                "ratio");
    const double undo = fig("scintilla/undo") > 0 ? fig("scintilla/undo") : fig("plain/undo");
    row("Replace All, 6,717 matches", fig("ostrel/replace"), fig("scintilla/replace"),
        fig("plain/replace"), 2);
    row("its Undo", fig("ostrel/undo"), fig("scintilla/undo"), fig("plain/undo"), 2);
    std::printf("%-44s %10.2f %13.2f %14s %7.2fx  goal: as plain Undo (%.2f ms): %s\n",
                "Undo while the highlighter runs", fig("ostrel/undobusy") * 1e3, undo * 1e3, "-",
                undo > 0 ? fig("ostrel/undobusy") / undo : 0, fig("ostrel/undo") * 1e3,
                fig("ostrel/undobusy") <= 1.5 * fig("ostrel/undo") ? "met" : "MISSED");
    row("Select All + Delete", fig("ostrel/delete"), fig("scintilla/delete"), fig("plain/delete"),
        2);
    row("colour change, whole text restyled", fig("ostrel/colour"), fig("scintilla/colour"),
        fig("plain/colour"), 10);
    std::printf("  (Ostrel's first frame after the colour change: %.2f ms)\n",
                fig("ostrel/colourframe") * 1e3);
    row("setting the whole text (text model alone)", fig("ostrel/settext"),
        fig("scintilla/settext"), fig("plain/settext"), 2);

    std::printf("\nGrowth: Replace All by number of matches (time per match, microseconds)\n");
    double low = 1e9, high = 0;
    for (const int matches : GrowthMatches) {
        const std::string n = std::to_string(matches);
        const double ours = fig("ostrelgrowth/" + n + "/replace");
        const double peer = fig("scintillagrowth/" + n + "/replace");
        low = std::min(low, ours / matches);
        high = std::max(high, ours / matches);
        std::printf("  %6d matches: Ostrel %9.2f ms (%6.2f us/match, undo %9.2f ms), "
                    "QsciScintilla %8.2f ms (%6.2f us/match)\n",
                    matches, ours * 1e3, ours / matches * 1e6,
                    fig("ostrelgrowth/" + n + "/undo") * 1e3, peer * 1e3, peer / matches * 1e6);
    }
    std::printf("  highest / lowest time per match: %.2f (goal <= 1.5): %s\n", high / low,
                high / low <= 1.5 ? "met" : "MISSED");
    // Every run also pays once for what does not depend on the matches (the search through
    // the text, the line lengths, the frame): the cost of each further match is the slope.
    const auto slope = [](int from, int to, const char *engine) {
        const double a = fig(std::string(engine) + "growth/" + std::to_string(from) + "/replace");
        const double b = fig(std::string(engine) + "growth/" + std::to_string(to) + "/replace");
        return (b - a) / (to - from);
    };
    const double lowSlope = slope(GrowthMatches[0], GrowthMatches[1], "ostrel");
    const double highSlope = slope(GrowthMatches[1], GrowthMatches[2], "ostrel");
    std::printf("  each further match: Ostrel %.2f us (1,000 to 6,717), %.2f us (6,717 to "
                "99,999), ratio %.2f; QsciScintilla %.2f us, %.2f us\n",
                lowSlope * 1e6, highSlope * 1e6,
                std::max(lowSlope, highSlope) / std::min(lowSlope, highSlope),
                slope(GrowthMatches[0], GrowthMatches[1], "scintilla") * 1e6,
                slope(GrowthMatches[1], GrowthMatches[2], "scintilla") * 1e6);

    std::printf("\nMemory with the program open (whole process RSS / the widget per line / "
                "per line less the widget with no text)\n");
    const auto print = [](const char *name, const Memory &m) {
        std::printf("  %-14s %7.1f MB  %7.0f B/line  %7.0f B/line\n", name, m.wholeMB, m.perLine,
                    m.textPerLine);
    };
    const Memory ours = memoryOf(self, QStringLiteral("ostrel"));
    print("Ostrel", ours);
#ifdef OSTREL_BENCH_SCINTILLA
    const Memory sci = memoryOf(self, QStringLiteral("scintilla"));
    print("QsciScintilla", sci);
    std::printf("  ratio to QsciScintilla per line: %.1fx (less the empty widget: %.1fx)\n",
                sci.perLine > 0 ? ours.perLine / sci.perLine : 0,
                sci.textPerLine > 0 ? ours.textPerLine / sci.textPerLine : 0);
#endif
    print("QPlainTextEdit", memoryOf(self, QStringLiteral("plain")));
    std::printf("  goal <= 500 B/line: widget per line %s, less the empty widget %s\n",
                ours.perLine > 0 && ours.perLine <= 500 ? "met" : "MISSED",
                ours.textPerLine > 0 && ours.textPerLine <= 500 ? "met" : "MISSED");
}

} // namespace

namespace
{

// Every widget's runs, in one order: Ostrel's, then the peers'. The growth check compares
// Ostrel with the best peer only.
template <class Engine, class Model> void registerWork(const char *name, bool growthCheck)
{
    const std::string n = name;
    const auto ms = [](benchmark::internal::Benchmark *b, int iterations) {
        b->Iterations(iterations)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    ms(benchmark::RegisterBenchmark(("ReplaceAllAndUndo/" + n).c_str(), ReplaceAllAndUndo<Engine>,
                                    name),
       3);
    ms(benchmark::RegisterBenchmark(("SelectAllDelete/" + n).c_str(), SelectAllDelete<Engine>,
                                    name),
       3);
    ms(benchmark::RegisterBenchmark(("ColourChange/" + n).c_str(), ColourChange<Engine>, name), 3);
    ms(benchmark::RegisterBenchmark(("SetText/" + n).c_str(), SetText<Model>, name), 5);
    if (!growthCheck)
        return;
    auto *growth = benchmark::RegisterBenchmark(("ReplaceAllGrowth/" + n).c_str(),
                                                ReplaceAllGrowth<Engine>, name);
    for (const int matches : GrowthMatches)
        growth->Arg(matches);
    ms(growth, 3);
}

void registerAll()
{
    registerWork<Ostrel, textengines::Model>("ostrel", true);
    benchmark::RegisterBenchmark("UndoWhileHighlighting/ostrel", UndoWhileHighlighting)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    registerWork<Plain, textengines::QtDocument>("plain", false);
#ifdef OSTREL_BENCH_SCINTILLA
    registerWork<Scintilla, textengines::Scintilla>("scintilla", true);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString memoryOf = QStringLiteral("--memory-of=");
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]).startsWith(memoryOf))
            return measureMemory(QString::fromLocal8Bit(argv[i]).mid(memoryOf.size()));
    App app;
    platform::Beep::set(std::make_unique<SilentBeep>());
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary(argv[0]);
    for (auto &step : teardown())
        step();
    platform::Beep::set(nullptr);
    return 0;
}
