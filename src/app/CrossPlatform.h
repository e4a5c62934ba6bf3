#pragma once
// The program's shared services: logical folders and temporary files, messages and manuals,
// chip part names, small text utilities and keyboard queries. Everything runs on the GUI
// thread. Positions are 1-based and count characters (UTF-16 units), as the callers expect.
//
// The serial-port functions of this module are declared in app/SerialPortAccess.h.

#include <QFileInfo>
#include <QString>

namespace CrossPlatform
{

// ---- Line breaks -----------------------------------------------------------------------
// lineBreak is LF alone: every message, report and generated text broken with it uses LF.
QString vbCr();
QString vbLf();
QString lineBreak();
QString vbTab();

// ---- Text utilities --------------------------------------------------------------------
// A file-name character: a letter or digit (either case), "_", "-" or ".". The separators
// backslash, slash and colon, the space and all other punctuation are not. The empty text
// is not.
bool AlphaNumeric(const QString &ch);
// true when ch occurs in "0123456789abcdefghijklmnopqrstuvwxyz" + extra, letter case ignored.
bool CharIsAlphaNumeric(const QString &ch, const QString &extra);
// Exact, case-sensitive comparison: the one place two paths are compared.
bool IsSameFilename(const QString &a, const QString &b);
// Remove leading (LTrimCrLf) or trailing and leading (TrimCrLf) characters of code 32 or less.
QString LTrimCrLf(const QString &text);
QString TrimCrLf(const QString &text);
// Overwrites text from position on with replacement; a replacement running past the end
// extends the text. Positions outside 1..length+1 are taken as the nearest end.
void SetMid(QString &text, int position, const QString &replacement);
// Replaces every occurrence of find, ignoring case, in one left-to-right pass; a replacement
// that holds find is not replaced again. An empty find changes nothing.
QString Substitute(const QString &text, const QString &find, const QString &replacement);
// Repeats Substitute while the text still holds find, so occurrences that a replacement forms
// with its neighbours are replaced too. It always ends: it stops when a pass changes nothing,
// after one pass when the replacement itself holds find, and at the latest after as many
// passes as the text had characters plus one.
QString SubstituteAll(const QString &text, const QString &find, const QString &replacement);
// Lone CRs, lone LFs and CR LF pairs all become CR LF.
QString ConvertUnixToWindowsCrLf(const QString &text);

// ---- Keyboard --------------------------------------------------------------------------
// Whether the key with this Mac virtual key code is down now; for Home, Page Up, forward
// Delete, End, Page Down and the arrows also true when key (the character the current key
// event typed) starts with the control character that key types.
bool AsyncKeyDown(const QString &key, int keyCode);
// true while the command key (Ctrl here) is held down.
bool ControlKeyHeld();
// Nothing to do on this platform.
void VelmarRegistryLoad();

// ---- Folders and files -----------------------------------------------------------------
// The name of the program's executable as the reports and titles give it.
QString ApplicationName();
// The file name of an executable here: the name in lower case, nothing appended.
QString AddExeExtension(const QString &name);

// The file `name` in the logical folder `kind` (letter case of the kind ignored):
//   "compiler"        compiler_mac beside the program (made when missing); a name holding
//                     "/" or ".." gives no reference
//   "documents"       the user's Documents folder
//   "settings"        the Preferences folder (~/.config)
//   "temporary"       this run's private folder inside App.useMacTempPath when that names an
//                     existing folder, else inside the system's temporary folder. A name
//                     beginning with "." is an extension: it gets the run's one base name.
//   "samples", "oemdatasheets"
//                     in an OEM edition oem/samples and oem/datasheets (never made),
//                     otherwise samples and oemdatasheets beside the program (made)
//   "oem" (any case)  the folder of that spelling beside the program, never made
//   ""                the program folder itself
//   anything else     the folder of that name beside the program (made when missing)
// An empty name gives the folder. The file need not exist. An empty QFileInfo (no path)
// means no reference could be made.
QFileInfo File(const QString &kind, const QString &name);
// File(kind, "").
QFileInfo Path(const QString &kind);
// An image of an OEM edition: File(kind, base + extension) when it exists; without an
// extension the first of .bmp, .jpg, .gif, .png that exists. An empty kind means "oem".
// An empty QFileInfo when there is none.
QFileInfo FindOemImageFile(const QString &base, const QString &kind, const QString &extension);
// The folder part of a path, with its trailing "/": /home/ann/blink.bas gives /home/ann/.
// A path without a "/" gives the empty text.
QString TrimDirectory(const QString &path);
// The path as a command line takes it. Paths here are already POSIX paths, so it comes back
// unchanged (":" is an ordinary file-name character).
QString MacStrip(const QString &path);

// The base name the temporary files of this run share (empty until the first request).
QString tmpFilename();
// Removes this run's private temporary folders and forgets the base name. Runs at quit.
void RemoveTemporaryFiles();

// ---- Messages and manuals --------------------------------------------------------------
// Tells the user something in a modal box with one OK button. icon: 16 stop, 48 caution,
// 64 note (0 counts as 64). The mouse cursor becomes the standard arrow first.
void Say(const QString &text, int icon, const QString &title);
// A message box or question with the full button-and-icon code (see platformgui/MessageBoxes.h);
// returns the answer: 1 OK, 6 Yes, 7 No, 2 Cancel.
int MsgBox(const QString &text, int code, const QString &title);
// Opens a manual (name with or without ".pdf") from the logical folder kind ("" means
// "datasheets") with the system's viewer, or says that it cannot be found. A name with a
// folder part ("/", "\\", "..") or a file that leads out of its folder opens nothing.
void ShowPdf(const QString &name, const QString &kind);
// Reports a problem the program found in itself: `within` names the routine as a call,
// `problem` says what went wrong. While the configuration-details window is closed it opens
// that window headed by the problem (App.flgKOVRINInfoFormLoaded is set first, so a report
// raised while the window fills comes as a box); while it is open, or no window is
// installed, a caution box gives the summary. Returns once the user has closed either.
void Crashed(const QString &within, const QString &problem);
// The operating system and its version on one line: on the Mac its name from the version
// table and the three numbers ("Mac OSX Snow Leopard 10.6.8"); elsewhere the system's own
// name, a blank and the kernel's three numbers.
QString GetOsVersionString();

// ---- File dialogs ----------------------------------------------------------------------
// Each returns the chosen file's absolute path, or the empty text when cancelled. The program
// dialogs start in the folder of App.useLastSourceDirectory and store the chosen path there,
// the tune dialog likewise with App.useLastTuneDirectory; a cancel changes no setting.
QString FileOpenDialogue();
QString FileSaveAsDialogue(const QString &suggestedName);
QString FileTuneOpenDialogue();
// Starts in the "syntax" folder beside the program and stores nothing.
QString FileXmlSaveAsDialogue(const QString &suggestedName);

// ---- Chip part names -------------------------------------------------------------------
// The microcontroller part (or parts, one per line) a chip type is built on, followed by a
// note naming the successor for discontinued types; "Unknown" for a type not in the table.
QString GetPicMicroName(const QString &chipType);

} // namespace CrossPlatform
