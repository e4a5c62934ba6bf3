// Fuzz target of the readers of the downloader's output: the report the download window
// leaves, the firmware version cut from a good report, and the connected chip and the
// "#kovrin" directive read from a failure. Any output must read without a crash or a hang;
// a failure always has a report, a success's report is trimmed, a version is one word.

#include "programming/DownloadReport.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

bool trimmed(const QString &text)
{
    return text.isEmpty() || (text.front().unicode() > 32 && text.back().unicode() > 32);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString captured =
        QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const auto kind : {Kovrin::DownloadEnd::Exited, Kovrin::DownloadEnd::FailedToStart,
                            Kovrin::DownloadEnd::Crashed, Kovrin::DownloadEnd::Interrupted}) {
        Kovrin::DownloadEnd end;
        end.kind = kind;
        end.exitCode = size % 3;
        end.program = QStringLiteral("kovrin08g2");
        const Kovrin::DownloadReports reports = Kovrin::ExtractDownloadReports(captured, end);
        if (reports.failed == reports.fail.isEmpty() || (reports.failed && !reports.okay.isEmpty()))
            std::abort();
        if (!trimmed(reports.okay) || !trimmed(reports.fail))
            std::abort();
        for (const char *type : {"08G2", "28Q2 / 40Q2", "28q / 40q", ""}) {
            const Kovrin::FirmwareReading reading =
                Kovrin::ReadDownloadFirmware(reports.okay, QString::fromLatin1(type));
            if (reading.version && reading.version->contains(u' '))
                std::abort();
            if (!reports.okay.contains(reading.report))
                std::abort();
        }
    }
    if (const auto type = Kovrin::ConnectedKovrinType(captured))
        if (type->contains(u' ') && !type->contains(QLatin1String(" / ")))
            std::abort();
    if (const auto type = Kovrin::DirectiveKovrinType(captured))
        for (const QChar c : *type)
            if (!(c.isDigit() || c == u'_' ||
                  (c.toLatin1() >= 'A' && c.toLatin1() <= 'z' && c.isLetter())))
                std::abort();
    return 0;
}
