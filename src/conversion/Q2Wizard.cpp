/*
 * Runs one conversion from a switch string and a path, either directly or through the modal
 * window. Run stores both in a shared state, checks the file and then returns the state's success
 * flag. The accessors at the end reach that same state, which is how other code reads the switches
 * and path or reports success.
 */
#include "conversion/Q2Wizard.h"

#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "conversion/ConvertToQ2.h"
#include "conversion/ConvertToQ2_ForOstrel.h"
#include "platform/BuildInformation.h"
#include "platform/Folders.h"
#include "platformgui/FileChooser.h"
#include "platformgui/ModalWindows.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace Q2Wizard
{

namespace
{

// One set for the whole process, so values last until a setter or the next Run replaces them.
struct State {
    QString switches;
    QString filename;
    bool convertedOkay = false;
};

State &state()
{
    static State s;
    return s;
}

bool hasSwitch(const QString &switches, const char *name)
{
    // A plain substring search, so the leading hyphen in the name matters: "-NOPOPUP" does not
    // contain "-POPUP".
    return switches.contains(QLatin1String(name), Qt::CaseInsensitive);
}

} // namespace

bool Run(const QString &switches, const QString &path)
{
    State &s = state();
    s.switches = switches;
    s.filename = path;

    // Handled before any file check, because here the path names the text file to write, not a
    // program to convert.
    if (hasSwitch(switches, "-ABOUT")) {
        if (!path.isEmpty())
            return ReturnAboutInfoInFile(path);
        Say(QStringLiteral("Version : ") + Version());
        return true;
    }

    QString chosen = path;
    if (chosen.isEmpty()) {
        chosen = FileOpenDialogue();
        // An empty choice counts as cancelled and ends the run without a message.
        if (chosen.isEmpty())
            return false;
    }
    const QFileInfo file(chosen);
    if (!file.exists()) {
        Say(QStringLiteral("Cannot find file '") + chosen + QStringLiteral("'"));
        return false;
    }
    s.filename = file.absoluteFilePath();
    if (!s.filename.endsWith(QLatin1String(".bas"), Qt::CaseInsensitive)) {
        Say(QStringLiteral("File '") + s.filename +
            QStringLiteral("' does not have a '.bas' file extension"));
        return false;
    }

    // Cleared before either route, so an earlier success cannot be returned. The return value of
    // ConvertFile is not used below: success has to be reported through setConvertedOkay.
    s.convertedOkay = false;
    // If both switches are given, "-POPUP" wins and the window opens.
    if (hasSwitch(switches, "-NOPOPUP") && !hasSwitch(switches, "-POPUP")) {
        ConvertFile(s.switches, s.filename);
    } else {
        // The QPointer becomes null if the window is destroyed while it runs, and the delete below
        // then does nothing.
        QPointer<ConvertToQ2_ForOstrel> window = ConvertToQ2_ForOstrel::Instance();
        platform::ModalWindows::current().runModal(*window);
        // Closing destroys the window: the next opening starts from the stored switches.
        delete window.data();
    }
    return s.convertedOkay;
}

QString Version()
{
    return QStringLiteral("2.0.5 (") + platform::BuildInformation::current().buildEnvironment() +
           QStringLiteral(")");
}

bool ReturnAboutInfoInFile(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || QFileInfo(path).isDir())
        return false;
    // QSaveFile replaces the target on commit, so after a failed write an existing file keeps its
    // old content and the result is false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Version().toUtf8() + '\n');
    return file.commit();
}

void Say(const QString &message)
{
    CrossPlatform::Say(message, 64, QStringLiteral("Q2 Conversion Wizard"));
}

QString FileOpenDialogue()
{
    const QList<platform::FileType> types = {
        {QStringLiteral("KOVRIN Programs"), {QStringLiteral("bas")}},
        {QStringLiteral("Text Files"), {QStringLiteral("txt")}},
        {QStringLiteral("All Files"), {}},
    };
    return platform::FileChooser::current().openFile(
        QStringLiteral("Open KOVRIN Program for Conversion"),
        platform::Folders::current().program(), types);
}

// Each call uses a fresh converter, so no error text carries over. A failure is shown to the user
// here and also returned, so callers need not report it again.
bool ConvertFile(const QString &switches, const QString &path)
{
    conversion::ConvertToQ2 converter;
    if (converter.Convert(switches, path))
        return true;
    Say(Foreign::Foreign(12025, QStringLiteral("Cannot convert file '")) + path + QStringLiteral("': ") +
        converter.errorText());
    return false;
}

// Returns a copy, so changing the result leaves the stored switches alone; setSwitches is needed
// for that.
QString switches()
{
    return state().switches;
}
void setSwitches(const QString &value)
{
    state().switches = value;
}
QString filename()
{
    return state().filename;
}
void setFilename(const QString &value)
{
    state().filename = value;
}
bool convertedOkay()
{
    return state().convertedOkay;
}
void setConvertedOkay(bool value)
{
    state().convertedOkay = value;
}

} // namespace Q2Wizard
