#pragma once
// The open top-level windows of one kind, for a test that closes what it left behind.

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace ostrel::test
{

// Guarded, so that a window another one takes along on closing is skipped.
template <class Window>
QList<QPointer<Window>> topLevelWindows()
{
    QList<QPointer<Window>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(w))
            windows.append(window);
    return windows;
}

} // namespace ostrel::test
