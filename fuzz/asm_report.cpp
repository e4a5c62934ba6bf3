// Fuzz target of the compiler's symbol report reader. The input's first byte chooses the mode
// (bits 0-1: Program, Check Syntax, explorer refresh), the grouped-variables switch (bit 2) and
// the debug and terminal auto-open settings (bits 3, 4); the rest is the .asm file's bytes.
// Any input must read without a crash or a hang into a tree whose every path starts with one
// of the three folders.

#include "app/App.h"
#include "programming/KovrinEditorHost.h"
#include "programming/KovrinExplorer.h"
#include "programming/KovrinGlobals.h"
#include "programming/SymbolReport.h"
#include "programming/ReportText.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

// Keeps the paths it was given; the tree's shape is the reader's business, not this check's.
class PathExplorer : public KovrinExplorer
{
public:
    void clear(bool) override { paths.clear(); }
    void setHeadingIndex(int) override {}
    void addNode(const QString &path, const QVariant &) override
    {
        if (!path.startsWith(QLatin1String("Labels/")) &&
            !path.startsWith(QLatin1String("Constants/")) &&
            !path.startsWith(QLatin1String("Variables/")))
            std::abort();
        paths.insert(path);
    }
    bool relabelVariable(const QString &label, const QString &, const QVariant &) override
    {
        return paths.contains(QLatin1String("Variables/") + label);
    }
    void display() override {}
    void expandAll() override {}
    void FlushedCodeExplorer() override {}

    QSet<QString> paths;
};

class Window : public QObject, public KovrinEditorHost
{
public:
    QObject *hostObject() override { return this; }
    QString Text() const override { return {}; }
    void SelectErrorLine(int) override {}
    bool GroupExplorerVariables() const override { return group; }
    KovrinExplorer *CodeExplorer() override { return &explorer; }
    void RefreshLabelStrip() override {}
    LabelDictPtr labelDict() const override { return labels; }
    void setLabelDict(LabelDictPtr dict) override { labels = std::move(dict); }
    VarNameListPtr varNameList() const override { return names; }
    void setVarNameList(VarNameListPtr list) override { names = std::move(list); }
    QString callbackProgram() const override { return {}; }
    void setCallbackProgram(const QString &) override {}

    bool group = false;
    PathExplorer explorer;
    LabelDictPtr labels;
    VarNameListPtr names;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_asm_report";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static App app;
    if (size == 0)
        return 0;

    const int mode = 1 + data[0] % 3;
    app.flgDebugAutoOpen = data[0] & 8;
    app.flgTerminalAutoOpen = data[0] & 16;
    app.useKovrinType = QStringLiteral("08G2");
    Window window;
    window.group = data[0] & 4;
    const QStringList lines = Kovrin::SplitReportLines(
        QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)));
    Kovrin::LoadCodeExplorerLines(&window, &lines, mode, QStringLiteral("Default"));

    const QString run = Kovrin::globals().compilerKovrinRun;
    if (run != u"None" && (mode != 1 || (run != u"Debug" && run != u"Terminal")))
        std::abort();
    if (!window.labels || window.labels != Kovrin::globals().labelDict || !window.names)
        std::abort();
    return 0;
}
