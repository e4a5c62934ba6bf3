// One very long line through the edit control and its two peers (QPlainTextEdit with a
// QSyntaxHighlighter of comparable rules, QsciScintilla with a lexer of the same rules), in one
// run on the offscreen platform:
//   (a) a line of 64 KiB, 256 KiB and 1 MiB of the sample line `PRINT "HELLO" : X = X + 1 : `
//       given to the control with the KOVRIN definition: the time until its highlighter is
//       idle, whether that grows linearly (1 MiB within 6x the 256 KiB time), and the longest
//       stall of the event loop meanwhile (the longest gap between turns of a 1 ms timer);
//   (b) a 50 MiB one-line text of the same sample: the time to set it and paint the screen,
//       the process's peak memory, and the longest stall in the seconds after.
// Each case runs in a child process of this program (its own memory peak, and limits of time
// and memory: a case that has not finished within them is stopped and reported as such).

#include "BenchViews.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace
{

using namespace benchviews;

const QString Sample = QStringLiteral("PRINT \"HELLO\" : X = X + 1 : ");

QString sampleLine(qsizetype characters)
{
    QString line;
    line.reserve(characters);
    while (line.size() + Sample.size() <= characters)
        line += Sample;
    line += Sample.left(characters - line.size());
    return line;
}

// Kilobytes of a /proc status field (VmHWM: the peak resident set, VmRSS: now).
long statusKb(const QString &path, const char *field)
{
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &row : status.readAll().split('\n'))
        if (row.startsWith(field))
            return row.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ').front().toLong();
    return -1;
}

long selfKb(const char *field)
{
    return statusKb(QStringLiteral("/proc/self/status"), field);
}

// The longest wait between turns of the event loop, from a 1 ms timer's ticks and from the
// moment the watch starts (a call that blocks before the first tick counts).
struct StallWatch {
    StallWatch()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
    }
    void start()
    {
        clock.start();
        last = 0;
        longest = 0;
        timer.start();
    }
    double longestMs()
    {
        const qint64 now = clock.nsecsElapsed();
        return double(std::max(longest, now - last)) / 1e6;
    }
    QElapsedTimer clock;
    QTimer timer;
    qint64 last = 0;
    qint64 longest = 0;
};

// Runs the event loop until done() or the time is up, turn by turn.
bool runUntil(const std::function<bool()> &done, int maxMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > maxMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// ---- the engines, each set up before its text is given --------------------------------------

struct Ostrel {
    Ostrel()
    {
        window.resize(Width, Height);
        field = new CodeEditField(&window);
        field->setGeometry(0, 0, Width, Height);
        QObject::connect(field->events(), &CodeEditFieldEvents::HighlightingComplete, &window,
                         [this] { idle = true; });
        field->open();
        field->setTextFont(FontName);
        field->setTextSize(FontPixels);
        field->setDisplayLineNumbers(true);
        auto definition = std::make_shared<HighlightDefinition>();
        definition->LoadFromXml(
            QFileInfo(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml")));
        field->setSyntaxDefinition(definition);
        window.show();
        runUntil([this] { return idle; }, 5000);
        idle = false;
    }
    void set(const QString &text)
    {
        field->setText(text);
        field->Redraw(false);
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        window.repaint();
    }
    bool highlighted() const { return idle; }
    QWidget window;
    CodeEditField *field = nullptr;
    bool idle = false;
};

// A peer's view, made empty with its highlighter in place; its text then set as a user's file
// would be.
void setTextOf(QPlainTextEdit &edit, const QString &text)
{
    edit.setPlainText(text);
}
#ifdef OSTREL_BENCH_SCINTILLA
void setTextOf(QsciScintilla &edit, const QString &text)
{
    edit.setText(text);
}
#endif

template <class View> struct Peer {
    Peer() : view(QString()) {}
    // QSyntaxHighlighter colours a changed block inside the change; the Scintilla lexer styles
    // what the paint needs.
    void set(const QString &text)
    {
        setTextOf(view.edit, text);
        view.edit.viewport()->repaint();
    }
    bool highlighted() const { return true; }
    View view;
};
using Plain = Peer<PlainView>;
#ifdef OSTREL_BENCH_SCINTILLA
using Scintilla = Peer<ScintillaView>;
#endif

// ---- the cases, each in a child ---------------------------------------------------------------

// Prints "highlight <seconds> <longest stall ms>" once idle.
template <class Engine> int highlightCase(qsizetype characters)
{
    Engine engine;
    const QString line = sampleLine(characters);
    StallWatch watch;
    QElapsedTimer t;
    watch.start();
    t.start();
    engine.set(line);
    runUntil([&engine] { return engine.highlighted(); }, 24 * 3600 * 1000);
    // The first turn after idle: nothing the set started is still running.
    QCoreApplication::processEvents();
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    std::printf("highlight %.4f %.1f\n", seconds, watch.longestMs());
    std::fflush(stdout);
    return 0;
}

// Prints "load <seconds> <peak MB> <growth MB>", then "after <longest stall ms>" for the
// seconds that follow.
// Letters and digits without a blank, as in an encoded blob: no word repeats.
QString blobLine(qsizetype characters)
{
    QString line(characters, Qt::Uninitialized);
    quint32 state = 12345;
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (qsizetype i = 0; i < characters; ++i) {
        state = state * 1664525u + 1013904223u;
        line[i] = QLatin1Char(digits[(state >> 24) & 63]);
    }
    return line;
}

template <class Engine> int loadCase(qsizetype characters, bool blob)
{
    Engine engine;
    const QString text = blob ? blobLine(characters) : sampleLine(characters);
    const long before = selfKb("VmRSS:");
    StallWatch watch;
    QElapsedTimer t;
    watch.start();
    t.start();
    engine.set(text);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    const long peak = selfKb("VmHWM:");
    std::printf("load %.3f %.1f %.1f\n", seconds, double(peak) / 1024,
                double(peak - before) / 1024);
    std::fflush(stdout);
    watch.start();
    runEvents(3000);
    std::printf("after %.1f %.1f\n", watch.longestMs(), double(selfKb("VmHWM:")) / 1024);
    std::fflush(stdout);
    return 0;
}

int runCase(const QString &name, qsizetype characters)
{
    const bool blob = name.endsWith(QLatin1String("-blob"));
    const bool load = name.endsWith(QLatin1String("-load")) || blob;
    if (name.startsWith(QLatin1String("ostrel")))
        return load ? loadCase<Ostrel>(characters, blob) : highlightCase<Ostrel>(characters);
    if (name.startsWith(QLatin1String("plain")))
        return load ? loadCase<Plain>(characters, blob) : highlightCase<Plain>(characters);
#ifdef OSTREL_BENCH_SCINTILLA
    if (name.startsWith(QLatin1String("scintilla")))
        return load ? loadCase<Scintilla>(characters, blob) : highlightCase<Scintilla>(characters);
#endif
    return 2;
}

// ---- the parent -------------------------------------------------------------------------------

struct Outcome {
    std::map<std::string, std::vector<double>> rows; // first word of a line, its numbers
    bool finished = false;
    double peakMb = 0; // of a child stopped at its limit
    bool overMemory = false;
};

constexpr double MemoryLimitMb = 4096;

Outcome runChild(const QString &name, qsizetype characters, int limitMs)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--case"), name, QString::number(characters)});
    Outcome outcome;
    if (!child.waitForStarted())
        return outcome;
    QElapsedTimer t;
    t.start();
    while (!child.waitForFinished(100)) {
        const long hwm = statusKb(QStringLiteral("/proc/%1/status").arg(child.processId()),
                                  "VmHWM:");
        outcome.peakMb = std::max(outcome.peakMb, double(hwm) / 1024);
        // A peer that lays the text out whole is stopped before it takes the machine's memory.
        outcome.overMemory = outcome.peakMb > MemoryLimitMb;
        if (t.elapsed() > limitMs || outcome.overMemory) {
            child.kill();
            child.waitForFinished();
            break;
        }
    }
    outcome.finished = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // The child's warnings, but for the platform's note on its runtime folder.
    for (const QByteArray &row : child.readAllStandardError().split('\n'))
        if (!row.isEmpty() && !row.contains("XDG_RUNTIME_DIR"))
            std::fprintf(stderr, "%s\n", row.constData());
    for (const QByteArray &row : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = row.trimmed().split(' ');
        if (words.size() < 2)
            continue;
        std::vector<double> numbers;
        for (qsizetype i = 1; i < words.size(); ++i)
            numbers.push_back(words.at(i).toDouble());
        outcome.rows[words.front().toStdString()] = numbers;
    }
    return outcome;
}

int limitMs()
{
    const int seconds = qEnvironmentVariableIntValue("OSTREL_LONG_LINES_LIMIT");
    return (seconds > 0 ? seconds : 30) * 1000;
}

QStringList engines()
{
    QStringList names{QStringLiteral("ostrel"), QStringLiteral("plain")};
#ifdef OSTREL_BENCH_SCINTILLA
    names << QStringLiteral("scintilla");
#endif
    return names;
}

const char *title(const QString &engine)
{
    return engine == QLatin1String("ostrel")  ? "Ostrel        "
           : engine == QLatin1String("plain") ? "QPlainTextEdit"
                                              : "QsciScintilla ";
}

void highlightFigures()
{
    std::printf("\n(a) One line of the sample, highlighted until idle (KOVRIN definition).\n"
                "Time in seconds; longest event-loop stall in ms (goal: at most 100).\n");
    const int limit = limitMs();
    for (const QString &engine : engines()) {
        std::map<qsizetype, double> seconds;
        std::printf("%s", title(engine));
        for (const qsizetype kib : {64, 256, 1024}) {
            const Outcome o = runChild(engine + QStringLiteral("-highlight"), kib * 1024, limit);
            const auto it = o.rows.find("highlight");
            if (it != o.rows.end() && it->second.size() >= 2) {
                seconds[kib] = it->second[0];
                std::printf("  %4lld KiB: %8.3f s, stall %8.1f ms", (long long)kib,
                            it->second[0], it->second[1]);
            } else {
                std::printf("  %4lld KiB: not idle within %d s and %.0f MB (the stall as long)",
                            (long long)kib, limit / 1000, MemoryLimitMb);
            }
            std::fflush(stdout);
        }
        if (seconds.count(256) && seconds.count(1024) && seconds[256] > 0)
            std::printf("\n               1 MiB / 256 KiB: %.2f (goal: at most 6)\n",
                        seconds[1024] / seconds[256]);
        else
            std::printf("\n               1 MiB / 256 KiB: not measured (a case did not finish)\n");
    }
}

void loadFigures()
{
    const qsizetype characters = qsizetype(50) * 1024 * 1024;
    std::printf("\n(b) A 50 MiB one-line text of the sample: set it and paint the screen.\n"
                "Goals: at most 3 s, peak memory at most 800 MB (the process's peak, the text "
                "the benchmark holds included).\n");
    const int limit = limitMs();
    QStringList cases;
    for (const QString &engine : engines())
        cases << engine + QStringLiteral("-load");
    // The same size of letters and digits without a blank (an encoded blob): nothing repeats.
    cases << QStringLiteral("ostrel-blob");
    for (const QString &name : cases) {
        const QString engine = name.section(QLatin1Char('-'), 0, 0);
        const Outcome o = runChild(name, characters, limit);
        std::printf("%s%s", title(engine), name.endsWith(QLatin1String("-blob")) ? " (blob)" : "");
        const auto load = o.rows.find("load");
        if (load != o.rows.end() && load->second.size() >= 3)
            std::printf("  set and paint %7.3f s, peak %7.1f MB (%.1f MB more than before the "
                        "set)",
                        load->second[0], load->second[1], load->second[2]);
        else if (o.overMemory)
            std::printf("  set and paint: stopped past %.0f MB, not done", MemoryLimitMb);
        else
            std::printf("  set and paint: not done after %d s, peak %.1f MB by then",
                        limit / 1000, o.peakMb);
        const auto after = o.rows.find("after");
        if (after != o.rows.end() && after->second.size() >= 2)
            std::printf("; the 3 s after: longest stall %.1f ms, peak %.1f MB", after->second[0],
                        after->second[1]);
        else if (load != o.rows.end() && o.overMemory)
            std::printf("; the 3 s after: stopped past %.0f MB", MemoryLimitMb);
        else if (load != o.rows.end())
            std::printf("; the 3 s after: stopped at the limit (stall past %d s), peak %.1f MB",
                        limit / 1000, o.peakMb);
        std::printf("\n");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--case"));
    if (at >= 0 && at + 2 < arguments.size())
        return runCase(arguments.at(at + 1), arguments.at(at + 2).toLongLong());
    std::printf("Long lines: each case in a child process, stopped after %d s "
                "(OSTREL_LONG_LINES_LIMIT sets the seconds).\n",
                limitMs() / 1000);
    highlightFigures();
    loadFigures();
    return 0;
}
