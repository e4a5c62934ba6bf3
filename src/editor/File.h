#pragma once
// Program files between disk and editor windows: open, new, untitled, save, save as,
// refresh, the open-file lookup and deletion with a report. The encoding guess and the
// decoding of the bytes are app/ProgramFile.h's.

#include <QFileInfo>
#include <QString>

class KOVRINEditor;

namespace File
{

// Loads the file into the window. A file that cannot be read (missing, unreadable, not a
// regular file, 2 GiB or larger) is named in a stop message and changes nothing; then false.
bool Open(KOVRINEditor *window, const QFileInfo &file);
// Makes the window an empty untitled document with the next untitled number.
void OpenNew(KOVRINEditor *window);
// A new window holding the file's text as an untitled, changed document; Convert To Q2 is
// disabled in it when disable is true. Null when the file cannot be read (the new window is
// closed again).
KOVRINEditor *OpenUntitled(const QFileInfo &file, bool disable);
// true when the document was written or had nothing to write.
bool Save(KOVRINEditor *window);
// true when the document was written to the file chosen in the save dialog.
bool SaveAs(KOVRINEditor *window);
// Rebuilds the window's text from a saved copy of itself in the run's temporary folder.
void Refresh(KOVRINEditor *window);
void Refresh_NewForm(KOVRINEditor *window);
// The listed window showing exactly that path (letter case counts), or null.
KOVRINEditor *IsOpen(const QFileInfo &file);
// Deletes the file; says so when it is still there afterwards.
void Delete(const QFileInfo &file);

// "x.bas - Ostrel", "New 3 - Ostrel".
QString TitleFor(const QString &documentName);
// What ends every title: the OEM edition's title, else "Ostrel" in the current language.
QString ProductTitle();

} // namespace File
