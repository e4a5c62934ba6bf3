#pragma once
// The code explorer as the symbol report reader uses it, over the editor window's TreeView.
// The window keeps one beside its tree and hands it out as its CodeExplorer().

#include "programming/KovrinExplorer.h"

#include <QPointer>

class TreeView;

class TreeViewExplorer : public KovrinExplorer
{
public:
    explicit TreeViewExplorer(TreeView *tree);

    void clear(bool forgetStates) override;
    void setHeadingIndex(int column) override;
    void addNode(const QString &path, const QVariant &tag) override;
    bool relabelVariable(const QString &label, const QString &newLabel,
                         const QVariant &tag) override;
    void display() override;
    void expandAll() override;
    void FlushedCodeExplorer() override;

private:
    QPointer<TreeView> tree_;
};
