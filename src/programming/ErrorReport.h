#pragma once
// The compiler's error report (.err) and the message boxes of the chip operations.

#include <QFileInfo>
#include <QString>
#include <QStringList>

class KovrinEditorHost;

namespace Kovrin
{

// What an error report says.
struct ErrorReport {
    // -1: no error shown; 0: an error without a source line; above 0: the 1-based line.
    int line = -1;
    QString errorText;
    // The context lines, a blank line and the error text (the error text alone without
    // context).
    QString message;
    bool shown() const { return line >= 0; }
};

ErrorReport ReadErrorReport(const QStringList &lines);

// The line without its trailing comment (` ' ;` outside double quotes), blank runs made one,
// surrounding blanks removed.
QString UncommentLine(const QString &line);

// Reads the report and deals with the error it shows: with an editor window the line is
// selected and the error shown (a plain syntax error asks the automatic chip-type change
// first); without one the message becomes downloadFailReport. true when the report showed an
// error, and when it could not be opened (reported as an internal problem); false when it
// shows none, and then nothing was shown.
bool WasError(KovrinEditorHost *editor, const QFileInfo &errFile);

// Selects the 1-based line (none for 0 and below), then shows text with the status "Failed".
void ShowError(KovrinEditorHost *editor, int line, const QString &text);

// The message box of the chip operations: compilerReportDesc and the status head the text,
// compilerReportACtion and the status form the title; "Error" gives the stop icon, "Failed"
// the caution icon, anything else the note icon.
void Say(const QString &message, const QString &status);

// Refuses the operation named title while another holds the lock: "Cannot perform <title> as
// <locked> is in progress" in the box of the chip operations, headed by title. The running
// operation's report texts stay its own.
void RefuseWhileLocked(const QString &title);

} // namespace Kovrin
