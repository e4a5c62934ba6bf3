#pragma once
// The temporary files of the chip operations: all in the run's private temporary folder under
// the run's one base name.

#include "programming/KovrinHooks.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace Kovrin
{

// The seven files of a compile (.bas, .err, .lst, .asm, .obj, .eep, .eee).
RunFiles TemporaryRunFiles();

// Writes the bytes as the whole new file, through a save file: the file appears only when
// every byte reached it. Any older file of that name is removed first, so a failed write
// leaves no file rather than the last run's. false only when the file could not be created;
// error then says why.
bool WriteTemporarySource(const QFileInfo &file, const QByteArray &bytes, QString *error);

// Every line end (CR LF, CR or LF) becomes LF.
QString ToLfLineEnds(const QString &text);

// Deletes the file when it exists; says so when it is still there afterwards.
void DeleteFile(const QFileInfo &file);

} // namespace Kovrin
