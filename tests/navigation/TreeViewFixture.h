#pragma once
// A code explorer as the editor window holds it, filled the way the compile road refills it.

#include "navigation/TreeView.h"

#include <QStringList>

#include <memory>

namespace ostrel::test
{

// Opens the protected events to the tests.
class OpenTreeView : public TreeView
{
public:
    using TreeView::Event_DoubleClick;
    using TreeView::Event_SortColumn;
};

inline std::unique_ptr<OpenTreeView> makeCodeExplorer()
{
    auto view = std::make_unique<OpenTreeView>();
    view->setObjectName(QStringLiteral("CodeExplorer"));
    view->resize(200, 400);
    view->Event_Open();
    return view;
}

// The refill of a compile: rows and nodes go, saved states stay; labels, constants and the
// grouped variables of a chip with `words` words (bit nodes under w0 and w1), then display
// and expandAll.
inline void refill(TreeView &view, int labels, int constants, int words, int variables)
{
    const QString sep = QStringLiteral("/");
    view.clear(false);
    view.setHeadingIndex(-1);
    for (int i = 0; i < words; ++i) {
        const QString w = QStringLiteral("Variables/w%1").arg(i);
        for (int half = 0; half < 2; ++half) {
            const QString b = w + QStringLiteral("/b%1").arg(2 * i + half);
            view.addNode(b, sep)->setTag(0);
            if (i <= 1)
                for (int j = 16 * i + 8 * half; j < 16 * i + 8 * half + 8; ++j)
                    view.addNode(b + QStringLiteral("/bit%1").arg(j), sep)->setTag(0);
        }
    }
    for (int i = 0; i < labels; ++i)
        view.addNode(QStringLiteral("Labels/label%1").arg(i), sep)->setTag(i + 1);
    for (int i = 0; i < constants; ++i)
        view.addNode(QStringLiteral("Constants/CONST%1 = %1").arg(i), sep)->setTag(0);
    for (int i = 0; i < variables; ++i) {
        // Storage names cycle through the chip's bytes: the first use of each renames its
        // preset node, later ones are filed as new nodes.
        const QString storage = QStringLiteral("b%1").arg(i % std::max(1, 2 * words));
        const QString name = QStringLiteral("var%1").arg(i);
        TreeNode *found = view.FindNamedNode(view.findNode(QStringLiteral("Variables"), sep),
                                             storage);
        if (found) {
            found->setLabel(name + QStringLiteral(" (") + storage + u')');
            found->setTag(0);
        } else {
            view.addNode(QStringLiteral("Variables/") + name + QStringLiteral(" (") + storage +
                             u')',
                         sep)
                ->setTag(0);
        }
    }
    view.display();
    view.setHeadingIndex(-1);
    view.expandAll();
}

// The rows as text: two blanks per level, the label, then "+" for a closed folder, "-" for
// an open one.
inline QStringList shownRows(const TreeView &view)
{
    QStringList shown;
    for (int row = 0; row < view.ListCount(); ++row) {
        QString line = QString(2 * view.RowLevel(row), u' ') + view.CellTag(row)->getLabel();
        if (view.RowIsFolder(row))
            line += view.Expanded(row) ? u'-' : u'+';
        shown << line;
    }
    return shown;
}

inline int rowOf(const TreeView &view, const QString &label)
{
    for (int row = 0; row < view.ListCount(); ++row)
        if (view.CellTag(row) && view.CellTag(row)->getLabel() == label)
            return row;
    return -1;
}

} // namespace ostrel::test
