#pragma once
// The one entry to the Q2 conversion: Run checks the program file and converts it, through
// the conversion window unless the switches ask for a direct conversion, or reports the
// module's version. Its state carries the switches, the file and the outcome between Run,
// the window and the caller. Its messages, titles and type names are English only.

#include <QString>

namespace Q2Wizard
{

// true after a version report, or after the window converted the file and wrote every
// output; false otherwise (also after a direct "-NOPOPUP" conversion, which its caller
// recognises by the file it wrote).
bool Run(const QString &switches, const QString &path);

// "2.0.5 (" + the build environment + ")".
QString Version();

// Writes one line, the version text, to the file at the absolute path, replacing it.
bool ReturnAboutInfoInFile(const QString &path);

// A modal note titled "Q2 Conversion Wizard".
void Say(const QString &message);

// The program to convert, chosen in an open-file dialog; empty when the user cancels.
QString FileOpenDialogue();

// Converts path with a new converter. On failure says "Cannot convert file '<path>': " and
// the reason, and returns false.
bool ConvertFile(const QString &switches, const QString &path);

QString switches();
void setSwitches(const QString &value);
QString filename();
void setFilename(const QString &value);
bool convertedOkay();
void setConvertedOkay(bool value);

} // namespace Q2Wizard
