// Ostrel's start and stop: the QApplication, the one App, the first window, and the orderly
// end that writes the settings and removes this run's temporary files.
#include "app/App.h"
#include "platform/BuildInformation.h"
#include "platformgui/Keyboard.h"
#include "platform/QuitSignals.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "programming/DownloadStage.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    QApplication::setApplicationVersion(platform::BuildInformation::current().versionText());
    // Key queries made outside a key event rely on key events being followed from the start.
    platform::Keyboard::current();
    platform::QuitSignals::install();

    App app;
    Kovrin::InstallDownloadRoad();
    // Until the editor window exists, a plain window stands in for it under the editor's
    // title. It opens where the first editor window opens: after the settings (and so the
    // language) are loaded, before the edition notice. Closing it ends the program.
    QWidget window;
    app.openFirstWindow = [&window] {
        window.setWindowTitle(QStringLiteral("New 1 - ") +
                              Foreign::Foreign(11624, QStringLiteral("Ostrel")));
        window.resize(800, 600);
        window.show();
    };
    app.Event_Open();

    const int status = application.exec();
    app.Event_Close();
    CrossPlatform::RemoveTemporaryFiles();
    return status;
}
