// The serial terminal under a flooding chip: the simulated chip writes to the pseudo-terminal
// as fast as it is read, first 60-character lines ended by CR LF, then the same characters
// with no line break at all. Measured per flood: the characters shown per second, how late a
// 10 ms probe timer fires at worst, the longest the received pane gets, the growth of the
// resident memory, and how long a key typed into the send box (by xdotool, when installed)
// takes to show there.
//
// Needs a display: run it under `xvfb-run -a`. `--flood-seconds=N` shortens each flood
// (default 30).

#include "app/App.h"
#include "serial/KOVRINTerminal.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

// Sets both how long the chip is told to flood and, with 10 s added, when Flood() stops waiting
// for it.
int floodSeconds = 30;

double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The kernel gives this figure in kB: "VmRSS:  20480 kB" is cut to "20480" and returned as
        // 20.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

struct Figures {
    qint64 shownCharacters = 0;
    double seconds = 0;
    double worstProbeLateMs = 0;
    int longestPane = 0;
    double rssGrowthMb = 0;
    // Stays at -1 when no typed key was seen in the send box, which tells "not measured" from a
    // fast answer.
    double worstKeyMs = -1;
    int keysTyped = 0;
    int keysShown = 0;
};

Figures Flood(const char *shape)
{
    Figures figures;
    QProcess chip;
    chip.start(QStringLiteral(OSTREL_CHIPSIM),
               {QStringLiteral("flood"), QString::number(floodSeconds), QLatin1String(shape),
                QStringLiteral("@")});
    // A chip that does not start, or says nothing within 5 s, gives the default figures;
    // QProcess's destructor kills it if it is still running.
    if (!chip.waitForStarted() || !chip.waitForReadyRead(5000))
        return figures;
    const QString device = QString::fromLocal8Bit(chip.readLine()).trimmed();

    App app;
    app.useMacPortNamePrefix = QStringLiteral("/dev/pts/");
    // The port is handed over in two parts: "/dev/pts/7" becomes the prefix "/dev/pts/" and the
    // name "7".
    app.usePortName = device.mid(app.useMacPortNamePrefix.size());
    app.numTerminalBaudRate = 38400;
    app.flgTerminalAdd5msDelay = false;
    app.flgTerminalAddCrOnSend = false;

    KOVRINTerminal terminal;
    terminal.Event_Open();
    terminal.show();
    terminal.activateWindow();
    terminal.txtToSend->setFocus();
    {
        // Runs the event loop for 300 ms so the window can appear and take the focus before memory
        // is first read and keys are sent.
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
    }
    const double rssBefore = ResidentMegabytes();

    // Only added characters are summed, so text removed from the pane does not lower the total.
    // The pane's length is sampled at each change, which catches a peak between trims.
    QObject::connect(terminal.txtDisplay->document(), &QTextDocument::contentsChange, &terminal,
                     [&](int, int, int added) {
                         figures.shownCharacters += added;
                         figures.longestPane =
                             std::max(figures.longestPane, terminal.DisplayLength());
                     });

    QElapsedTimer clock;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    qint64 lastProbeNs = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // Lateness is the gap between two firings less the 10 ms period: firings at 10 ms and 45
        // ms give 25 ms. The first firing has no predecessor and only sets the mark.
        if (lastProbeNs > 0)
            figures.worstProbeLateMs =
                std::max(figures.worstProbeLateMs, (now - lastProbeNs) / 1e6 - 10.0);
        lastProbeNs = now;
    });

    // A key every 500 ms, typed into the focused send box through the X server.
    const bool canType = !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    std::vector<qint64> keyStarts;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        // Taken before xdotool is launched, so the key's time includes starting that process.
        keyStarts.push_back(clock.nsecsElapsed());
        ++figures.keysTyped;
        QProcess::startDetached(QStringLiteral("xdotool"),
                                {QStringLiteral("type"), QStringLiteral("k")});
    });
    QObject::connect(terminal.txtToSend, &QPlainTextEdit::textChanged, &terminal, [&] {
        const int shown = int(terminal.txtToSend->toPlainText().size());
        // The nth character in the box is matched with the nth start time. One change may show
        // several keys: going from 1 to 3 characters times keys 2 and 3 at the same moment.
        while (figures.keysShown < shown && figures.keysShown < int(keyStarts.size())) {
            const double ms = (clock.nsecsElapsed() - keyStarts[size_t(figures.keysShown)]) / 1e6;
            figures.worstKeyMs = std::max(figures.worstKeyMs, ms);
            ++figures.keysShown;
        }
    });

    QEventLoop loop;
    QObject::connect(&chip, &QProcess::finished, &loop, &QEventLoop::quit);
    // Ends the wait if the chip never finishes: 40 s with the default flood.
    QTimer::singleShot((floodSeconds + 10) * 1000, &loop, &QEventLoop::quit);
    // The clock must run before the timers start, since their handlers read it.
    clock.start();
    probe.start(10);
    if (canType)
        typist.start(500);
    chip.write("\n");
    loop.exec();
    figures.seconds = clock.nsecsElapsed() / 1e9;
    probe.stop();
    typist.stop();
    // Read while the terminal is still open, so the text held by the pane counts as growth.
    figures.rssGrowthMb = ResidentMegabytes() - rssBefore;
    terminal.close();
    return figures;
}

void Report(benchmark::State &state, const Figures &f)
{
    state.counters["shown_MB_per_s"] = f.shownCharacters / f.seconds / 1e6;
    // At ten bits per character, 38400 baud carries 3,840 characters a second, so 384,000 shown
    // per second reports as 100.
    state.counters["shown_x_38400_baud"] = (f.shownCharacters / f.seconds) / (38400 / 10.0);
    state.counters["probe_worst_late_ms"] = f.worstProbeLateMs;
    state.counters["pane_longest_chars"] = f.longestPane;
    state.counters["rss_growth_MB"] = f.rssGrowthMb;
    state.counters["keys_typed"] = f.keysTyped;
    state.counters["keys_shown"] = f.keysShown;
    state.counters["key_worst_ms"] = f.worstKeyMs;
}

void BM_TerminalFloodLines(benchmark::State &state)
{
    for (auto _ : state)
        Report(state, Flood("lines"));
}

void BM_TerminalFloodNoLineBreaks(benchmark::State &state)
{
    for (auto _ : state)
        Report(state, Flood("raw"));
}

// One iteration is a whole flood, and Report() overwrites the counters, so further ones would
// leave only the last flood's figures. Real time is used because much of a flood may be spent
// waiting, which CPU time leaves out.
BENCHMARK(BM_TerminalFloodLines)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_TerminalFloodNoLineBreaks)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        // The option is taken out here so that neither Qt nor the benchmark library sees it. Text
        // that is not a number reads as 0 and is raised to 1.
        if (std::strncmp(argv[i], "--flood-seconds=", 16) == 0)
            floodSeconds = std::max(1, std::atoi(argv[i] + 16));
        else
            rest.push_back(argv[i]);
    }
    // QApplication keeps a reference to this count and uses the array, so both must outlive it.
    int restCount = int(rest.size());
    // Tested before QApplication is built, because Qt aborts the process when it cannot reach a
    // display.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_terminal_flood needs a display: run it under xvfb-run -a\n");
        return 1;
    }
    QApplication qapp(restCount, rest.data());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
