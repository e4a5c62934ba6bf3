/*
 * Keeps Qt's stack of override cursors down to one entry or none, and lends the arrow to modal
 * boxes through a scope object that saves the shape and restores it.
 */
#include "platformgui/MouseCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform
{

namespace
{

class QtMouseCursor final : public MouseCursor
{
public:
    void set(Qt::CursorShape shape) override
    {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        // Empties the whole stack, entries pushed elsewhere included, so the new shape replaces
        // the old one instead of covering it.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        if (shape != Qt::ArrowCursor)
            QGuiApplication::setOverrideCursor(QCursor(shape));
    }

    Qt::CursorShape shape() const override
    {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return Qt::ArrowCursor;
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::ArrowCursor;
    }
};

} // namespace

std::unique_ptr<MouseCursor> MouseCursor::makeDefault()
{
    return std::make_unique<QtMouseCursor>();
}

ArrowWhileShown::ArrowWhileShown() : saved_(MouseCursor::current().shape())
{
    MouseCursor::current().set(Qt::ArrowCursor);
}

// Nested boxes unwind in reverse order, so the outermost one restores the original shape.
ArrowWhileShown::~ArrowWhileShown()
{
    MouseCursor::current().set(saved_);
}

} // namespace platform
