// Fuzz target of the compiler's error report reader. The input is the .err file's bytes; any
// input must read without a crash or a hang, and a report it calls "shown" has a line number
// of 0 or more.

#include "programming/ErrorReport.h"
#include "programming/ReportText.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Kovrin::ErrorReport report = Kovrin::ReadErrorReport(Kovrin::SplitReportLines(bytes));
    if (report.shown() != (report.line >= 0))
        std::abort();
    if (!report.message.endsWith(report.errorText))
        std::abort();
    return 0;
}
