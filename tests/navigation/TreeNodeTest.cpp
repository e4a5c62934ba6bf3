/*
 * Tests the tree behind the code explorer: filing nodes by path, finding them again, renaming,
 * expanding, clearing and searching by label. A node has a key, fixed when addNode files it and
 * used by path walks, and a label, which setLabel may change and which fullPath shows. Parents
 * list their children in filing order, and that order decides which node is last and which of
 * several equal labels is found first. The final test compares the indexed label search with a
 * plain recursive walk over random trees.
 */
#include "navigation/TreeNode.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QStringList>

#include <random>

namespace
{

const QString kSlash = QStringLiteral("/");

QStringList childLabels(const TreeNode &node)
{
    QStringList labels;
    for (const auto &child : node.getSubnodes())
        labels << child->getLabel();
    return labels;
}

// Path walks: what addNode makes and returns, and what findNode then finds.
struct WalkCase {
    const char *path;
    // Doubles as the expected depth: the returned node lies as many levels below the root as there
    // are labels here, and none means the root itself.
    QStringList levels;    // labels from the root's child down to the node returned
    int nodesMade;         // on an empty root
};

// Names the case in test output.
void PrintTo(const WalkCase &c, std::ostream *out)
{
    *out << '"' << c.path << '"';
}


class PathWalk : public ::testing::TestWithParam<WalkCase>
{
};

// Counts the descendants and not the node itself, so a root on its own gives 0, as the empty path
// expects.
int countNodes(const TreeNode &node)
{
    int n = 0;
    for (const auto &child : node.getSubnodes())
        n += 1 + countNodes(*child);
    return n;
}

TEST_P(PathWalk, AddMakesEachLevelOnceAndFindWalksTheSameWay)
{
    const WalkCase &c = GetParam();
    TreeNode root(QStringLiteral("CodeExplorer"), nullptr, 0);
    TreeNode *made = root.addNode(QString::fromUtf8(c.path), kSlash);
    EXPECT_EQ(countNodes(root), c.nodesMade);
    EXPECT_EQ(made->depth, int(c.levels.size()));
    EXPECT_EQ(made->fullPath(kSlash),
              (QStringList{QStringLiteral("CodeExplorer")} + c.levels).join(kSlash));
    // The second call must return the same pointer, and the count after it shows that no level on
    // the way was made twice.
    EXPECT_EQ(root.addNode(QString::fromUtf8(c.path), kSlash), made) << "reused, not duplicated";
    EXPECT_EQ(countNodes(root), c.nodesMade);
    EXPECT_EQ(root.findNode(QString::fromUtf8(c.path), kSlash), made);
}

// Blanks around a level are trimmed, but those inside it stay. An empty level at the start or in
// the middle makes a node with an empty label, whereas one trailing separator adds nothing:
// "Labels/" makes one node and "Labels//" two.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathWalk,
    ::testing::Values(WalkCase{"", {}, 0}, WalkCase{"Labels/main", {"Labels", "main"}, 2},
                      WalkCase{"Labels/ main ", {"Labels", "main"}, 2},
                      WalkCase{"Constants/PINS = 5", {"Constants", "PINS = 5"}, 2},
                      WalkCase{"a//b", {"a", "", "b"}, 3}, WalkCase{"/a", {"", "a"}, 2},
                      WalkCase{"Labels/", {"Labels"}, 1}, WalkCase{"Labels//", {"Labels", ""}, 2}));

TEST(TreeNode, FindNodeMakesNothingAndMissesAMissingLevel)
{
    TreeNode root(QStringLiteral("CodeExplorer"), nullptr, 0);
    root.addNode(QStringLiteral("Labels/main"), kSlash);
    // The same name is filed under another parent, so the lookup of "Labels/none" must fail rather
    // than pick up this node.
    TreeNode *none = root.addNode(QStringLiteral("Variables/none"), kSlash);
    EXPECT_EQ(root.findNode(QStringLiteral("Labels/none"), kSlash), nullptr);
    EXPECT_EQ(root.findNode(QStringLiteral("Nothing/at/all"), kSlash), nullptr);
    EXPECT_EQ(root.findNode(QString(), kSlash), &root);
    EXPECT_EQ(childLabels(*root.findNode(QStringLiteral("Labels"), kSlash)),
              QStringList{QStringLiteral("main")});
    EXPECT_EQ(root.findNode(QStringLiteral("Variables/none"), kSlash), none);
    // Keys compare exactly.
    EXPECT_EQ(root.findNode(QStringLiteral("labels/main"), kSlash), nullptr);
}

TEST(TreeNode, SetLabelKeepsTheKeyThatFindsTheNode)
{
    TreeNode root(QStringLiteral("CodeExplorer"), nullptr, 0);
    TreeNode *b0 = root.addNode(QStringLiteral("Variables/b0"), kSlash);
    // Only the label changes. The node is still found and reused under "b0", the new label finds
    // nothing as a path, and fullPath shows the label instead of the key.
    b0->setLabel(QStringLiteral("counter (b0)"));
    EXPECT_EQ(root.findNode(QStringLiteral("Variables/b0"), kSlash), b0);
    EXPECT_EQ(root.findNode(QStringLiteral("Variables/counter (b0)"), kSlash), nullptr);
    EXPECT_EQ(b0->fullPath(kSlash), QStringLiteral("CodeExplorer/Variables/counter (b0)"));
    EXPECT_EQ(root.addNode(QStringLiteral("Variables/b0"), kSlash), b0);
    EXPECT_EQ(root.fullPath(kSlash), QStringLiteral("CodeExplorer"));
}

TEST(TreeNode, ChildrenKeepTheirFilingOrderAndOnlyTheLastIsLast)
{
    TreeNode root(QStringLiteral("r"), nullptr, 0);
    TreeNode *z = root.addNode(QStringLiteral("z"), kSlash);
    TreeNode *a = root.addNode(QStringLiteral("a"), kSlash);
    TreeNode *m = root.addNode(QStringLiteral("m"), kSlash);
    EXPECT_EQ(childLabels(root), (QStringList{"z", "a", "m"}));
    // A node without a parent is never the last child, so the root answers false.
    EXPECT_FALSE(root.isLastNode());
    EXPECT_FALSE(z->isLastNode());
    EXPECT_FALSE(a->isLastNode());
    EXPECT_TRUE(m->isLastNode());
    // Same label elsewhere is not the same node.
    TreeNode other(QStringLiteral("m"), &root, 1);
    EXPECT_FALSE(other.isLastNode());
}

TEST(TreeNode, ExpandAllMarksEveryDescendantDepthFirstButNotItself)
{
    TreeNode root(QStringLiteral("CodeExplorer"), nullptr, 0);
    root.addNode(QStringLiteral("Variables/w0/b0"), kSlash);
    root.addNode(QStringLiteral("Labels/main"), kSlash);
    QSet<QString> states;
    TreeNode *leaf = root.findNode(QStringLiteral("Labels/main"), kSlash);
    // A leaf has no descendants, so nothing is recorded, not even the leaf.
    leaf->expandAll(states);
    EXPECT_TRUE(states.isEmpty());

    TreeNode *variables = root.findNode(QStringLiteral("Variables"), kSlash);
    variables->expandAll(states);
    // The starting node is left as it was; only the two nodes below it are marked and entered by
    // their full paths.
    EXPECT_FALSE(variables->expanded);
    EXPECT_EQ(states, (QSet<QString>{"CodeExplorer/Variables/w0", "CodeExplorer/Variables/w0/b0"}));
    root.expandAll(states);
    EXPECT_TRUE(leaf->expanded);
    // The set already held two paths. The walk from the root meets them again and adds Variables,
    // Labels and main, which makes five.
    EXPECT_EQ(states.size(), 5);
    EXPECT_FALSE(states.contains(QStringLiteral("CodeExplorer")));
}

TEST(TreeNode, ClearOnAChildLeavesItListedWithoutAParent)
{
    TreeNode root(QStringLiteral("CodeExplorer"), nullptr, 0);
    TreeNode *labels = root.addNode(QStringLiteral("Labels"), kSlash);
    root.addNode(QStringLiteral("Labels/main"), kSlash);
    labels->setTag(7);
    // Clearing drops the children and the link to the parent, but the parent goes on listing the
    // node. With no parent, it is no longer a last child and its full path begins at itself; tag
    // and depth stay.
    labels->clear();
    EXPECT_EQ(root.findNode(QStringLiteral("Labels"), kSlash), labels);
    EXPECT_EQ(labels->getParent(), nullptr);
    EXPECT_FALSE(labels->hasChildren());
    EXPECT_FALSE(labels->isLastNode());
    EXPECT_EQ(labels->fullPath(kSlash), QStringLiteral("Labels"));
    EXPECT_EQ(labels->getTag().toInt(), 7);
    EXPECT_EQ(labels->depth, 1);
    // The root owns its children, so the pointer in labels must not be used after this.
    root.clear();
    EXPECT_FALSE(root.hasChildren());
    EXPECT_EQ(root.findNode(QStringLiteral("Labels"), kSlash), nullptr);
}

// The indexed search by label against a plain depth-first walk, over random trees with
// renamed nodes and cleared subtrees.
TreeNode *walkNamed(TreeNode *start, const QString &name)
{
    if (!start)
        return nullptr;
    // The start node is tested before its children, so it wins over a descendant with the same
    // label. Case is ignored, unlike in path walks.
    if (start->getLabel().compare(name, Qt::CaseInsensitive) == 0)
        return start;
    for (const auto &child : start->getSubnodes())
        if (TreeNode *found = walkNamed(child.get(), name))
            return found;
    return nullptr;
}

TEST(TreeNode, IndexedSearchByLabelAgreesWithADepthFirstWalk)
{
    // A fixed seed gives the same trees in each run, so a reported round can be repeated.
    std::mt19937 random(20);
    const QStringList names{"a", "B", "b", "c", "w0", "W0", "b1"};
    // The result runs from 0 to n - 1, so n must be positive; the node list always holds at least
    // the root.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 40; ++round) {
        TreeNode root(QStringLiteral("root"), nullptr, 0);
        // The index is made while the tree is still empty, so each later add, rename and clear has
        // to keep it up to date.
        root.makeLabelIndex();
        std::vector<TreeNode *> nodes{&root};
        for (int step = 0; step < 60; ++step) {
            const int action = pick(10);
            TreeNode *target = nodes[size_t(pick(int(nodes.size())))];
            // Of ten values, 0 to 6 add a node, 7 and 8 rename one, and 9 clears one.
            if (action < 7) {
                QString path = names[pick(names.size())];
                if (pick(2))
                    path += u'/' + names[pick(names.size())];
                // addNode may return a node already in the list. The duplicate does no harm; it
                // only makes that node a likelier target.
                nodes.push_back(target->addNode(path, kSlash));
            } else if (action < 9) {
                target->setLabel(names[pick(names.size())]);
            } else {
                target->clear(); // frees its subtree: forget what went with it
                nodes.assign({&root});
                // The list is rebuilt from the root because it may hold pointers to freed nodes. A
                // cleared node has lost its parent but is still among the parent's children, so
                // the walk reaches it and later rounds may add below it.
                std::vector<TreeNode *> pending{&root};
                while (!pending.empty()) {
                    TreeNode *n = pending.back();
                    pending.pop_back();
                    for (const auto &c : n->getSubnodes()) {
                        nodes.push_back(c.get());
                        pending.push_back(c.get());
                    }
                }
            }
        }
        for (TreeNode *start : nodes)
            for (const QString &name : names)
                ASSERT_EQ(TreeNode::findNamed(start, name), walkNamed(start, name))
                    << "round " << round << " name " << name.toStdString();
    }
    EXPECT_EQ(TreeNode::findNamed(nullptr, QStringLiteral("a")), nullptr);
}

} // namespace
