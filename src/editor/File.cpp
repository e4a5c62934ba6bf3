/*
 * Reads program text from disk into editor windows and writes it back. Opening runs readBytes,
 * then setDocument to decode and load, and then gives the window its fileDescription, newCount and
 * title, settles the changed flag and lists the window through Form::Opened. Saving goes through
 * writeDocument, with problemSaving as the report on failure. The window's fileDescription decides
 * the route of a save: when it is set, Save writes there; when it is empty, Save turns to SaveAs.
 */
#include "editor/File.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/ProgramFile.h"
#include "app/Foreign.h"
#include "app/Mru.h"
#include "editfield/CodeEditField.h"
#include "editor/Form.h"
#include "editor/KOVRINEditor.h"
#include "platformgui/MouseCursor.h"

#include <QAction>
#include <QFile>

#include <optional>

namespace File
{

namespace
{

void stop(const QString &text)
{
    CrossPlatform::Say(text, 16, Foreign::Foreign(11623, QStringLiteral("Internal Error")));
}

// The file that was not written and why, on the lines below the message.
void problemSaving(KOVRINEditor *window, const QFileInfo &file)
{
    QString reason = window->TestField()->SaveError();
    // "Disk full" becomes "Disk full.", "Disk full." stays as it is, and an empty reason stays
    // empty instead of becoming a lone full stop.
    if (!reason.isEmpty() && !reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    stop(Foreign::Foreign(11625, QStringLiteral("Problem saving file")) + CrossPlatform::lineBreak() +
         file.absoluteFilePath() + CrossPlatform::lineBreak() + reason);
}

// The file's bytes, or nothing (with a stop message naming the file) when it cannot be read.
std::optional<QByteArray> readBytes(const QFileInfo &file)
{
    const QString path = file.absoluteFilePath();
    QFile stream(path);
    // The open is tried only on a regular file, so a folder or a missing file goes straight to the
    // explanation below.
    if (!file.isFile() || !stream.open(QIODevice::ReadOnly)) {
        // Why, in the user's terms: a folder and a missing file are the common cases; anything
        // else (no read permission, a device) is said as the system says it.
        const QFileInfo now(path);
        // The order matters: a folder exists too and is not a regular file, so it must be
        // recognised first, and the stream's own error text is left for what the three tests do
        // not explain.
        const QString why =
            now.isDir()     ? Foreign::Foreign(12009, QStringLiteral("It is a folder, not a file."))
            : !now.exists() ? Foreign::Foreign(12010, QStringLiteral("There is no such file."))
            : !now.isFile() ? Foreign::Foreign(12011, QStringLiteral("It is not a regular file."))
                            : stream.errorString() + QLatin1Char('.');
        CrossPlatform::Say(Foreign::Foreign(12008, QStringLiteral("Cannot open the file '")) +
                               path + QStringLiteral("'.") + CrossPlatform::lineBreak() + why,
                           16, CrossPlatform::ApplicationName());
        return std::nullopt;
    }
    // Tested before reading, so that an oversized file is refused without being loaded into
    // memory.
    if (stream.size() > ProgramFile::kLargestProgramFile) {
        CrossPlatform::Say(Foreign::Foreign(12012, QStringLiteral("The file '")) + path +
                               Foreign::Foreign(12013, QStringLiteral(
                                                           "' is too large to open (2 GB or more).")),
                           16, CrossPlatform::ApplicationName());
        return std::nullopt;
    }
    // An empty file gives an empty array, not nullopt: callers must test the optional for failure
    // and the array for emptiness separately.
    return stream.readAll();
}

// Loads bytes into the edit control, which also empties its undo history. Returns whether a
// save writes back the characters read (line ends and encoding aside).
bool setDocument(KOVRINEditor *window, const QByteArray &bytes, bool waitCursor)
{
    platform::MouseCursor &cursor = platform::MouseCursor::current();
    if (waitCursor)
        cursor.set(Qt::WaitCursor);
    // Set by the decoder through the pointer below when the bytes do not survive the decoding; the
    // caller then shows cautionNotText.
    bool notText = false;
    window->TestField()->setText(ProgramFile::DecodeProgramText(bytes, &notText));
    if (waitCursor)
        cursor.set(Qt::ArrowCursor);
    return !notText;
}

// Opened, but not as the file's own bytes: the user hears it before editing, not after a save.
void cautionNotText(const QFileInfo &file)
{
    CrossPlatform::Say(
        Foreign::Foreign(12012, QStringLiteral("The file '")) + file.absoluteFilePath() +
            Foreign::Foreign(
                12014, QStringLiteral("' holds bytes that a save cannot write back as they are.")) +
            CrossPlatform::lineBreak() +
            Foreign::Foreign(12015, QStringLiteral("Saving it will rewrite those bytes.")),
        48, CrossPlatform::ApplicationName());
}

// The edit control's writer: UTF-8, CR LF line ends (LF with the Unix setting).
bool writeDocument(KOVRINEditor *window, const QFileInfo &file)
{
    return window->TestField()->Save(file, QStringLiteral("Text"), QStringConverter::Utf8);
}

} // namespace

QString ProductTitle()
{
    const App &app = theApp();
    return app.oemEditorTitle.isEmpty() ? Foreign::Foreign(11624, QStringLiteral("Ostrel"))
                                        : Foreign::ForeignOem(app.oemEditorTitle);
}

// KOVRINEditor::setTitle looks for this same " - " and ProductTitle() at the end to find where the
// document's name stops. The two must change together, or the modified mark lands at the very end
// of the title.
QString TitleFor(const QString &documentName)
{
    return documentName + QStringLiteral(" - ") + ProductTitle();
}

bool Open(KOVRINEditor *window, const QFileInfo &file)
{
    // Reading comes before the window is touched, so a failed open leaves its text, title and file
    // as they were.
    const std::optional<QByteArray> bytes = readBytes(file);
    if (!bytes)
        return false;
    window->TestField()->setText(QString());
    // An empty file skips the loading, since the control was just emptied, and counts as plain
    // text.
    const bool plainText = bytes->isEmpty() || setDocument(window, *bytes, true);
    // The absolute path is stored, so a later change of the working directory does not redirect a
    // save.
    window->fileDescription = QFileInfo(file.absoluteFilePath());
    // Zero takes the window out of the untitled numbering that Form::GetNewCount reads.
    window->newCount = 0;
    window->setTitle(TitleFor(file.fileName()));
    // Comes after the text is set, because a change reported by the control sets the flag again
    // through TestField_TextChanged.
    window->ClearTextHasChanged();
    Form::Opened(window);
    Mru::AddToMruList(file.absoluteFilePath());
    if (!plainText)
        cautionNotText(file);
    return true;
}

void OpenNew(KOVRINEditor *window)
{
    window->fileDescription.reset();
    // A reused window that is still listed counts with its old number: if it was "New 3" and that
    // is the highest, it becomes "New 4".
    window->newCount = Form::GetNewCount();
    window->setTitle(TitleFor(QStringLiteral("New ") + QString::number(window->newCount)));
    window->TestField()->setText(QString());
    window->ClearTextHasChanged();
    Form::Opened(window);
}

KOVRINEditor *OpenUntitled(const QFileInfo &file, bool disable)
{
    // Read before the window is made, so an unreadable file returns null with no window to clean
    // up.
    const std::optional<QByteArray> bytes = readBytes(file);
    if (!bytes)
        return nullptr;
    auto *window = new KOVRINEditor;
    const bool plainText = setDocument(window, *bytes, false);
    window->fileDescription.reset();
    window->newCount = 0;
    window->newCount = Form::GetNewCount();
    window->setTitle(TitleFor(QStringLiteral("New ") + QString::number(window->newCount)));
    window->ClearTextHasChanged();
    // The clearing above drops the line marks and the title's mark; setting the flag afterwards
    // makes the text count as unsaved, so closing the window asks.
    window->SetTextHasChanged();
    Form::Opened(window);
    // The item is set in both directions, so a later call with disable false enables it again.
    if (QAction *convert = KOVRINEditor::menuItem(QStringLiteral("mnuWizards_ConvertToQ2")))
        convert->setEnabled(!disable);
    if (!plainText)
        cautionNotText(file);
    return window;
}

bool Save(KOVRINEditor *window)
{
    if (!window->fileDescription)
        return SaveAs(window);
    // Nothing to write counts as success, which lets Form::CanClose go on.
    if (!window->TextHasChanged())
        return true;
    // A failed write returns before the title and the window's changed flag are touched, so the
    // text still counts as unsaved.
    if (!writeDocument(window, *window->fileDescription)) {
        problemSaving(window, *window->fileDescription);
        return false;
    }
    window->setTitle(TitleFor(window->fileDescription->fileName()));
    window->ClearTextHasChanged();
    window->newCount = 0;
    return true;
}

bool SaveAs(KOVRINEditor *window)
{
    window->activateWindow();
    const QString suggested =
        window->fileDescription ? window->fileDescription->fileName() : QString();
    const QString chosen = CrossPlatform::FileSaveAsDialogue(suggested);
    // No file chosen returns false, and a close that was waiting for this save is called off.
    if (chosen.isEmpty())
        return false;
    const std::optional<QFileInfo> previous = window->fileDescription;
    window->fileDescription = QFileInfo(chosen);
    if (!writeDocument(window, *window->fileDescription)) {
        // Copied before the old description is put back, because the report must name the file
        // that failed.
        const QFileInfo failed = *window->fileDescription;
        // The title still names the old file: so must the next Save.
        window->fileDescription = previous;
        problemSaving(window, failed);
        return false;
    }
    window->setTitle(TitleFor(window->fileDescription->fileName()));
    window->ClearTextHasChanged();
    window->newCount = 0;
    // Reached only after a successful write, so a failed name does not enter the list of recent
    // files.
    Mru::AddToMruList(window->fileDescription->absoluteFilePath());
    return true;
}

void Refresh(KOVRINEditor *window)
{
    // Remembered now because both the write and the reload below can alter the changed state.
    const bool changed = window->TextHasChanged();
    // Inside this run's private temporary folder: no other user can guess or plant it.
    const QFileInfo copy = CrossPlatform::File(QStringLiteral("temporary"), QStringLiteral(".sav"));
    if (copy.filePath().isEmpty() || !writeDocument(window, copy)) {
        problemSaving(window, copy);
        return;
    }
    QFile stream(copy.absoluteFilePath());
    // When the copy cannot be opened, the window simply keeps its present text.
    if (stream.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = stream.readAll();
        // Closed before the removal at the end, since Windows does not delete a file that is held
        // open.
        stream.close();
        window->TestField()->setText(QString());
        if (!bytes.isEmpty())
            setDocument(window, bytes, true);
    }
    // Writing the copy marked the text saved: only its own file may.
    if (changed)
        window->SetTextHasChanged();
    else
        window->ClearTextHasChanged();
    QFile::remove(copy.absoluteFilePath());
}

void Refresh_NewForm(KOVRINEditor *)
{
}

KOVRINEditor *IsOpen(const QFileInfo &file)
{
    const QString path = file.absoluteFilePath();
    // Untitled windows have no fileDescription and are passed over; with several windows on the
    // same path the first in list order is returned.
    for (KOVRINEditor *w = Form::First(); w; w = w->nextForm)
        if (w->fileDescription &&
            CrossPlatform::IsSameFilename(w->fileDescription->absoluteFilePath(), path))
            return w;
    return nullptr;
}

void Delete(const QFileInfo &file)
{
    if (file.filePath().isEmpty() || !file.exists())
        return;
    const QString path = file.absoluteFilePath();
    QFile::remove(path);
    // The outcome is judged by asking the file system again, not by remove's result or the details
    // cached in the argument. A file that has gone by other means therefore gives no message.
    if (QFileInfo::exists(path))
        stop(Foreign::Foreign(11622, QStringLiteral("Failed to delete file '")) + path +
             QStringLiteral("'"));
}

} // namespace File
