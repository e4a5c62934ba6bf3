// Opens a program file, makes it longer than a file-size limit and saves it under that limit,
// in a process of its own: the limit and the SIGXFSZ disposition are process-wide, and the
// start-up under test is the editor application's own. Prints what the save did.
//
// usage: save_under_limit FILE LIMIT_BYTES
#include "TestSupport.h"
#include "app/App.h"
#include "editfield/CodeEditField.h"
#include "editor/EditorApplication.h"
#include "editor/File.h"
#include "editor/KOVRINEditor.h"

#include <cstdio>
#include <memory>

#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    EditorApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ostrel::test::installTestDoubles();
    const QString file = QString::fromLocal8Bit(argv[1]);
    const rlim_t limit = rlim_t(QByteArray(argv[2]).toULongLong());

    auto app = std::make_unique<App>();
    EditorApp::Install(*app);
    auto *window = new KOVRINEditor;
    if (!File::Open(window, QFileInfo(file)))
        return 3;
    window->TestField()->Insert(0, QString(qsizetype(limit) * 2, QLatin1Char('x')));
    const QString edited = window->TestField()->Text();

    rlimit limited{};
    getrlimit(RLIMIT_FSIZE, &limited);
    limited.rlim_cur = limit;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
        return 4;
    const bool saved = File::Save(window);

    const auto messages = ostrel::test::shownMessages();
    std::printf("saved=%d\nchanged=%d\nkept=%d\nmessages=%d\n", saved,
                window->TextHasChanged(), window->TestField()->Text() == edited,
                int(messages.size()));
    for (const auto &message : messages)
        std::printf("message=%s\n", message.text.toUtf8().constData());
    delete window;
    app.reset();
    return 0;
}
