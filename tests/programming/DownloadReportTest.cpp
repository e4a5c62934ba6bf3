/*
 * Checks the text reading that follows a download, with no process or chip involved.
 * ExtractDownloadReports weighs the captured output against the way the process ended and gives an
 * okay or a fail report. ReadDownloadFirmware then finds the version in an okay report, while
 * ConnectedKovrinType finds the chip named in a mismatch report. DirectiveKovrinType reads the
 * type from a #kovrin line of the program.
 */
#include "programming/DownloadReport.h"

#include "ProgrammingFixture.h"

#include <gtest/gtest.h>

using namespace Kovrin;

namespace
{

struct ExtractionCase {
    const char *name;
    QString captured;
    DownloadEnd end;
    QString okay;
    QString fail;
    bool failed;
};

// Leaves the kind at its default, which the cases rely on as an ordinary finish, so that only the
// exit code varies.
DownloadEnd exited(int code)
{
    DownloadEnd end;
    end.exitCode = code;
    end.program = QStringLiteral("kovrin08g2");
    return end;
}

DownloadEnd ended(DownloadEnd::Kind kind, const QString &why = {})
{
    DownloadEnd end;
    end.kind = kind;
    end.program = QStringLiteral("kovrin08g2");
    end.why = why;
    return end;
}

TEST(DownloadExtraction, CasesOfTheDownloadersOutput)
{
    // An interrupted end fails even after PASS. For a process that finished, line# beats PASS, and
    // either marker beats the exit code, which counts only when there is no marker. After line#
    // the report is what follows the next line break, and LF is looked for only when no CR
    // follows: in "line# 0\nab\rcd\n" the cut falls after the CR, so "ab" is lost and "cd"
    // remains. With nothing after the break, the marker's own line is the report.
    const QList<ExtractionCase> cases = {
        {"empty output is an empty okay report", "", exited(0), "", "", false},
        {"no marker: the whole output, trimmed", "  hello\r\n", exited(0), "hello", "", false},
        {"pass from its marker on", "one\nPASS - 08G2 v4.A OK\nthree\n", exited(0),
         "PASS - 08G2 v4.A OK\nthree", "", false},
        {"pass in small letters", "x pass - 08G2 v4.A OK", exited(0), "pass - 08G2 v4.A OK", "",
         false},
        {"the lines after line#", "a\nb line# 3\nc\nd\n", exited(1), "", "c\nd", true},
        {"LINE# in capitals", "LINE# 0\nbad\n", exited(1), "", "bad", true},
        {"line# beats pass", "PASS - 08G2\nline# 0\nIncorrect\n", exited(0), "", "Incorrect", true},
        {"line# last, no break: that line", "x\nline# 0 busy", exited(1), "", "line# 0 busy", true},
        {"line# and a break, nothing after: that line", "line# 0\n", exited(1), "", "line# 0",
         true},
        {"the first CR counts before an earlier LF", "line# 0\nab\rcd\n", exited(1), "", "cd",
         true},
        {"markers decide despite the exit code", "PASS - 08G2 v4.A OK\n", exited(3),
         "PASS - 08G2 v4.A OK", "", false},
        {"non-zero exit without a marker", "something\n", exited(3), "",
         "something\nThe downloader kovrin08g2 ended with exit code 3", true},
        {"silent non-zero exit", "", exited(3), "",
         "The downloader kovrin08g2 ended with exit code 3", true},
        {"failed to start", "", ended(DownloadEnd::FailedToStart, "Permission denied"), "",
         "The downloader kovrin08g2 could not be started: Permission denied", true},
        {"crash", "Block 1 of 2\n", ended(DownloadEnd::Crashed), "",
         "Block 1 of 2\nThe downloader kovrin08g2 stopped unexpectedly", true},
        {"interrupted, even after a pass", "PASS - 08G2 v4.A OK\n", ended(DownloadEnd::Interrupted),
         "",
         "PASS - 08G2 v4.A OK\nDownload interrupted: the window was closed before kovrin08g2 had "
         "finished",
         true},
    };
    for (const ExtractionCase &c : cases) {
        // At most one of the two reports is filled, and silent success leaves both empty.
        const DownloadReports r = ExtractDownloadReports(c.captured, c.end);
        EXPECT_EQ(r.failed, c.failed) << c.name;
        EXPECT_EQ(r.okay, c.okay) << c.name;
        EXPECT_EQ(r.fail, c.fail) << c.name;
    }
}

struct VersionCase {
    QString report;
    QString type;
    // The report that should remain: the version word if the chip name was found, otherwise the
    // whole input.
    QString cut;
    std::optional<QString> version;
    bool marked;
};

TEST(DownloadFirmware, TheVersionWordAfterTheChipName)
{
    // The chip name is found in any case, its first occurrence counts, and the next word is the
    // version, less a leading v. White space must follow that word: "PASS - 08G2 v4.A" ends too
    // early, so the report is cut to "v4.A" but no version is given. The pair "28Q2 / 40Q2" is
    // looked for as "28Q2 (40Q2)", so a report that spells it with the slash does not match and
    // stays whole.
    const QList<VersionCase> cases = {
        {"PASS - 08G2 v4.A OK", "08G2", "4.A", "4.A", true},
        {"PASS - 08g2 V4.A OK", "08G2", "4.A", "4.A", true},
        {"PASS - 08G2 4.A OK", "08G2", "4.A", "4.A", false},
        {"PASS - 08G2 v4.A", "08G2", "v4.A", std::nullopt, false},
        {"PASS - 08G2 v4.A\r\nDownload took 2 s", "08G2", "4.A", "4.A", true},
        {"PASS - 08G2 v4.A\nOK", "08G2", "4.A", "4.A", true},
        {"PASS - 14G2 v4.A OK", "08G2", "PASS - 14G2 v4.A OK", std::nullopt, false},
        {"PASS - 08G2", "08G2", "PASS - 08G2", std::nullopt, false},
        {"PASS - 08G2 v1.1 and 08G2 v2.2 x", "08G2", "1.1", "1.1", true},
        {"PASS - 28Q2 (40Q2) v4.A OK", "28Q2 / 40Q2", "4.A", "4.A", true},
        {"PASS - 28Q1 (40Q1)   vB.3 OK", "28q1 / 40q1", "B.3", "B.3", true},
        {"PASS - 28Q2 / 40Q2 v4.A OK", "28Q2 / 40Q2", "PASS - 28Q2 / 40Q2 v4.A OK", std::nullopt,
         false},
    };
    for (const VersionCase &c : cases) {
        const FirmwareReading r = ReadDownloadFirmware(c.report, c.type);
        EXPECT_EQ(r.report, c.cut) << c.report.toStdString();
        EXPECT_EQ(r.version, c.version) << c.report.toStdString();
        // hadVersionMark is compared only where a version was found.
        if (r.version) {
            EXPECT_EQ(r.hadVersionMark, c.marked) << c.report.toStdString();
        }
    }
}

TEST(ChipTypeParse, TheConnectedChipAndTheDirective)
{
    // The mismatch phrase must be there as well as the chip name, so "No response - kovrin-14g2"
    // gives nothing. The type ends at white space. A 28 pin type comes back as its pair, "28Q2 /
    // 40Q2", while "14g2" keeps the case it was reported in.
    const QList<std::pair<QString, std::optional<QString>>> connected = {
        {"Incorrect Hardware Connected - kovrin-28q2 connected", "28Q2 / 40Q2"},
        {"incorrect hardware connected -kovrin14g2 more", "14g2"},
        {"Incorrect Hardware Connected - KOVRIN 08G2", "08G2"},
        {"Incorrect Hardware Connected - kovrin-14g2\r\nPlease check the cable", "14g2"},
        {"Incorrect Hardware Connected - kovrin-14g2\nline two", "14g2"},
        {"Incorrect Hardware Connected - kovrin-20g2\tnow", "20g2"},
        {"Incorrect Hardware Connected", std::nullopt},
        {"Incorrect Hardware Connected - chip-14g2", std::nullopt},
        {"No response - kovrin-14g2", std::nullopt},
    };
    for (const auto &[report, type] : connected)
        EXPECT_EQ(ConnectedKovrinType(report), type) << report.toStdString();

    // The type is returned as written, without pairing: "28q2" stays "28q2". A bare "#kovrin"
    // gives an empty string, which differs from no value: the directive is there but names no
    // chip. An underscore belongs to the word, so "14g2_x y" gives "14g2_x".
    const QList<std::pair<QString, std::optional<QString>>> directives = {
        {"#kovrin 28q2", "28q2"},
        {"  # KOVRIN 28Q2 ' comment", "28Q2"},
        {"#kovrin28q2", "28q2"},
        {"#kovrin - 14g2_x y", "14g2_x"},
        {"#kovrin", ""},
        {"kovrin 14g2", std::nullopt},
        {"#kovri 14g2", std::nullopt},
        {"#other 14g2", std::nullopt},
    };
    for (const auto &[message, type] : directives)
        EXPECT_EQ(DirectiveKovrinType(message), type) << message.toStdString();
}

} // namespace
