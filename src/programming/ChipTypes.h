#pragma once
// Chip types: the accepted names, their sentence form, pair normalisation and the choice of
// the compiler for the operation that runs.

#include <QString>
#include <QStringList>

class KovrinEditorHost;

namespace Kovrin
{

// The 25 accepted chip-type names, in their table order.
const QStringList &AcceptedKovrinTypes();
// The 19 names the options window offers, in its order.
const QStringList &OfferedKovrinTypes();

// true when the text is an accepted name, letter case ignored and nothing else removed.
bool WasError_ValidKovrinType(const QString &type);
// " KOVRIN-" + the type in upper case + " ".
QString WasError_Type(const QString &type);
// "28Q"/"40Q" become "28Q / 40Q", likewise the Q1 and Q2 series; anything else is unchanged.
QString NormalisePairName(const QString &type);

// Chooses the compiler of the run. With an editor window the chip type and port come from the
// settings and compilerKovrinRun becomes "Default"; without one (the firmware check) the
// caller has stored its chip type and port. Then compilerExeName and compilerDesc follow.
void SetCompiler(KovrinEditorHost *editor);

} // namespace Kovrin
