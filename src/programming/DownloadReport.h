#pragma once
// Reading the downloader's output: the report the download window leaves for the run, and the
// chip's firmware version cut from a good download's report. Pure functions of their text.

#include <QString>

#include <optional>

namespace Kovrin
{

// How the downloader's process ended, as the download window saw it.
struct DownloadEnd {
    enum Kind { Exited, FailedToStart, Crashed, Interrupted };
    Kind kind = Exited;
    int exitCode = 0;
    // The program's name and, for a start that failed, why.
    QString program;
    QString why;
};

// Exactly one of the two is set; an empty okay report (no output at all) is a success.
struct DownloadReports {
    QString okay;
    QString fail;
    bool failed = false;
};

// The markers decide whenever there is one: text after the line holding "line#" is a failure,
// text from "PASS - " on a success. Without a marker the way the process ended decides: a
// start that failed, a crash or a non-zero exit code is a failure (the output, then a line
// saying so); a run closed before the downloader ended is always a failure.
DownloadReports ExtractDownloadReports(const QString &captured, const DownloadEnd &end);

// The name a good download's report gives the chip type: the downloader's pair form.
QString DownloadChipName(const QString &chipType);

// What a good download's report says of the firmware.
struct FirmwareReading {
    // The report as far as the reading cut it: the version after a complete reading.
    QString report;
    // The version, without a leading "v"; unset when the report did not name one.
    std::optional<QString> version;
    // The version word began with "v": only then is it compared with the requirements.
    bool hadVersionMark = false;
};
FirmwareReading ReadDownloadFirmware(const QString &okayReport, const QString &chipType);

// "Incorrect Hardware Connected - kovrin-14g2 ..." gives the connected chip type ("14g2",
// the pair series normalised); unset when the report names none.
std::optional<QString> ConnectedKovrinType(const QString &report);

// The type a "#kovrin" directive at the start of a message names; unset when the message does
// not begin with one.
std::optional<QString> DirectiveKovrinType(const QString &message);

} // namespace Kovrin
