#pragma once
// The editor window's toolbar: thirteen push buttons for the everyday commands. Each button
// is a member for the toolbar's whole life, also after it was taken off the toolbar; the
// toolbar's own list (Count, Item, Remove) holds the buttons still on it, in their order.
// A pressed button is reported by QToolBar::actionTriggered.

#include <QList>
#include <QToolBar>

class QAction;

class KOVRINEditor_ToolBar : public QToolBar
{
    Q_OBJECT

    // The buttons on the toolbar, in order; first, since making each member appends to it.
    QList<QAction *> mItems;

public:
    // One button: its name, built-in caption and the resource picture it shows.
    struct ButtonRow {
        const char *name;
        const char *caption;
        const char *picture; // the picture's accessor name (EmbeddedPictures)
    };
    // The thirteen buttons in toolbar order.
    static const QList<ButtonRow> &table();

    explicit KOVRINEditor_ToolBar(QWidget *parent = nullptr);
    Q_DISABLE_COPY(KOVRINEditor_ToolBar)

    QAction *const ToolItemNew;
    QAction *const ToolItemOpen;
    QAction *const ToolItemSave;
    QAction *const ToolItemUndo;
    QAction *const ToolItemRedo;
    QAction *const ToolItemCut;
    QAction *const ToolItemCopy;
    QAction *const ToolItemPaste;
    QAction *const ToolItemPrint;
    QAction *const ToolItemCircuit;
    QAction *const ToolItemOptions;
    QAction *const ToolItemSyntax;
    QAction *const ToolItemProgram;

    int Count() const { return int(mItems.size()); }
    // The button at index i of those still on the toolbar; null outside 0 .. Count - 1.
    QAction *Item(int i) const { return mItems.value(i); }
    // Takes the button at index i off the toolbar; it lives on as its member.
    void Remove(int i);

private:
    QAction *button(int row);
};
