/*
 * Runs a dialog in a nested event loop, made application-modal first so the program's other
 * windows take no input meanwhile.
 */
#include "platformgui/ModalWindows.h"

#include <QDialog>

namespace platform
{

namespace
{

class QtModalWindows final : public ModalWindows
{
public:
    void runModal(QDialog &window) override
    {
        window.setWindowModality(Qt::ApplicationModal);
        window.exec();
    }
};

} // namespace

std::unique_ptr<ModalWindows> ModalWindows::makeDefault()
{
    return std::make_unique<QtModalWindows>();
}

} // namespace platform
