// Ostrel's start and stop: the application, the one App, the editor's menus and first
// window, the documents named on the command line, and the orderly end that writes the
// settings and removes this run's temporary files.
#include "app/App.h"
#include "app/CrossPlatform.h"
#include "editfield/CodeEditField.h"
#include "editor/EditorApplication.h"
#include "editor/EmbeddedPictures.h"
#include "editor/InfoWindowHooks.h"
#include "editor/KOVRINAbout.h"
#include "editor/KOVRINEditor.h"
#include "navigation/EditFieldControls.h"
#include "navigation/FindWindow.h"
#include "options/KOVRINOptions.h"
#include "platform/BuildInformation.h"
#include "platform/QuitSignals.h"
#include "platformgui/Keyboard.h"
#include "editor/x_Matgraphic2.h"
#include "programming/DownloadStage.h"
#include "programming/KOVRINShell.h"

#include <QTimer>

int main(int argc, char **argv)
{
    EditorApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrel"));
    QApplication::setApplicationVersion(platform::BuildInformation::current().versionText());
    // Key queries made outside a key event rely on key events being followed from the start.
    platform::Keyboard::current();
    platform::QuitSignals::install();

    App app;
    // Program and Clear Hardware Memory go on from a good compile to the download window.
    Kovrin::InstallDownloadRoad();
    KOVRINShellCanvas::setBuiltInLogo(&x_Matgraphic2::Matgraphic2);
    KOVRINOptions::installLanguageHook();
    // The edit controls draw the program's own pictures.
    CodeEditField::setPictureSource(&EmbeddedPictures::byName);
    EditFieldControls::setPictureSource(&EmbeddedPictures::byName);
    // The problem report and the application's Help > About reach their windows through these.
    InstallInfoWindowHooks();
    // The first editor window's Open ends with the About window as a splash screen.
    KOVRINEditor::setSplashScreen([] { KOVRINAbout::ShowModal(); });
    EditorApp::Install(app);
    const QStringList documents = application.arguments().mid(1);
    // The open event and the documents run once the event loop has started, so that the
    // modal boxes they may show run inside it.
    QTimer::singleShot(0, &application, [&app, documents] {
        app.Event_Open();
        for (const QString &path : documents)
            EditorApp::Event_OpenDocument(path);
    });

    const int status = application.exec();
    FindWindow::closeForQuit();
    app.Event_Close();
    CrossPlatform::RemoveTemporaryFiles();
    return status;
}
