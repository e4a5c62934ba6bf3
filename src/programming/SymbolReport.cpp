/*
 * Turns the compiler's symbol report into the explorer tree, the label list, the variable names
 * and the firmware and bug lists. The loader first resets these, then sends each line starting
 * with "#" to the directive reader and the others to the command reader, which picks the window to
 * open after a download. Results gather in globals(), and the finished label list is handed to the
 * editor window at the end. Without a window the global lists are still filled.
 */
#include "programming/SymbolReport.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "programming/KovrinDriver.h"
#include "programming/KovrinEditorHost.h"
#include "programming/KovrinExplorer.h"
#include "programming/KovrinGlobals.h"
#include "programming/ReportText.h"

#include <algorithm>
#include <limits>

namespace Kovrin
{

namespace
{

const QChar tab = u'\t';

// Report lines lose their blanks at both ends; tabs stay, so an empty first or last field
// keeps its place.
QString trimBlanks(const QString &line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && line.at(start) == u' ')
        ++start;
    while (end > start && line.at(end - 1) == u' ')
        --end;
    return line.mid(start, end - start);
}

// Reads digits up to the first other character: "12x" gives 12, and a text without leading digits
// gives 0. The cap is one below the largest int, so a caller can add 1 without overflow.
int leadingNumber(const QString &text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), std::numeric_limits<int>::max() - 1);
    }
    return int(value);
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    // A character that is no hex digit counts as 0 instead of rejecting the entry.
    return 0;
}

// The three fields a symbol line needs; fewer means the line is skipped.
bool symbolFields(const QString &line, QString &name, QString &value)
{
    // Empty fields count: a line that ends in its second tab has three fields, the last one empty.
    const QStringList fields = line.split(tab);
    if (fields.size() < 3)
        return false;
    name = fields.at(1);
    value = fields.at(2);
    return true;
}

std::optional<FirmwareEntry> firmwareEntry(const QString &text)
{
    if (text.size() < 2)
        return std::nullopt;
    // The first two characters are the version in hex, the third is skipped as a separator. "B1
    // slow" gives 11 * 16 + 1 = 177 and the reason "slow"; a bare "B1" gives an empty reason.
    return FirmwareEntry{hexDigit(text.at(0)) * 16 + hexDigit(text.at(1)), text.mid(3).trimmed()};
}

} // namespace

void LoadCodeExplorer(KovrinEditorHost *editor, const QFileInfo &reportFile, int mode,
                      QString run)
{
    const std::optional<QStringList> lines = ReadReportLines(reportFile);
    // An unreadable report goes on as null, so the old contents are still cleared before the
    // problem is reported.
    LoadCodeExplorerLines(editor, lines ? &*lines : nullptr, mode, run);
}

void LoadCodeExplorerLines(KovrinEditorHost *editorHost, const QStringList *lines, int mode,
                           QString run)
{
    const EditorRef ref(editorHost);
    KovrinEditorHost *editor = ref.get();
    Globals &g = globals();
    g.compilerKovrinRun = QStringLiteral("None");
    KovrinExplorer *explorer = editor ? editor->CodeExplorer() : nullptr;
    if (explorer) {
        explorer->clear(false);
        explorer->setHeadingIndex(-1);
    }
    // The preset nodes must exist before the lines are read, because a variable's line looks for
    // its node to relabel it.
    if (editor && editor->GroupExplorerVariables())
        LoadCodeExplorerPresetGroupedVariables(editor);
    // A new map is made rather than the old one emptied, since the window may still share the one
    // from the previous run.
    g.labelDict = std::make_shared<LabelDict::element_type>();
    // Variable lines insert into this list, so it has to be in place before the first of them.
    if (editor)
        editor->setVarNameList(std::make_shared<VarNameList>());
    g.firmList.clear();
    g.bugList.clear();

    if (!lines) {
        CrossPlatform::Crashed(QStringLiteral("LoadCodeExplorer(*,*,") + ModeAsText(mode) +
                                   QStringLiteral(",\"") + run + QStringLiteral("\")"),
                               QStringLiteral("Problem opening .asm as TextInputSteam"));
        // The window may have closed while the report was up.
        editor = ref.get();
        explorer = editor ? editor->CodeExplorer() : nullptr;
    } else {
        for (const QString &raw : *lines) {
            const QString line = trimBlanks(raw);
            if (line.isEmpty())
                continue;
            if (line.startsWith(u'#'))
                LoadCodeExplorerDirective(editor, line);
            else
                LoadCodeExplorerCommand(editor, line, mode, run);
        }
    }

    if (explorer) {
        explorer->display();
        explorer->setHeadingIndex(-1);
        explorer->expandAll();
    }
    // This also runs after an unreadable report: the window then gets an empty label list and
    // keeps no labels from an earlier compile.
    if (editor) {
        editor->setLabelDict(g.labelDict);
        editor->RefreshLabelStrip();
    }
    if (explorer)
        explorer->FlushedCodeExplorer();
}

void LoadCodeExplorerDirective(KovrinEditorHost *editor, const QString &line)
{
    // The first tab ends the keyword, and a blank does so only in a line without tabs. A keyword
    // with nothing after it is ignored.
    qsizetype end = line.indexOf(tab);
    if (end < 0)
        end = line.indexOf(u' ');
    if (end < 0)
        return;
    const QString key = line.left(end).toUpper();
    if (key == u"#SYMCON")
        AddSymbolConstant(editor, line);
    else if (key == u"#SYMVAR" || key == u"#SYMBOL")
        AddSymbolVariable(editor, line);
    else if (key == u"#LABEL")
        AddLabel(editor, line);
    else if (key == u"#FIRM")
        AddToFirmList(line.mid(5).trimmed());
    else if (key == u"#BUG")
        AddToBugList(line.mid(4).trimmed());
    else if (key == u"#KOVRIN")
        globals().useHashKovrinInSource = theApp().useKovrinType;
}

void LoadCodeExplorerCommand(KovrinEditorHost *, const QString &line, int mode,
                             const QString &run)
{
    // Only a download whose run argument is "Default" may choose a window to open. The word is
    // everything after the first tab, so it must match exactly apart from letter case.
    const qsizetype at = line.indexOf(tab);
    if (at < 0 || mode != ModeDownload || run != u"Default")
        return;
    const QString word = line.mid(at + 1).toLower();
    // "Debug" outranks "Terminal": it overwrites the other, while the terminal words leave it
    // alone. The result is therefore the same in whatever order the commands appear.
    QString &kovrinRun = globals().compilerKovrinRun;
    if (word == u"debug") {
        if (theApp().flgDebugAutoOpen)
            kovrinRun = QStringLiteral("Debug");
    } else if (word == u"sertxd") {
        if (theApp().flgTerminalAutoOpen && kovrinRun != u"Debug")
            kovrinRun = QStringLiteral("Terminal");
    } else if (word == u"serrcv") {
        // The auto-open setting of the terminal is not asked: a program that reads serial
        // input needs the terminal to be usable at all.
        if (kovrinRun != u"Debug")
            kovrinRun = QStringLiteral("Terminal");
    }
}

void AddLabel(KovrinEditorHost *editor, const QString &line)
{
    QString name, source;
    if (!symbolFields(line, name, source))
        return;
    // The report counts lines from 0 and the label list from 1. A label "main" with source "11"
    // gets the tag 12 and the list entry 12, "main:".
    const int number = leadingNumber(source) + 1;
    if (KovrinExplorer *explorer = editor ? editor->CodeExplorer() : nullptr)
        explorer->addNode(QStringLiteral("Labels/") + name, number);
    // A second label on the same line replaces the first in this list, though the explorer is
    // given both.
    globals().labelDict->insert_or_assign(number, name + u':');
}

void AddSymbolConstant(KovrinEditorHost *editor, const QString &line)
{
    QString name, value;
    if (!symbolFields(line, name, value))
        return;
    if (KovrinExplorer *explorer = editor ? editor->CodeExplorer() : nullptr)
        explorer->addNode(QStringLiteral("Constants/") + name + QStringLiteral(" = ") + value, 0);
}

void AddSymbolVariable(KovrinEditorHost *editor, const QString &line)
{
    QString name, variable;
    // Both results of this line belong to the window, so without one there is nothing to do.
    if (!symbolFields(line, name, variable) || !editor)
        return;
    // The name is recorded even when the window has no explorer.
    if (VarNameListPtr list = editor->varNameList())
        list->insert(variable, name);
    KovrinExplorer *explorer = editor->CodeExplorer();
    if (!explorer)
        return;
    // A variable "B3" named "count" is shown as "count (b3)".
    const QString label = name + QStringLiteral(" (") + variable.toLower() + u')';
    // In the grouped tree the node "b3" takes the new label and keeps its place below its word.
    // Once renamed it no longer matches, so a second name for the same variable gets a node of its
    // own directly below "Variables".
    if (editor->GroupExplorerVariables() && explorer->relabelVariable(variable, label, 0))
        return;
    explorer->addNode(QStringLiteral("Variables/") + label, 0);
}

// Builds the tree of words, their two bytes and, for the lowest words, the bits. The chip type
// sets how far it reaches; a type that is not listed gets w0 to w6 with bits below w0 only.
void LoadCodeExplorerPresetGroupedVariables(KovrinEditorHost *editor)
{
    KovrinExplorer *explorer = editor ? editor->CodeExplorer() : nullptr;
    if (!explorer)
        return;
    static const QStringList wide = {"08G2", "08G2LP", "14G2", "18G2", "20G2", "20Q2",
                                     "28Q2 / 40Q2"};
    const QString type = theApp().useKovrinType;
    int lastWord = 6;
    int lastWithBits = 0;
    if (wide.contains(type, Qt::CaseInsensitive)) {
        lastWord = 27;
        lastWithBits = 1;
    } else if (type.compare(QLatin1String("28Q1 / 40Q1"), Qt::CaseInsensitive) == 0) {
        lastWord = 13;
        lastWithBits = 1;
    }
    // Word i holds bytes 2i and 2i + 1 and the bits from 16i on. For i = 1 that is b2 with bit16
    // to bit23 and b3 with bit24 to bit31.
    for (int i = 0; i <= lastWord; ++i) {
        const QString word = QStringLiteral("Variables/w%1").arg(i);
        explorer->addNode(word, 0);
        for (int half = 0; half < 2; ++half) {
            const QString byte = word + QStringLiteral("/b%1").arg(2 * i + half);
            explorer->addNode(byte, 0);
            if (i <= lastWithBits)
                for (int j = 16 * i + 8 * half; j < 16 * i + 8 * half + 8; ++j)
                    explorer->addNode(byte + QStringLiteral("/bit%1").arg(j), 0);
        }
    }
}

void AddToFirmList(const QString &text)
{
    const std::optional<FirmwareEntry> entry = firmwareEntry(text);
    if (!entry)
        return;
    globals().firmList.append(*entry);
    // An entry for B1 is also put on the bug list, there as BB with the same reason; the firmware
    // list keeps B1.
    if (entry->version == 0xB1)
        globals().bugList.append({0xBB, entry->reason});
}

void AddToBugList(const QString &text)
{
    // A text shorter than two characters holds no version and adds nothing.
    if (const std::optional<FirmwareEntry> entry = firmwareEntry(text))
        globals().bugList.append(*entry);
}

} // namespace Kovrin
