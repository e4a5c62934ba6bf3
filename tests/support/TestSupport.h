#pragma once
// Helpers shared by the tests: recording doubles for every platform service that could show
// a window, open something with the system or read the real machine.
//
// installTestDoubles() runs once in the shared test main. Each test that looks at what a
// double recorded should start from a clean state: call resetTestDoubles() (or the specific
// clear...() function) in its SetUp.

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <memory>

class QDialog;
class QTemporaryDir;

namespace ostrel::test
{

// Replaces every platform service with its recording double and resets their state.
void installTestDoubles();

// Clears every record, answer queue and override back to the state installTestDoubles() gives.
void resetTestDoubles();

// Every double, app's module state (ResetModuleState) and the message bus back to the start
// of the run. The one reset a fixture calls in SetUp and TearDown.
void resetAllState();

// For one test: every double reset, and the program folder on a new empty folder. The
// doubles are reset again when it goes. Keep one as a member of a fixture.
class FreshDoubles
{
public:
    FreshDoubles();
    ~FreshDoubles();
    FreshDoubles(const FreshDoubles &) = delete;
    FreshDoubles &operator=(const FreshDoubles &) = delete;

    QString programFolder() const;
    // A path inside the program folder.
    QString inProgram(const QString &relative) const;

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

// ---- Message boxes and questions ----------------------------------------------------------
// One message box or question the code under test asked for. `code` is the full button and
// icon code as passed (16/32/48/64 icons, +3 Yes/No/Cancel, +4 Yes/No, +256 second button
// default); `answer` is what the double gave back.
struct ShownMessage {
    QString text;
    int code = 0;
    QString title;
    int answer = 0;
    // Only for a two-button dialog (showDialog): its explanation and button captions. Its
    // answers are 1 for the action button (also when no answer is scripted), 2 for cancel.
    QString explanation;
    QStringList buttons;
};

QList<ShownMessage> shownMessages();
void clearMessages();

// Answers for the next questions, taken first to last (6 Yes, 7 No, 2 Cancel, 1 OK).
// When the queue is empty the double presses the default button, as Return would:
// a plain message answers 1 (OK); a question answers 6 (Yes), or 7 (No) when +256 makes
// the second button the default.
void scriptAnswers(const QList<int> &answers);

// ---- System opener ------------------------------------------------------------------------
// URLs handed to the system opener (files as file:// URLs, web addresses as given).
// The double opens nothing and reports success.
QStringList openedUrls();
void clearOpenedUrls();

// ---- Program folder -----------------------------------------------------------------------
// The folder the program runs from ("the program's folder"). The double starts on an empty
// private temporary folder that lives for the whole test run and is emptied before each test
// (resetTestDoubles() goes back to it). Preferences, Documents and the system temporary
// folder are the real ones of the private HOME and XDG folders the test main sets up, which
// are emptied before each test as well.
void setProgramFolder(const QString &path);
QString programFolder();
// Empties the run's program folder; the test main does so before each test.
void emptyRunProgramFolder();
// Removes everything inside the folder but the entries named in keep.
void emptyFolder(const QString &path, const QStringList &keep = {});

// ---- Installed fonts ----------------------------------------------------------------------
// The double answers this fixed list unless a test sets another one.
QStringList defaultFontList();
void setInstalledFonts(const QStringList &families);

// ---- Keyboard state -----------------------------------------------------------------------
// The modifiers the key queries see as held down (none by default); Ctrl stands for Command.
void setKeyboardModifiers(Qt::KeyboardModifiers modifiers);
// Other keys held down, by Mac virtual key code (117 forward Delete, 115 Home, ...).
void setKeysDown(const QList<int> &macKeyCodes);

// ---- File chooser -------------------------------------------------------------------------
// One open-file or save-file dialog the code under test asked for; `filter` is the type list as one
// QFileDialog filter text; `answer` is what the double gave back.
struct FileChoice {
    QString title;
    QString startFolder;
    QString filter;
    QString answer;
    // A save dialog, and the name it suggested.
    bool save = false;
    QString suggestedName;
};
QList<FileChoice> fileChoices();
// Paths the next dialogs answer, first to last; an empty path is Cancel. When the queue is
// empty the dialog is cancelled.
void scriptFileChoices(const QStringList &paths);
// The positions in the type list of the types the next save dialogs answer with, first to
// last; when the queue is empty a save dialog answers its first type.
void scriptSaveTypes(const QList<int> &types);

// ---- Modal windows ------------------------------------------------------------------------
// What the next modal windows do while they are "shown", first to last: each step gets the
// window and may press its buttons. When the queue is empty the window returns untouched.
// The object names of the windows shown are recorded.
void scriptModalWindows(const QList<std::function<void(QDialog &)>> &steps);
QStringList shownModalWindows();

// ---- Colour chooser -----------------------------------------------------------------------
// One colour chooser the code under test asked for, and what the double gave back (an
// invalid colour is Cancel).
struct ColorChoice {
    QColor start;
    QString prompt;
    QColor answer;
};
QList<ColorChoice> colorChoices();
// Colours the next choosers answer, first to last; an invalid QColor() is Cancel. When the
// queue is empty the chooser is cancelled.
void scriptColorChoices(const QList<QColor> &colors);

// ---- Screen -------------------------------------------------------------------------------
// The main screen's size the code sees (defaultScreenSize() unless a test sets another).
inline QSize defaultScreenSize()
{
    return {1440, 900};
}
void setScreenSize(const QSize &size);

} // namespace ostrel::test
