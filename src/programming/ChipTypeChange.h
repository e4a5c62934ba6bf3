#pragma once
// The automatic change of the chip type: a "#kovrin" directive for another chip switches it
// without a question, a download to other connected hardware asks first. Conflicts between
// the two within one command restore the chip type the command began with.

#include <QString>

namespace Kovrin
{

// Switches App.useKovrinType to type, after the Yes/No question when question is not empty.
// true when the switch is accepted (also when type is already in use); false when type is not
// accepted or not allowed, or the user answered No.
bool WasError_SilentlyChangeMode(const QString &type, const QString &question,
                                 const QString &title);

// After "Error: Syntax Error" with message the composed error message: true when the caller
// is to go on as for any error (it shows nothing when a repeat is now asked for), false when a
// conflict message has been shown.
bool ChangeModeForHashKovrin(const QString &message);

// After a failed download: true when the report named other connected hardware and the user
// has been told or asked here; false when the caller is to show the report as "Failed".
bool WasError_SilentlyChangeMode_DownloadKovrin(const QString &report, int mode);

} // namespace Kovrin
