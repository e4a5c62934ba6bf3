#pragma once
// The editor's side of the application: the QApplication that catches what escapes an event
// handler, the application-level menu handlers, the recent-files and compiler-test submenus,
// the first window, and the unhandled-exception dialog.

#include <QApplication>

#include <exception>

class App;

class EditorApplication : public QApplication
{
    Q_OBJECT

public:
    EditorApplication(int &argc, char **argv);

    // Delivers the event; an exception that escapes its handler goes to the exception
    // dialog instead of through the event loop.
    bool notify(QObject *receiver, QEvent *event) override;
};

namespace EditorApp
{

// Installs the hooks through which App reaches the editor: the first window, the menus, the
// recent-files list, the exception dialog at timer and job boundaries. Call before
// App::Event_Open.
void Install(App &app);

// The Quit/Continue dialog of an exception that reached the event loop. Quit runs the quit
// sequence (the save questions, then the end of the event loop, after which the settings are
// written). Returns true: the exception counts as handled.
bool Event_UnhandledException(std::exception_ptr problem);

// File > Quit: asks every window to close, last listed first; stops when one stays open, else
// ends the event loop.
void Quit();

// The Open Recent submenu made to show the list.
void PopulateMruListMenu();
// Appends the compiler-test item of the chip type, or with an empty type the whole list.
void PopulateOpenCompilerTests(const QString &chipType);

// Opens documents named on the command line, one by one, as the desktop's open requests.
void Event_OpenDocument(const QString &path);

} // namespace EditorApp
