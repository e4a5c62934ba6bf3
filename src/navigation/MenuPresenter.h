#pragma once
// Shows a pop-up menu and waits for the choice: QMenu::exec, replaceable so that tests choose
// an entry (or dismiss the menu) without a menu on screen.

#include "platform/Service.h"

#include <QPoint>

class QAction;
class QMenu;

class MenuPresenter : public platform::Service<MenuPresenter>
{
public:
    // The chosen action, null when the menu was dismissed.
    virtual QAction *exec(QMenu &menu, const QPoint &globalPos) = 0;

    static std::unique_ptr<MenuPresenter> makeDefault();
};
