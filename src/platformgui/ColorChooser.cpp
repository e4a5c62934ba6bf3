/*
 * Provides the default colour chooser, a modal QColorDialog over the active window whose answer is
 * returned unchanged.
 */
#include "platformgui/ColorChooser.h"

#include "platformgui/MouseCursor.h"

#include <QApplication>
#include <QColorDialog>

namespace platform
{

namespace
{

class QtColorChooser final : public ColorChooser
{
public:
    QColor chooseColor(const QColor &start, const QString &prompt) override
    {
        // Lives until the return, so it spans the whole time the dialog is up.
        ArrowWhileShown arrow;
        // QColorDialog answers an invalid colour on Cancel.
        return QColorDialog::getColor(start, QApplication::activeWindow(), prompt);
    }
};

} // namespace

std::unique_ptr<ColorChooser> ColorChooser::makeDefault()
{
    return std::make_unique<QtColorChooser>();
}

} // namespace platform
