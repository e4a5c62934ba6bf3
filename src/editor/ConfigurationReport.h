#pragma once
// The configuration report that the configuration-details window shows and copies: what runs
// where, the edition, the build, the chip type and port, the temporary-folder setting, the
// folders in use and example names of a compile's temporary files. One line per fact, each
// ended by CrossPlatform::lineBreak (LF).
//
// The report is a function of its inputs, so tests give fixed ones; current() gathers the real
// ones. The lookups are functions because the report makes them in its row order: every
// temporary-folder lookup may itself report an unusable MacTempPath.

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <functional>
#include <optional>

struct ConfigurationInputs {
    QString applicationName;
    QString specialEditionText;
    bool oemEdition = false;
    QString oemFullTitle; // already resolved through the OEM texts
    QString version;
    QString osVersion;
    // The OEM file's maker as its texts resolve it; none when the file cannot be opened or
    // names no maker.
    std::function<std::optional<QString>()> oemManufacturer;
    QString oemRemoveMenuBarItems;
    QString q2Version;
    QString buildEnvironment;
    QDateTime buildDate;
    QString kovrinType;
    QString portName;
    QString macTempPath;
    QString openCompilerTests;
    // CrossPlatform::File: a logical folder kind and a name; an empty QFileInfo for none.
    std::function<QFileInfo(const QString &kind, const QString &name)> file;

    // The running program's settings, build and folders.
    static ConfigurationInputs current();
};

QString ConfigurationReport(const ConfigurationInputs &in);
