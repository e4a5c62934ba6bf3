#include "programming/TreeViewExplorer.h"

#include "ProgrammingFixture.h"
#include "navigation/TreeView.h"
#include "programming/SymbolReport.h"

using namespace ostrel::test;

namespace
{

// An editor double whose explorer is a real TreeView.
class TreeEditor : public FakeEditor
{
public:
    TreeEditor()
    {
        tree.setObjectName("CodeExplorer");
        tree.Event_Open();
    }
    KovrinExplorer *CodeExplorer() override { return &adapter; }
    TreeView tree;
    TreeViewExplorer adapter{&tree};
};

void dumpInto(const TreeNode *node, const QString &path, QStringList &lines)
{
    lines << path + u'\t' + node->getTag().toString();
    for (const auto &child : node->getSubnodes())
        dumpInto(child.get(), path + u'/' + child->getLabel(), lines);
}

QStringList dump(const TreeView &tree)
{
    QStringList lines;
    for (const char *folder : {"Labels", "Constants", "Variables"})
        if (const TreeNode *node = tree.findNode(folder, "/"))
            dumpInto(node, folder, lines);
    return lines;
}

class TreeViewExplorerTest : public ProgrammingTest
{
};

// The reader gives the real tree the same nodes as the recording double.
TEST_F(TreeViewExplorerTest, TheTreeViewHoldsWhatTheDoubleHolds)
{
    const struct {
        const char *file;
        bool group;
    } cases[] = {{"symbols.asm", false}, {"labels.asm", false}, {"grouped.asm", true},
                 {"symbols.asm", true}};
    for (const auto &c : cases) {
        TreeEditor real;
        real.group = c.group;
        editor.group = c.group;
        const QFileInfo report(QStringLiteral(OSTREL_FIXTURES "/programming/asm/") + c.file);
        Kovrin::LoadCodeExplorer(&real, report, 2, "Default");
        Kovrin::LoadCodeExplorer(&editor, report, 2, "Default");
        // The top-level folders come in the order they were made; compare the nodes alone.
        QStringList fromTree = dump(real.tree), fromDouble = editor.explorer.dump();
        fromTree.sort();
        fromDouble.sort();
        EXPECT_EQ(fromTree, fromDouble) << c.file << " " << c.group;
        EXPECT_EQ(real.tree.HeadingIndex(), -1);
    }
}

TEST_F(TreeViewExplorerTest, TopLevelFoldersShowOpen)
{
    TreeEditor real;
    real.group = true;
    Kovrin::LoadCodeExplorer(
        &real, QFileInfo(QStringLiteral(OSTREL_FIXTURES "/programming/asm/symbols.asm")), 2,
        "Default");
    // The three folders open: two labels, one constant and the 28 closed words, whose byte
    // and bit nodes the two symbols renamed.
    EXPECT_EQ(real.tree.ListCount(), 3 + 2 + 1 + 28);
}

} // namespace
