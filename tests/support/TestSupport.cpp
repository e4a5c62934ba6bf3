/*
 * Replaces the program's windows, choosers, keyboard, fonts, screen and folders with doubles that
 * a test can script and read back. The doubles hold no script of their own: all answers and
 * records live in one shared Doubles object behind state(). A test fills the answer queues, the
 * code under test reaches a double through its platform interface, and the double takes the next
 * answer and records the call. installTestDoubles must run before any of this takes effect; after
 * that, resetting the shared object is enough to start afresh.
 */
#include "TestSupport.h"

#include "app/ModuleState.h"
#include "platform/Folders.h"
#include "platformgui/ColorChooser.h"
#include "platformgui/FileChooser.h"
#include "text/MessageCenter.h"
#include "platformgui/FontList.h"
#include "platformgui/Keyboard.h"
#include "platformgui/MessageBoxes.h"
#include "platformgui/ModalWindows.h"
#include "platformgui/ScreenSize.h"
#include "platformgui/SystemOpener.h"

#include <QDialog>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

namespace ostrel::test
{

namespace
{

// The answer lists are queues consumed from the front, one entry per call; the records beside them
// grow at the back in call order.
struct Doubles {
    QList<ShownMessage> messages;
    QList<int> answers;
    QStringList urls;
    QString programFolder;
    QStringList fonts;
    Qt::KeyboardModifiers modifiers;
    QSet<int> keysDown;
    QList<FileChoice> fileChoices;
    QStringList fileAnswers;
    QList<int> saveTypes;
    QList<std::function<void(QDialog &)>> modalSteps;
    QStringList modalWindows;
    QList<ColorChoice> colorChoices;
    QList<QColor> colorAnswers;
    QSize screen = defaultScreenSize();
};

// A function-local static is built on first use, so it is ready whichever function asks first.
Doubles &state()
{
    static Doubles doubles;
    return doubles;
}

// An empty folder that stands for the program's folder during the whole test run.
QString runProgramFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

class RecordingMessageBoxes final : public platform::MessageBoxes
{
public:
    // Without a scripted answer the box answers with the default that its code encodes, so a test
    // need only script the boxes where it wants something else.
    int show(const QString &text, int code, const QString &title) override
    {
        Doubles &s = state();
        const int answer = s.answers.isEmpty()
                               ? platform::MessageBoxCode::decode(code).defaultAnswer()
                               : s.answers.takeFirst();
        s.messages.append({text, code, title, answer, {}, {}});
        return answer;
    }

    // Draws on the same answer queue as show, so answers must be scripted in the order in which
    // both kinds appear. With an empty queue it answers Ok. It has no code or title, so these are
    // recorded as 0 and empty.
    int showDialog(const QString &message, const QString &explanation,
                   const QString &actionCaption, const QString &cancelCaption) override
    {
        Doubles &s = state();
        const int answer = s.answers.isEmpty() ? int(Ok) : s.answers.takeFirst();
        ShownMessage shown{message, 0, QString(), answer, {}, {}};
        shown.explanation = explanation;
        shown.buttons = {actionCaption, cancelCaption};
        s.messages.append(shown);
        return answer;
    }
};

class RecordingOpener final : public platform::SystemOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        state().urls.append(url.toString());
        return true;
    }
};

class ScriptedFileChooser final : public platform::FileChooser
{
public:
    // Open and save share one queue: with two paths scripted, an open followed by a save gets the
    // first and then the second. An empty queue gives an empty path. The false in the record marks
    // an open, where saveFile writes true.
    QString openFile(const QString &title, const QString &startFolder,
                     const QList<platform::FileType> &types) override
    {
        Doubles &s = state();
        const QString answer = s.fileAnswers.isEmpty() ? QString() : s.fileAnswers.takeFirst();
        s.fileChoices.append({title, startFolder, filterText(types), answer, false, {}});
        return answer;
    }

    platform::SaveChoice saveFile(const QString &title, const QString &startFolder,
                                  const QString &suggestedName,
                                  const QList<platform::FileType> &types) override
    {
        Doubles &s = state();
        const QString answer = s.fileAnswers.isEmpty() ? QString() : s.fileAnswers.takeFirst();
        // The type has a queue of its own, which openFile leaves alone; a save with none scripted
        // gets type 0.
        const int type = s.saveTypes.isEmpty() ? 0 : s.saveTypes.takeFirst();
        s.fileChoices.append({title, startFolder, filterText(types), answer, true, suggestedName});
        return {answer, type};
    }
};

class ScriptedModalWindows final : public platform::ModalWindows
{
public:
    // Nothing is shown and no event loop is started here: the scripted step acts on the window
    // directly, and with no step left the call returns at once.
    void runModal(QDialog &window) override
    {
        Doubles &s = state();
        s.modalWindows.append(window.objectName());
        if (s.modalSteps.isEmpty())
            return;
        // The step is taken off the queue before it runs, because it may itself open a modal
        // window, which must then get the next step and not this one again.
        const std::function<void(QDialog &)> step = s.modalSteps.takeFirst();
        step(window);
    }
};

class ScriptedColorChooser final : public platform::ColorChooser
{
public:
    QColor chooseColor(const QColor &start, const QString &prompt) override
    {
        Doubles &s = state();
        // An empty queue gives an invalid QColor, which is recorded like any other answer.
        const QColor answer = s.colorAnswers.isEmpty() ? QColor() : s.colorAnswers.takeFirst();
        s.colorChoices.append({start, prompt, answer});
        return answer;
    }
};

class FixedFontList final : public platform::FontList
{
public:
    QStringList families() const override { return state().fonts; }
};

class ScriptedKeyboard final : public platform::Keyboard
{
public:
    Qt::KeyboardModifiers modifiers() const override { return state().modifiers; }
    // Modifier keys are answered from the modifiers, so both queries agree after
    // setKeyboardModifiers; listing such a key in setKeysDown has no effect. Other keys are looked
    // up in keysDown.
    bool isKeyDown(int macKeyCode) const override
    {
        if (const Qt::KeyboardModifier modifier = modifierOf(macKeyCode); modifier)
            return state().modifiers.testFlag(modifier);
        return state().keysDown.contains(macKeyCode);
    }
};

class FixedScreenSize final : public platform::ScreenSize
{
public:
    QSize mainScreen() const override { return state().screen; }
};

// The real special folders (TestMain points HOME and the XDG folders at a private place),
// with the program's folder replaced.
class TestFolders final : public platform::Folders
{
public:
    TestFolders() : real_(platform::Folders::makeDefault()) {}
    QString preferences() const override { return real_->preferences(); }
    QString documents() const override { return real_->documents(); }
    QString systemTemporary() const override { return real_->systemTemporary(); }
    // Only the path is made up here, inside the current program folder; no such file is created.
    QString executable() const override
    {
        return QDir(program()).filePath(QStringLiteral("ostrel"));
    }
    // Read from the shared state at each call, so setProgramFolder works without installing the
    // folders again.
    QString program() const override { return state().programFolder; }

private:
    std::unique_ptr<platform::Folders> real_;
};

} // namespace

QStringList defaultFontList()
{
    return {QStringLiteral("Courier"), QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans"),
            QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monaco")};
}

void installTestDoubles()
{
    platform::MessageBoxes::set(std::make_unique<RecordingMessageBoxes>());
    platform::SystemOpener::set(std::make_unique<RecordingOpener>());
    platform::FontList::set(std::make_unique<FixedFontList>());
    platform::Keyboard::set(std::make_unique<ScriptedKeyboard>());
    platform::Folders::set(std::make_unique<TestFolders>());
    platform::FileChooser::set(std::make_unique<ScriptedFileChooser>());
    platform::ModalWindows::set(std::make_unique<ScriptedModalWindows>());
    platform::ColorChooser::set(std::make_unique<ScriptedColorChooser>());
    platform::ScreenSize::set(std::make_unique<FixedScreenSize>());
    // The shared state starts without a program folder or fonts, so it has to be filled before the
    // first test.
    resetTestDoubles();
}

// Drops every script and record at once. The program folder and fonts are empty in a new Doubles
// and need setting afterwards; the screen size gets its default from the struct.
void resetTestDoubles()
{
    state() = Doubles{};
    state().programFolder = runProgramFolder();
    state().fonts = defaultFontList();
}

// Goes beyond the doubles: the program's own module state and the message center are reset as
// well.
void resetAllState()
{
    resetTestDoubles();
    ResetModuleState();
    MessageCenter::reset();
}

// Gives its owner a temporary program folder of its own. The folder is set after the reset, which
// would otherwise point it back to the folder shared by the whole run.
FreshDoubles::FreshDoubles() : folder_(std::make_unique<QTemporaryDir>())
{
    resetTestDoubles();
    setProgramFolder(folder_->path());
}

// The body runs before folder_ is destroyed, so the shared state has left the temporary folder by
// the time it is deleted.
FreshDoubles::~FreshDoubles()
{
    resetTestDoubles();
}

QString FreshDoubles::programFolder() const
{
    return folder_->path();
}

QString FreshDoubles::inProgram(const QString &relative) const
{
    return QDir(folder_->path()).filePath(relative);
}

// Returns a copy, so a list taken earlier neither grows with later messages nor empties on a
// reset.
QList<ShownMessage> shownMessages()
{
    return state().messages;
}
void clearMessages()
{
    state().messages.clear();
}
// Replaces what is left of an earlier script instead of adding to it; the other script functions
// do the same.
void scriptAnswers(const QList<int> &answers)
{
    state().answers = answers;
}
QStringList openedUrls()
{
    return state().urls;
}
void clearOpenedUrls()
{
    state().urls.clear();
}
void setProgramFolder(const QString &path)
{
    state().programFolder = path;
}
QString programFolder()
{
    return state().programFolder;
}
// Empties the folder of the whole run, even while setProgramFolder has the program looking
// elsewhere.
void emptyRunProgramFolder()
{
    emptyFolder(runProgramFolder());
}
// The names in keep count only for direct entries of path; a kept folder stays with all its
// contents, and the folder at path itself remains.
void emptyFolder(const QString &path, const QStringList &keep)
{
    // Hidden brings in dot files and System brings in broken links, which a plain listing leaves
    // out and which would otherwise survive into the next test.
    const auto entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (keep.contains(entry.fileName()))
            continue;
        // A link to a folder is removed as a link; going into it would delete files outside the
        // folder being emptied.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}
void setInstalledFonts(const QStringList &families)
{
    state().fonts = families;
}
void setKeyboardModifiers(Qt::KeyboardModifiers modifiers)
{
    state().modifiers = modifiers;
}
void setScreenSize(const QSize &size)
{
    state().screen = size;
}
// The given keys become the whole set, so an empty list releases every key.
void setKeysDown(const QList<int> &macKeyCodes)
{
    state().keysDown = QSet<int>(macKeyCodes.begin(), macKeyCodes.end());
}

QList<FileChoice> fileChoices()
{
    return state().fileChoices;
}
void scriptSaveTypes(const QList<int> &types)
{
    state().saveTypes = types;
}

void scriptFileChoices(const QStringList &paths)
{
    state().fileAnswers = paths;
}
// Each step serves one modal window, in the order in which they open; a window beyond the last
// step is still recorded.
void scriptModalWindows(const QList<std::function<void(QDialog &)>> &steps)
{
    state().modalSteps = steps;
}
// Holds object names, not titles, and includes windows for which no step was left.
QStringList shownModalWindows()
{
    return state().modalWindows;
}

QList<ColorChoice> colorChoices()
{
    return state().colorChoices;
}
void scriptColorChoices(const QList<QColor> &colors)
{
    state().colorAnswers = colors;
}

} // namespace ostrel::test
