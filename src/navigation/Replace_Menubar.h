#pragma once
// The find window's own menu: one Edit menu with Cut, Copy and Paste, acting on the find
// window's focused text field. One shared set of actions, made on first use; every find
// window's menu bar shows this same menu. Captions stay in English.

#include <QObject>

class QAction;
class QMenu;

class Replace_Menubar : public QObject
{
    Q_OBJECT

public:
    // Made on first use, owned by the application object.
    static Replace_Menubar &shared();
    ~Replace_Menubar() override;

    QMenu *const EditMenu;
    QAction *const EditCut;
    QAction *const EditCopy;
    QAction *const EditPaste;

private:
    explicit Replace_Menubar(QObject *parent);
};
