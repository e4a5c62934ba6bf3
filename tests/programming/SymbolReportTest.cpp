/*
 * Tests how a compiler report is turned into the explorer tree, the label list, the variable
 * names, the firmware lists and the choice of window to open after a download. Most tests load one
 * report from the fixtures folder through read() and compare the editor double and the Kovrin
 * globals with expected values. Several reports are often read into the same editor, which also
 * shows that a read replaces the results of the one before.
 */
#include "programming/SymbolReport.h"

#include "ProgrammingFixture.h"

using namespace ostrel::test;

namespace
{

QFileInfo fixture(const QString &name)
{
    return QFileInfo(QStringLiteral(OSTREL_FIXTURES "/programming/asm/") + name);
}

class SymbolReportTest : public ProgrammingTest
{
protected:
    // The default mode 2 opens no window afterwards; tests about what follows a download pass mode
    // 1.
    void read(const QString &file, int mode = 2, const QString &run = "Default")
    {
        Kovrin::LoadCodeExplorer(&editor, fixture(file), mode, run);
    }
    // Copies the names into a plain map that can be compared as a whole. The editor must already
    // hold a list, so callers check the pointer first.
    QMap<QString, QString> names() const
    {
        QMap<QString, QString> all;
        for (const QString &key : editor.names->keys())
            all.insert(key, editor.names->value(key));
        return all;
    }
};

struct TreeCase {
    const char *file;
    QStringList dump;
    std::map<int, QString> labels;
    QMap<QString, QString> names; // keys in lower case
};

TEST_F(SymbolReportTest, FillsTreeLabelsAndNamesFromEachReport)
{
    const TreeCase cases[] = {
        {"symbols.asm",
         {"Labels\t", "Labels/main\t1", "Labels/loop\t13", "Constants\t", "Constants/LED = 5\t0",
          "Variables\t", "Variables/counter (b1)\t0", "Variables/flag (bit3)\t0"},
         {{1, "main:"}, {13, "loop:"}},
         {{"b1", "counter"}, {"bit3", "flag"}}},
        {"labels.asm",
         {"Labels\t", "Labels/main\t10", "Labels/none\t1", "Constants\t", "Constants/a\t",
          "Constants/a/b = 1\t0"},
         {{4, "main:"}, {10, "main:"}, {1, "none:"}},
         {}},
        {"short-fields.asm", {"Variables\t", "Variables/ok (b2)\t0"}, {}, {{"b2", "ok"}}},
        {"line-ends.asm",
         {"Labels\t", "Labels/main\t1", "Constants\t", "Constants/K = 2\t0", "Variables\t",
          QString::fromUtf8("Variables/caf\u00e9 (b0)\t0")},
         {{1, "main:"}},
         {{"b0", QString::fromUtf8("caf\u00e9")}}},
        {"empty.asm", {}, {}, {}},
    };
    for (const TreeCase &c : cases) {
        read(c.file);
        EXPECT_EQ(editor.explorer.dump(), c.dump) << c.file;
        ASSERT_TRUE(editor.labels) << c.file;
        EXPECT_EQ(*editor.labels, c.labels) << c.file;
        // Compares the pointers, not the contents: the editor and the globals must hold the same
        // list.
        EXPECT_EQ(editor.labels, Kovrin::globals().labelDict) << "one shared list";
        ASSERT_TRUE(editor.names) << c.file;
        EXPECT_EQ(names(), c.names) << c.file;
        EXPECT_EQ(Kovrin::globals().compilerKovrinRun, "None") << c.file;
    }
    // The first report gave b1 the name counter. The last one is empty, so the lookup must now
    // find nothing.
    EXPECT_EQ(editor.names->value("B1"), "") << "the last report replaced the names";
}

TEST_F(SymbolReportTest, VariableNamesIgnoreLetterCase)
{
    read("symbols.asm");
    EXPECT_EQ(editor.names->value("b1"), "counter");
    EXPECT_EQ(editor.names->value("B1"), "counter");
}

TEST_F(SymbolReportTest, EveryReadRefreshesTheWindow)
{
    read("symbols.asm");
    EXPECT_EQ(editor.explorer.clears, 1);
    // The tree is cleared without forgetting its states, so a reload need not lose what the user
    // had opened or closed.
    EXPECT_FALSE(editor.explorer.forgotStates);
    EXPECT_EQ(editor.explorer.headingIndex, -1);
    EXPECT_EQ(editor.explorer.displays, 1);
    EXPECT_EQ(editor.explorer.expands, 1);
    EXPECT_EQ(editor.explorer.flushes, 1);
    EXPECT_EQ(editor.stripRefreshes, 1);
}

TEST_F(SymbolReportTest, AReportThatCannotBeOpenedReadsAsEmpty)
{
    // The old entry and the old node must be gone after the failed read, which shows that clearing
    // does not depend on the report being opened.
    Kovrin::globals().firmList.append({0xB4, "old"});
    editor.explorer.addNode("Labels/old", 1);
    Kovrin::LoadCodeExplorer(&editor, QFileInfo(scratch.filePath("none.asm")), 1, "Default");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.contains(
        "Within : LoadCodeExplorer(*,*,MODE_DOWNLOAD,\"Default\")"));
    EXPECT_TRUE(shownMessages()[0].text.endsWith("Problem opening .asm as TextInputSteam"));
    EXPECT_TRUE(editor.explorer.dump().isEmpty());
    // The list has to exist even though it is empty; a null pointer would not do.
    EXPECT_TRUE(editor.labels && editor.labels->empty());
    EXPECT_TRUE(Kovrin::globals().firmList.isEmpty());
    EXPECT_EQ(Kovrin::globals().compilerKovrinRun, "None");
    EXPECT_EQ(editor.stripRefreshes, 1);
}

TEST_F(SymbolReportTest, CommandLinesDecideWhatFollowsADownload)
{
    // Something opens only in mode 1 and with the run "Default". A debug command needs the debug
    // flag and wins over sertxd when both flags are set; with debug-sertxd.asm and only the
    // terminal flag the result is Terminal. serrcv gives Terminal with both flags off, whereas
    // sertxd needs the terminal flag.
    const struct {
        const char *file;
        int mode;
        bool debugAuto, terminalAuto;
        const char *run, *expected;
    } cases[] = {
        {"sertxd-debug.asm", 1, true, false, "Default", "Debug"},
        {"debug-sertxd.asm", 1, true, true, "Default", "Debug"},
        {"debug-sertxd.asm", 1, false, true, "Default", "Terminal"},
        {"debug-sertxd.asm", 1, false, false, "Default", "None"},
        {"serrcv.asm", 1, false, false, "Default", "Terminal"},
        {"sertxd.asm", 1, true, false, "Default", "None"},
        {"sertxd.asm", 1, false, true, "Default", "Terminal"},
        {"debug-sertxd.asm", 2, true, true, "Default", "None"},
        {"debug-sertxd.asm", 3, true, true, "Default", "None"},
        {"sertxd-debug.asm", 1, true, true, "None", "None"},
        {"kovrin.asm", 1, true, true, "Default", "None"},
    };
    for (const auto &c : cases) {
        app.flgDebugAutoOpen = c.debugAuto;
        app.flgTerminalAutoOpen = c.terminalAuto;
        read(c.file, c.mode, c.run);
        EXPECT_EQ(Kovrin::globals().compilerKovrinRun, c.expected)
            << c.file << " mode " << c.mode << " debug " << c.debugAuto << " terminal "
            << c.terminalAuto;
    }
}

TEST_F(SymbolReportTest, AKovrinDirectiveRecordsTheChipTypeInUse)
{
    Kovrin::globals().useHashKovrinInSource.clear();
    read("kovrin.asm");
    // This is the chip type that the fixture put into the App.
    EXPECT_EQ(Kovrin::globals().useHashKovrinInSource, "08G2");
}

TEST_F(SymbolReportTest, FirmwareAndBugLinesFillTheLists)
{
    // The stale entry must go. In the expected lists t2 stands twice, as B1 among the firm entries
    // and as BB among the bug entries.
    Kovrin::globals().bugList.append({0x01, "stale"});
    read("firmware.asm");
    using Entry = Kovrin::FirmwareEntry;
    EXPECT_EQ(Kovrin::globals().firmList, (QList<Entry>{{0xB4, "t1"}, {0xB1, "t2"}}));
    EXPECT_EQ(Kovrin::globals().bugList,
              (QList<Entry>{{0xBB, "t2"}, {0xBC, "t3"}, {0x00, "reason"}}));
}

TEST_F(SymbolReportTest, PresetVariablesFollowTheChipType)
{
    editor.group = true;
    // The node count is one folder, three nodes for each word (itself and its two bytes) and the
    // bits: 1 + 28 * 3 + 32 = 117, or 1 + 7 * 3 + 16 = 38. Bit 31 lies in byte 31 / 8 = 3, which
    // is in word 3 / 2 = 1. The type has to match as a whole: "40Q2" alone gets the small set,
    // unlike "28Q2 / 40Q2".
    const struct {
        const char *type;
        int nodes;
        const char *lastWord, *lastBit;
    } cases[] = {
        {"08G2", 1 + 28 * 3 + 32, "Variables/w27\t0", "Variables/w1/b3/bit31\t0"},
        {"28Q1 / 40Q1", 1 + 14 * 3 + 32, "Variables/w13\t0", "Variables/w1/b3/bit31\t0"},
        {"28Q2 / 40Q2", 1 + 28 * 3 + 32, "Variables/w27\t0", "Variables/w1/b3/bit31\t0"},
        {"40Q2", 1 + 7 * 3 + 16, "Variables/w6\t0", "Variables/w0/b1/bit15\t0"},
        {"18", 1 + 7 * 3 + 16, "Variables/w6\t0", "Variables/w0/b1/bit15\t0"},
    };
    for (const auto &c : cases) {
        app.useKovrinType = c.type;
        read("empty.asm");
        const QStringList dump = editor.explorer.dump();
        EXPECT_EQ(dump.size(), c.nodes) << c.type;
        EXPECT_TRUE(dump.contains(c.lastWord)) << c.type;
        EXPECT_TRUE(dump.contains(c.lastBit)) << c.type;
    }
    // Both checks look at the tree of the last row, type 18. Its bits end at 15, so bit16, the
    // first one of b2, must not be there.
    EXPECT_TRUE(editor.explorer.dump().contains("Variables/w0/b0/bit7\t0"));
    EXPECT_FALSE(editor.explorer.dump().contains("Variables/w1/b2/bit16\t0"));
}

TEST_F(SymbolReportTest, GroupedSymbolsRenameTheirPresetNode)
{
    editor.group = true;
    app.useKovrinType = "08";
    read("grouped.asm");
    const QStringList dump = editor.explorer.dump();
    // The first symbol for b1 renames the preset node, and bit8 stays below it. The second finds
    // no node labelled b1 any more, so it is added directly under Variables, as is far, because w7
    // has no preset node here. The name list has one place for b1, and the later symbol takes it.
    EXPECT_TRUE(dump.contains("Variables/w0/counter (b1)\t0"));
    EXPECT_FALSE(dump.contains("Variables/w0/b1\t0"));
    EXPECT_TRUE(dump.contains("Variables/w0/counter (b1)/bit8\t0"));
    EXPECT_TRUE(dump.contains("Variables/second (b1)\t0"));
    EXPECT_TRUE(dump.contains("Variables/far (w7)\t0"));
    EXPECT_EQ(editor.names->value("b1"), "second");
}

} // namespace
