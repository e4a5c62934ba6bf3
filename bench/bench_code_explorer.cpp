// The code explorer's refill after a compile, against Qt's own tree on the same work, in one
// process: N labels, N constants and N variables (the grouped presets of a 28-word chip
// first, each variable looked up by its storage name) from the clear to the first painted
// frame. The Qt peer builds a QStandardItemModel from the same paths, shows it in a QTreeView
// with the top-level folders open and paints it. At the end the run prints the ratio to the
// peer and the growth from N = 2,000 to N = 8,000, from the least CPU time of five repetitions.

#include "navigation/TreeView.h"

#include <QApplication>
#include <QHash>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{

// The path literals below spell the slash out themselves, so this value has to change together
// with them; with a different separator the peer would find no parent in a path and put every item
// at the top level.
const QString kSep = QStringLiteral("/");
constexpr int kWords = 28;

// Cycles through the 56 byte names that the presets create, b0 to b55: variable 55 gives b55 and
// variable 56 gives b0 again, so from there on several variables share one storage name.
QString storageOf(int i)
{
    return QStringLiteral("b%1").arg(i % (2 * kWords));
}

// The compile road's calls on the explorer.
void refillExplorer(TreeView &view, int n)
{
    view.clear(false);
    view.setHeadingIndex(-1);
    for (int i = 0; i < kWords; ++i) {
        const QString w = QStringLiteral("Variables/w%1").arg(i);
        view.addNode(w, kSep)->setTag(0);
        // Word i holds bytes 2i and 2i+1, so word 3 gets b6 and b7. Only words 0 and 1 get bit
        // nodes, eight per byte: for i = 1 and half = 1, j runs from 24 to 31.
        for (int half = 0; half < 2; ++half) {
            const QString b = w + QStringLiteral("/b%1").arg(2 * i + half);
            view.addNode(b, kSep)->setTag(0);
            if (i <= 1)
                for (int j = 16 * i + 8 * half; j < 16 * i + 8 * half + 8; ++j)
                    view.addNode(b + QStringLiteral("/bit%1").arg(j), kSep)->setTag(0);
        }
    }
    // Labels carry a nonzero tag, their index plus one, while the other nodes tagged here get 0.
    for (int i = 0; i < n; ++i)
        view.addNode(QStringLiteral("Labels/label%1").arg(i), kSep)->setTag(i + 1);
    for (int i = 0; i < n; ++i)
        view.addNode(QStringLiteral("Constants/CONST%1 = %1").arg(i), kSep)->setTag(0);
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("var%1").arg(i);
        const QString storage = storageOf(i);
        TreeNode *found = view.FindNamedNode(view.findNode(QStringLiteral("Variables"), kSep),
                                             storage);
        // A preset that is found is relabelled in place and keeps its position in the tree;
        // otherwise the variable becomes a new node directly under Variables.
        if (found) {
            found->setLabel(name + QStringLiteral(" (") + storage + u')');
            found->setTag(0);
        } else {
            view.addNode(QStringLiteral("Variables/") + name + QStringLiteral(" (") + storage +
                             u')',
                         kSep)
                ->setTag(0);
        }
    }
    view.display();
    view.setHeadingIndex(-1);
    view.expandAll();
}

void refillPeer(QStandardItemModel &model, QTreeView &view, int n)
{
    // Clearing deletes the items of the previous pass, which is why the path map is local and
    // starts empty on each refill.
    model.clear();
    QHash<QString, QStandardItem *> byPath;
    // Returns the item already made for a path, or creates it under its parent. The parent must be
    // in the map by then, since the lookup result is dereferenced unchecked; addPath sees to that.
    auto add = [&](const QString &path) {
        QStandardItem *item = byPath.value(path);
        if (item)
            return item;
        const qsizetype cut = path.lastIndexOf(kSep);
        item = new QStandardItem(path.mid(cut + 1));
        if (cut < 0)
            model.appendRow(item);
        else
            byPath.value(path.left(cut))->appendRow(item);
        byPath.insert(path, item);
        return item;
    };
    auto addPath = [&](const QString &path) {
        qsizetype at = 0;
        // Adds the ancestors from the top down: "Variables/w0/b1" first yields "Variables", then
        // "Variables/w0", and the whole path is added after the loop.
        while ((at = path.indexOf(kSep, at + 1)) > 0)
            add(path.left(at));
        return add(path);
    };
    for (int i = 0; i < kWords; ++i) {
        const QString w = QStringLiteral("Variables/w%1").arg(i);
        addPath(w);
        for (int half = 0; half < 2; ++half) {
            const QString b = w + QStringLiteral("/b%1").arg(2 * i + half);
            addPath(b);
            if (i <= 1)
                for (int j = 16 * i + 8 * half; j < 16 * i + 8 * half + 8; ++j)
                    addPath(b + QStringLiteral("/bit%1").arg(j));
        }
    }
    // Indexes the preset items by their text. It is filled before labels and constants are added,
    // so it holds only the 117 preset nodes: 1 folder, 28 words, 56 bytes and 32 bits.
    QHash<QString, QStandardItem *> presets;
    for (auto it = byPath.cbegin(); it != byPath.cend(); ++it)
        presets.insert(it.value()->text(), it.value());
    for (int i = 0; i < n; ++i)
        addPath(QStringLiteral("Labels/label%1").arg(i));
    for (int i = 0; i < n; ++i)
        addPath(QStringLiteral("Constants/CONST%1 = %1").arg(i));
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("var%1").arg(i);
        const QString storage = storageOf(i);
        // Taking the entry out lets each preset be renamed once. Variable 0 turns b0 into "var0
        // (b0)"; variable 56 also maps to b0, finds no entry and is added as a new row.
        if (QStandardItem *preset = presets.take(storage))
            preset->setText(name + QStringLiteral(" (") + storage + u')');
        else
            addPath(QStringLiteral("Variables/") + name + QStringLiteral(" (") + storage + u')');
    }
    // The cleared model has lost its expanded state, so the top-level rows are opened again on
    // every pass; the words below them stay closed.
    for (int row = 0; row < model.rowCount(); ++row)
        view.expand(model.index(row, 0));
}

void Explorer(benchmark::State &state)
{
    TreeView view;
    view.setObjectName(QStringLiteral("CodeExplorer"));
    view.resize(136, 353);
    view.show();
    view.Event_Open();
    for (auto _ : state) {
        refillExplorer(view, int(state.range(0)));
        // Grabbing renders the widget into a pixmap, which brings the painting into the timed
        // iteration without waiting for the event loop.
        benchmark::DoNotOptimize(view.grab());
    }
    state.counters["rows"] = view.ListCount();
}

void QtTree(benchmark::State &state)
{
    QStandardItemModel model;
    QTreeView view;
    // The view is attached before the fill, so the peer's time includes the view's handling of the
    // model's change signals.
    view.setModel(&model);
    // With uniform heights QTreeView need not measure each row separately.
    view.setUniformRowHeights(true);
    view.resize(136, 353);
    view.show();
    for (auto _ : state) {
        refillPeer(model, view, int(state.range(0)));
        benchmark::DoNotOptimize(view.grab());
    }
}

BENCHMARK(Explorer)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(QtTree)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The fastest repetition in CPU time: the machine may be busy with other work.
        for (const Run &run : runs) {
            // Repetitions also produce aggregate runs such as mean and standard deviation; these
            // are skipped so that only measured times compete for the minimum.
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            // Built from function name and argument alone, giving "Explorer/2000". The full run
            // name would also carry the minimum time and repetition settings, and the lookups in
            // main would miss it.
            const std::string name = run.run_name.function_name + '/' + run.run_name.args;
            const double t = run.GetAdjustedCPUTime();
            // The count test comes first because indexing a missing key would insert 0, which no
            // measured time could beat.
            if (!ms.count(name) || t < ms[name])
                ms[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ms;
};

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so the default must be set
    // before that; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto &ms = reporter.ms;
    // A benchmark left out by a command-line filter reads as 0 here, and the check below then
    // skips the summary instead of dividing by zero.
    const double e2 = ms["Explorer/2000"], e8 = ms["Explorer/8000"];
    const double q2 = ms["QtTree/2000"], q8 = ms["QtTree/8000"];
    if (e2 > 0 && q2 > 0 && e8 > 0 && q8 > 0) {
        std::printf("\nrefill, 2,000 of each: %.2f ms, Qt tree %.2f ms: %.2fx the peer (goal <= 2)\n",
                    e2, q2, e2 / q2);
        std::printf("refill, 8,000 of each: %.2f ms, Qt tree %.2f ms: %.2fx the peer\n", e8, q8,
                    e8 / q8);
        // Purely linear growth would print 4.00x, so the goal of 5 allows a quarter more than
        // that.
        std::printf("4x the symbols: %.2fx the time (goal <= 5)\n", e8 / e2);
    }
    benchmark::Shutdown();
    return 0;
}
