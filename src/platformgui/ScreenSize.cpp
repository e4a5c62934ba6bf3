/*
 * Reads the primary screen from Qt on each call, so a changed resolution or main screen shows at
 * the next query.
 */
#include "platformgui/ScreenSize.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform
{

namespace
{

class QtScreenSize final : public ScreenSize
{
public:
    QSize mainScreen() const override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // QSize() has sides of -1 and so counts as empty, while availableHeight answers 0 without
        // a screen.
        return screen ? screen->geometry().size() : QSize();
    }
    int availableHeight() const override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry().height() : 0;
    }
};

} // namespace

std::unique_ptr<ScreenSize> ScreenSize::makeDefault()
{
    return std::make_unique<QtScreenSize>();
}

} // namespace platform
