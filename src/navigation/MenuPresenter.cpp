/*
 * The default presenter hands the menu to QMenu::exec, which blocks until an entry is chosen or
 * dismissed.
 */
#include "navigation/MenuPresenter.h"

#include <QMenu>

namespace
{

class QtMenuPresenter final : public MenuPresenter
{
public:
    QAction *exec(QMenu &menu, const QPoint &globalPos) override { return menu.exec(globalPos); }
};

} // namespace

std::unique_ptr<MenuPresenter> MenuPresenter::makeDefault()
{
    return std::make_unique<QtMenuPresenter>();
}
