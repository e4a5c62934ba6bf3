#include "programming/DownloadReport.h"

#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "programming/ChipTypes.h"

namespace Kovrin
{

namespace
{

bool isAsciiAlphaNumeric(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

// The output, trimmed, followed by a line that says what became of the process.
QString withClosingLine(const QString &captured, const QString &line)
{
    const QString output = CrossPlatform::TrimCrLf(captured);
    return output.isEmpty() ? line : output + CrossPlatform::lineBreak() + line;
}

QString endLine(const DownloadEnd &end)
{
    const QString downloader = Foreign::Foreign(12028, QStringLiteral("The downloader")) +
                               QLatin1Char(' ') + end.program + QLatin1Char(' ');
    switch (end.kind) {
    case DownloadEnd::Interrupted:
        return Foreign::Foreign(
                   12026, QStringLiteral("Download interrupted: the window was closed before")) +
               QLatin1Char(' ') + end.program + QLatin1Char(' ') +
               Foreign::Foreign(12027, QStringLiteral("had finished"));
    case DownloadEnd::FailedToStart:
        return downloader + Foreign::Foreign(12029, QStringLiteral("could not be started")) +
               (end.why.trimmed().isEmpty() ? QString() : QStringLiteral(": ") + end.why.trimmed());
    case DownloadEnd::Crashed:
        return downloader + Foreign::Foreign(12030, QStringLiteral("stopped unexpectedly"));
    case DownloadEnd::Exited:
        break;
    }
    return downloader + Foreign::Foreign(12031, QStringLiteral("ended with exit code")) +
           QLatin1Char(' ') + QString::number(end.exitCode);
}

} // namespace

DownloadReports ExtractDownloadReports(const QString &captured, const DownloadEnd &end)
{
    DownloadReports reports;
    // A downloader stopped half-way has left the chip in an unknown state, whatever it said.
    if (end.kind == DownloadEnd::Interrupted) {
        reports.failed = true;
        reports.fail = withClosingLine(captured, endLine(end));
        return reports;
    }
    const qsizetype failAt = captured.indexOf(QLatin1String("line#"), 0, Qt::CaseInsensitive);
    if (failAt >= 0) {
        const QString tail = captured.mid(failAt);
        // The first CR counts even when an LF comes before it; an LF only when there is no CR.
        qsizetype lineEnd = tail.indexOf(u'\r');
        if (lineEnd < 0)
            lineEnd = tail.indexOf(u'\n');
        QString report = lineEnd < 0 ? tail : tail.mid(lineEnd + 1);
        report = CrossPlatform::TrimCrLf(report);
        // Nothing after the "line#" line: that line is the report, so that the failure shows.
        if (report.isEmpty())
            report = CrossPlatform::TrimCrLf(tail.left(lineEnd));
        reports.failed = true;
        reports.fail = report;
        return reports;
    }
    const qsizetype passAt = captured.indexOf(QLatin1String("PASS - "), 0, Qt::CaseInsensitive);
    if (passAt >= 0) {
        reports.okay = CrossPlatform::TrimCrLf(captured.mid(passAt));
        return reports;
    }
    const bool normalEnd = end.kind == DownloadEnd::Exited && end.exitCode == 0;
    if (!normalEnd) {
        reports.failed = true;
        reports.fail = withClosingLine(captured, endLine(end));
        return reports;
    }
    reports.okay = CrossPlatform::TrimCrLf(captured);
    return reports;
}

QString DownloadChipName(const QString &chipType)
{
    static const QList<std::pair<QString, QString>> pairs = {
        {"28Q / 40Q", "28Q (40Q)"}, {"28Q1 / 40Q1", "28Q1 (40Q1)"}, {"28Q2 / 40Q2", "28Q2 (40Q2)"}};
    for (const auto &[type, name] : pairs)
        if (chipType.compare(type, Qt::CaseInsensitive) == 0)
            return name;
    return chipType;
}

FirmwareReading ReadDownloadFirmware(const QString &okayReport, const QString &chipType)
{
    FirmwareReading reading{okayReport, std::nullopt, false};
    const QString name = DownloadChipName(chipType);
    if (name.isEmpty())
        return reading;
    const qsizetype at = okayReport.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return reading;
    // From the name's last character on, so that the blanks inside a pair name are passed.
    const qsizetype blank = okayReport.indexOf(u' ', at + name.size() - 1);
    if (blank < 0)
        return reading;
    QString rest = okayReport.mid(blank + 1);
    qsizetype start = 0;
    while (start < rest.size() && rest.at(start).unicode() <= 32)
        ++start;
    rest = rest.mid(start);
    reading.report = rest;
    // The version word ends at a blank, or at the line break that ends the downloader's line.
    qsizetype wordEnd = 0;
    while (wordEnd < rest.size() && rest.at(wordEnd).unicode() > 32)
        ++wordEnd;
    if (wordEnd == rest.size())
        return reading;
    QString word = rest.left(wordEnd);
    reading.report = word;
    if (word.startsWith(u'v', Qt::CaseInsensitive)) {
        word.remove(0, 1);
        reading.hadVersionMark = true;
    }
    reading.report = word;
    reading.version = word;
    return reading;
}

std::optional<QString> ConnectedKovrinType(const QString &report)
{
    if (!report.contains(QLatin1String("Incorrect Hardware Connected"), Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype dash = report.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    QString t = report.mid(dash + 1).trimmed();
    if (!t.startsWith(QLatin1String("kovrin"), Qt::CaseInsensitive))
        return std::nullopt;
    t = withoutLeadingBlanks(t.mid(6));
    if (t.startsWith(u'-'))
        t = withoutLeadingBlanks(t.mid(1));
    // The name ends at a blank, or at the line break or tab that ends the downloader's line.
    qsizetype end = 0;
    while (end < t.size() && t.at(end).unicode() > 32)
        ++end;
    return NormalisePairName(t.left(end));
}

std::optional<QString> DirectiveKovrinType(const QString &message)
{
    QString t = message.trimmed();
    if (!t.startsWith(u'#'))
        return std::nullopt;
    t = withoutLeadingBlanks(t.mid(1));
    if (!t.startsWith(QLatin1String("kovrin"), Qt::CaseInsensitive))
        return std::nullopt;
    t = withoutLeadingBlanks(t.mid(6));
    while (!t.isEmpty() && !isAsciiAlphaNumeric(t.at(0)))
        t = withoutLeadingBlanks(t.mid(1));
    qsizetype end = 0;
    while (end < t.size() && (isAsciiAlphaNumeric(t.at(end)) || t.at(end) == u'_'))
        ++end;
    return t.left(end);
}

} // namespace Kovrin
