/*
 * These tests drive a folder tree shown as a flat list of rows. Paths go in through addNode or
 * refill, display or refill turns them into rows, and the tests read those rows back as text, two
 * spaces for a level and "-" or "+" after a folder that is open or closed. Node pointers come from
 * findNode, addNode or the view's signals, while the open folders are read from NodeStates under
 * keys such as "CodeExplorer/A/a2". Row numbers shift whenever a folder opens or closes, so a
 * number holds only until the next toggle.
 */
#include "TreeViewFixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

using namespace ostrel::test;

namespace
{

const QString kSlash = QStringLiteral("/");

// Every node a signal of the view carried, in order.
template <class Signal> QList<TreeNode *> *record(TreeView &view, Signal signal)
{
    // The list lives on the heap because the connected lambda writes to it after this function has
    // returned. It is freed when the view is destroyed, so a caller may use its reference only
    // while the view lives.
    auto *heard = new QList<TreeNode *>;
    QObject::connect(&view, signal, &view, [heard](TreeNode *node) { heard->append(node); });
    QObject::connect(&view, &QObject::destroyed, [heard] { delete heard; });
    return heard;
}

void mouse(QWidget *target, QEvent::Type type, QPoint at)
{
    // Qt reports the buttons still held after the event, so a release names the left button as its
    // cause but carries NoButton as the held state. Positions are in the target's own coordinates.
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Sends the order Qt itself delivers: the second press of a double-click arrives as
// MouseButtonDblClick. The leading press and release form a plain click on the row, which matters
// where nothing is selected beforehand.
void doubleClick(QWidget *target, QPoint at)
{
    mouse(target, QEvent::MouseButtonPress, at);
    mouse(target, QEvent::MouseButtonRelease, at);
    mouse(target, QEvent::MouseButtonDblClick, at);
    mouse(target, QEvent::MouseButtonRelease, at);
}

// A point on the row's label, right of the disclosure mark.
QPoint onLabel(const TreeView &view, int row)
{
    // visualRect answers in viewport coordinates, so the point must be sent to the viewport and
    // not to the view.
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    return {rect.left() + 120, rect.center().y()};
}

TEST(TreeView, RefillOpensTopFoldersClosesDeeperOnesAndReopensOneTheUserClosed)
{
    auto view = makeCodeExplorer();
    // The first number is the count of labels: 2 gives label0 and label1.
    refill(*view, 2, 1, 2, 1);
    // The variable renamed the preset node b0, a level below w0.
    QStringList shown = shownRows(*view);
    EXPECT_EQ(shown.first(), QStringLiteral("Variables-"));
    EXPECT_EQ(shown, (QStringList{"Variables-", "  w0+", "  w1+", "Labels-", "  label0",
                                  "  label1", "Constants-", "  CONST0 = 0"}));

    // The user closes Constants and opens the depth-2 folder w0.
    view->setExpanded(rowOf(*view, QStringLiteral("Constants")), false);
    // Only the key of an open folder is kept, so closing one by hand removes its key at once.
    EXPECT_FALSE(view->NodeStates().contains(QStringLiteral("CodeExplorer/Constants")));
    view->setExpanded(rowOf(*view, QStringLiteral("w0")), true);
    // Skips the Variables row and takes the four below it. The renamed node keeps its key b0 in
    // brackets after the new name.
    EXPECT_EQ(shownRows(*view).mid(1, 4),
              (QStringList{"  w0-", "    var0 (b0)+", "    b1+", "  w1+"}));
    EXPECT_TRUE(view->NodeStates().contains(QStringLiteral("CodeExplorer/Variables/w0")));

    // A display alone honours the saved states: Constants stays closed, w0 shows closed.
    view->clear(false);
    // Only the tree's nodes were cleared. The argument false leaves the saved states in place for
    // the display below to use.
    view->addNode(QStringLiteral("Constants/X = 1"), kSlash);
    view->addNode(QStringLiteral("Variables/w0/b0"), kSlash);
    view->display();
    EXPECT_EQ(shownRows(*view), (QStringList{"Constants+", "Variables-", "  w0+"}));

    // The compile road's refill reopens everything at the top.
    refill(*view, 2, 1, 2, 1);
    EXPECT_EQ(shownRows(*view), shown);
    EXPECT_EQ(view->HeadingIndex(), -1);

    // Forgetting the states: a display shows every folder closed.
    view->clear(true);
    // With true the states go as well, so Labels, which was open a moment ago, comes back closed.
    view->addNode(QStringLiteral("Labels/main"), kSlash);
    view->display();
    EXPECT_EQ(shownRows(*view), QStringList{"Labels+"});
}

TEST(TreeView, OpeningAFolderPutsItsChildrenDirectlyBelowAndClosingRemovesThem)
{
    auto view = makeCodeExplorer();
    view->addNode(QStringLiteral("A/a1"), kSlash);
    view->addNode(QStringLiteral("A/a2/x"), kSlash);
    view->addNode(QStringLiteral("B/b1"), kSlash);
    auto &displayed = *record(*view, &TreeView::NodeDisplayed);
    view->display();
    // NodeDisplayed is raised for a node that becomes a row: A and B here, then a1 and a2 once A
    // opens, which makes 4.
    EXPECT_EQ(displayed.count(), 2);
    view->setExpanded(0, true);
    EXPECT_EQ(shownRows(*view), (QStringList{"A-", "  a1", "  a2+", "B+"}));
    EXPECT_EQ(displayed.count(), 4);
    // With A open, a2 is row 2. Opening it puts x at row 3 and pushes B from row 3 to row 4, hence
    // the next index.
    view->setExpanded(2, true);
    view->setExpanded(4, true);
    EXPECT_EQ(shownRows(*view), (QStringList{"A-", "  a1", "  a2-", "    x", "B-", "  b1"}));
    EXPECT_TRUE(view->NodeStates().contains(QStringLiteral("CodeExplorer/A/a2")));
    view->setExpanded(0, false);
    // Closing A takes a1, a2 and x away together, although x belongs to a nested folder.
    EXPECT_EQ(shownRows(*view), (QStringList{"A+", "B-", "  b1"}));
    EXPECT_FALSE(view->NodeStates().contains(QStringLiteral("CodeExplorer/A")));
    // Closing a folder forgets its own key but leaves those of the folders inside it.
    EXPECT_TRUE(view->NodeStates().contains(QStringLiteral("CodeExplorer/A/a2")));
    EXPECT_EQ(view->model()->rowCount(), 3) << "the view hears of every change";
}

TEST(TreeView, ClickOnTheMarkAndTheArrowKeysToggleAFolder)
{
    auto view = makeCodeExplorer();
    view->addNode(QStringLiteral("Labels/main"), kSlash);
    view->display();
    view->show();
    const QRect rect = view->visualRect(view->model()->index(0, 0));
    // This lands 21 pixels from the row's left edge, far short of the 120 that onLabel uses to
    // reach the text.
    const QPoint mark(rect.left() + 13 + 8, rect.center().y());
    // A scroll area receives mouse events through its viewport, whereas the key events further
    // down go to the view itself.
    mouse(view->viewport(), QEvent::MouseButtonPress, mark);
    mouse(view->viewport(), QEvent::MouseButtonRelease, mark);
    EXPECT_EQ(shownRows(*view), (QStringList{"Labels-", "  main"}));
    EXPECT_EQ(view->ListIndex(), -1) << "the mark does not select";

    // The arrow keys act on the selected row, and the click on the mark has left none selected.
    view->setListIndex(0);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &left);
    EXPECT_EQ(shownRows(*view), QStringList{"Labels+"});
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &right);
    EXPECT_EQ(shownRows(*view), (QStringList{"Labels-", "  main"}));
}

// One double-click case: the node to select, whether LeafDoubleClicked must follow, and the rows
// expected afterwards, joined by commas.
struct DoubleClickCase {
    const char *label; // the row selected; "" for none
    bool leafRaised;
    const char *rowsAfter;
};

// Names the case in test output.
void PrintTo(const DoubleClickCase &c, std::ostream *out)
{
    *out << '"' << c.label << '"';
}


class DoubleClick : public ::testing::TestWithParam<DoubleClickCase>
{
};

// A top-level folder is toggled and raises no signal. A node below the top raises
// LeafDoubleClicked and leaves the rows alone, even when it has children as w0 does, and so does a
// top-level node without children.
TEST_P(DoubleClick, FollowsTheDepthOfTheSelectedNode)
{
    const DoubleClickCase &c = GetParam();
    auto view = makeCodeExplorer();
    view->addNode(QStringLiteral("Variables/w0/b0"), kSlash);
    view->addNode(QStringLiteral("Labels/main"), kSlash);
    view->addNode(QStringLiteral("Empty"), kSlash);
    view->display();
    view->setExpanded(0, true);
    // Opening Variables has put w0 at row 1, which makes Labels row 2.
    view->setExpanded(2, true);
    ASSERT_EQ(shownRows(*view).join(u','), QStringLiteral("Variables-,  w0+,Labels-,  main,Empty"));
    view->setListIndex(rowOf(*view, QString::fromUtf8(c.label)));
    TreeNode *selected = view->getSelectedNode();
    auto &leaf = *record(*view, &TreeView::LeafDoubleClicked);
    view->Event_DoubleClick();
    // This must stop the test on a mismatch, since leaf.at(0) below needs an entry in the list.
    ASSERT_EQ(leaf.count(), c.leafRaised ? 1 : 0);
    if (c.leafRaised) {
        EXPECT_EQ(leaf.at(0), selected);
    }
    EXPECT_EQ(shownRows(*view).join(u','), QString::fromUtf8(c.rowsAfter));
}

// Labels starts open, so its double-click closes it and main disappears. The other cases keep the
// starting rows.
INSTANTIATE_TEST_SUITE_P(
    Rules, DoubleClick,
    ::testing::Values(DoubleClickCase{"Labels", false, "Variables-,  w0+,Labels+,Empty"},
                      DoubleClickCase{"w0", true, "Variables-,  w0+,Labels-,  main,Empty"},
                      DoubleClickCase{"main", true, "Variables-,  w0+,Labels-,  main,Empty"},
                      DoubleClickCase{"Empty", true, "Variables-,  w0+,Labels-,  main,Empty"},
                      DoubleClickCase{"", false, "Variables-,  w0+,Labels-,  main,Empty"}));

TEST(TreeView, ClearingTheSelectionTellsTheOwnerBeforeTheNodeIsForgotten)
{
    auto view = makeCodeExplorer();
    refill(*view, 3, 0, 0, 0);
    QList<TreeNode *> heard, selectedWhileHeard;
    // The lambda runs inside setListIndex, so it sees what getSelectedNode answers at the very
    // moment of the signal.
    QObject::connect(view.get(), &TreeView::NodeChanged, [&](TreeNode *node) {
        heard << node;
        selectedWhileHeard << view->getSelectedNode();
    });
    TreeNode *label1 = view->findNode(QStringLiteral("Labels/label1"), kSlash);
    view->setListIndex(rowOf(*view, QStringLiteral("label1")));
    view->setListIndex(-1);
    EXPECT_EQ(heard, (QList<TreeNode *>{label1, nullptr}));
    // The second entry is the point of the test: while the owner is told of nullptr, the view
    // still answers label1. Only after the call does it answer nullptr.
    EXPECT_EQ(selectedWhileHeard, (QList<TreeNode *>{label1, label1}));
    EXPECT_EQ(view->getSelectedNode(), nullptr);
}

// The tree is refilled under a selected row: the selection goes with the rows, and a
// double-click where it was reaches only nodes of the new tree.
TEST(TreeView, RefillDropsTheSelectionAndADoubleClickThereGetsTheNewNode)
{
    auto view = makeCodeExplorer();
    view->show();
    refill(*view, 3, 0, 0, 0);
    // Labels is row 0 and label0 row 1, so label2 is row 3. The second refill has the same shape,
    // so the number stays usable after it.
    const int row = rowOf(*view, QStringLiteral("label2"));
    view->setListIndex(row);
    QList<TreeNode *> heard;
    // Connected after the row was selected, so the list starts with what the refill itself raises.
    QObject::connect(view.get(), &TreeView::NodeChanged, [&](TreeNode *node) { heard << node; });
    auto &leaf = *record(*view, &TreeView::LeafDoubleClicked);

    refill(*view, 3, 0, 0, 0);
    EXPECT_EQ(heard, QList<TreeNode *>{nullptr});
    EXPECT_EQ(view->getSelectedNode(), nullptr);
    // Nothing is selected now, so the handler has no node to report.
    view->Event_DoubleClick();
    EXPECT_EQ(leaf.count(), 0);

    doubleClick(view->viewport(), onLabel(*view, row));
    ASSERT_EQ(leaf.count(), 1);
    // Looked up only after the refill, because the comparison needs the node of the new tree.
    TreeNode *now = view->findNode(QStringLiteral("Labels/label2"), kSlash);
    EXPECT_EQ(leaf.at(0), now);
    EXPECT_EQ(now->getTag().toInt(), 3);

    // Closing the folder that holds the selected row drops the selection too.
    heard.clear();
    // The real double-click selected label2 again, so closing Labels removes a selected row and
    // raises one more nullptr.
    view->setExpanded(rowOf(*view, QStringLiteral("Labels")), false);
    EXPECT_EQ(heard, QList<TreeNode *>{nullptr});
    EXPECT_EQ(view->getSelectedNode(), nullptr);
}

TEST(TreeView, AHeadingClickReachesTheOwnerAndSortsNothing)
{
    auto view = makeCodeExplorer();
    view->setHeading(QStringLiteral("Code Explorer"));
    // zeta is added before alpha, and Labels before Constants, so that sorting at either level
    // would change the rows.
    view->addNode(QStringLiteral("Labels/zeta"), kSlash);
    view->addNode(QStringLiteral("Labels/alpha"), kSlash);
    view->addNode(QStringLiteral("Constants/B = 1"), kSlash);
    view->display();
    view->expandAll();
    view->show();
    const QStringList before = shownRows(*view);
    int pressed = 0;
    QObject::connect(view.get(), &TreeView::HeaderPressed, [&] { ++pressed; });
    QHeaderView *header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(0) + 10, header->height() / 2);
    mouse(header->viewport(), QEvent::MouseButtonPress, at);
    mouse(header->viewport(), QEvent::MouseButtonRelease, at);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(shownRows(*view), before);
    EXPECT_EQ(view->HeadingIndex(), -1);
    // Even a heading index set by hand does not last: the sort event answers true and puts it back
    // to -1.
    view->setHeadingIndex(0);
    EXPECT_TRUE(view->Event_SortColumn(0));
    EXPECT_EQ(view->HeadingIndex(), -1);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Code Explorer"));
}

TEST(TreeView, SelectPathReachesDepthTwoAndNoDeeper)
{
    auto view = makeCodeExplorer();
    // Forty labels in a view 120 pixels high force scrolling. With Labels at row 0 and l0 at row
    // 1, l30 is row 31, and selectPath must bring it to the top.
    for (int i = 0; i < 40; ++i)
        view->addNode(QStringLiteral("Labels/l%1").arg(i), kSlash);
    view->addNode(QStringLiteral("Variables/w0/b0/bit0"), kSlash);
    view->resize(200, 120);
    view->show();
    view->display();

    view->selectPath(QStringLiteral("Labels/l30"), kSlash);
    ASSERT_EQ(view->ListIndex(), rowOf(*view, QStringLiteral("l30")));
    EXPECT_EQ(view->ScrollPosition(), view->ListIndex());
    // The node lookup takes exact keys, the row lookup ignores case: the open folder shows it.
    view->setListIndex(-1);
    view->selectPath(QStringLiteral("Labels/L30"), kSlash);
    EXPECT_EQ(view->ListIndex(), rowOf(*view, QStringLiteral("l30")));
    view->selectPath(QStringLiteral("Variables/w0"), kSlash);
    EXPECT_EQ(view->getSelectedNode(), view->findNode(QStringLiteral("Variables/w0"), kSlash));
    // At depth three the path is opened and its state saved, but no row ends up selected and the
    // earlier selection of w0 is dropped.
    view->selectPath(QStringLiteral("Variables/w0/b0"), kSlash);
    EXPECT_EQ(view->ListIndex(), -1);
    EXPECT_EQ(view->getSelectedNode(), nullptr);
    EXPECT_TRUE(view->NodeStates().contains(QStringLiteral("CodeExplorer/Variables/w0/b0")));

    // A path that is not there: expandPath still reloads, expandAllSubnode changes nothing.
    view->setExpanded(rowOf(*view, QStringLiteral("Variables")), false);
    // Reopening Variables brings w0 back closed, which gives the missing path below a known
    // starting point.
    view->setExpanded(rowOf(*view, QStringLiteral("Variables")), true);
    view->expandAllSubnode(QStringLiteral("Nowhere"));
    EXPECT_EQ(view->Expanded(rowOf(*view, QStringLiteral("w0"))), false);
    // w0 is opened by hand so that a reload can be seen: it closes again although the path given
    // to expandPath does not exist.
    view->setExpanded(rowOf(*view, QStringLiteral("w0")), true);
    view->expandPath(QStringLiteral("Nowhere"), kSlash);
    EXPECT_EQ(view->Expanded(rowOf(*view, QStringLiteral("w0"))), false) << "reloaded";
    view->expandAllSubnode(QStringLiteral("Variables"));
    // The key reaches down to bit0, which has no children, so the states are marked through the
    // whole subtree.
    EXPECT_TRUE(view->NodeStates().contains(QStringLiteral("CodeExplorer/Variables/w0/b0/bit0")));
}

// The search ignores case and goes down one branch before trying the next, so B1 inside w0 is
// found ahead of the shallower b1 that was added later.
TEST(TreeView, FindNamedNodeTakesTheStartFirstThenTheFirstDepthFirst)
{
    auto view = makeCodeExplorer();
    TreeNode *variables = view->addNode(QStringLiteral("Variables"), kSlash);
    TreeNode *deep = view->addNode(QStringLiteral("Variables/w0/B1"), kSlash);
    view->addNode(QStringLiteral("Variables/b1"), kSlash);
    EXPECT_EQ(view->FindNamedNode(variables, QStringLiteral("b1")), deep);
    EXPECT_EQ(view->FindNamedNode(variables, QStringLiteral("VARIABLES")), variables);
    EXPECT_EQ(view->FindNamedNode(variables, QStringLiteral("b9")), nullptr);
    EXPECT_EQ(view->FindNamedNode(nullptr, QStringLiteral("b1")), nullptr);
    // The whole label is compared, so "x (b1)" no longer matches "b1" and the search goes on to
    // Variables/b1.
    deep->setLabel(QStringLiteral("x (b1)"));
    EXPECT_EQ(view->FindNamedNode(variables, QStringLiteral("b1")),
              view->findNode(QStringLiteral("Variables/b1"), kSlash));
}

TEST(TreeView, AnEmptyTreeShowsNoRowsAndPaintsNoBackground)
{
    auto view = makeCodeExplorer();
    view->display();
    EXPECT_EQ(view->ListCount(), 0);
    QImage image(50, 16, QImage::Format_RGB32);
    QPainter painter(&image);
    // There is no row 0 to paint, and false tells the caller that no background was drawn.
    EXPECT_FALSE(view->Event_CellBackgroundPaint(painter, QSize(50, 16), 0, 0));
}

} // namespace
