#pragma once
// The state of the one chip operation that runs at a time, shared by the chip operations.
// It lives as long as the program; nothing of it is saved.

#include "programming/KovrinEditorHost.h"

#include <QList>
#include <QString>

namespace Kovrin
{

// One firmware or bug list entry: a chip whose version byte is below `version` needs newer
// firmware, for the reason given.
struct FirmwareEntry {
    int version = 0;
    QString reason;
    bool operator==(const FirmwareEntry &) const = default;
};

struct Globals {
    QString locked;
    QString compilerKovrinType;
    QString compilerPortName;
    QString compilerExeName;
    QString compilerDesc;
    QString compilerKovrinRun;
    QString compilerReportACtion;
    QString compilerReportDesc;
    QString downloadOkayReport;
    QString downloadFailReport;
    LabelDictPtr labelDict;
    QList<FirmwareEntry> bugList;
    QList<FirmwareEntry> firmList;
    bool flgRepeatCompilation = false;
    bool flgRepeatAdcWizard = false;
    bool flgHadHashKovrin = false;
    bool flgChangedDownloadKovrin = false;
    QString useWasOriginalKovrinType;
    QString useChangedKovrinTo;
    QString useHashKovrinInSource;
};

Globals &globals();
// Back to the state at program start (for tests).
void resetGlobals();

} // namespace Kovrin
