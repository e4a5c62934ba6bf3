#pragma once
// What the symbol report reader does with an editor window's code explorer. The editor window
// hands in its tree through this interface; paths are labels joined by "/".

#include <QString>
#include <QVariant>

class KovrinExplorer
{
public:
    virtual ~KovrinExplorer() = default;

    // Empties the tree; the saved expanded states go only when forgetStates is true.
    virtual void clear(bool forgetStates) = 0;
    // The sort column; -1 sorts none.
    virtual void setHeadingIndex(int column) = 0;
    // Makes the path's missing levels and gives its last node the tag.
    virtual void addNode(const QString &path, const QVariant &tag) = 0;
    // The first node below the "Variables" folder (depth first) labelled `label`, letter case
    // ignored, gets the new label and the tag. false when there is none.
    virtual bool relabelVariable(const QString &label, const QString &newLabel,
                                 const QVariant &tag) = 0;
    // Fills the rows from the nodes, then opens every folder.
    virtual void display() = 0;
    virtual void expandAll() = 0;
    // Forgets the last explorer item searched for, so the next jump starts a fresh search.
    virtual void FlushedCodeExplorer() = 0;
};
