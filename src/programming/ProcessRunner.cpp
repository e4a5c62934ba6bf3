#include "programming/ProcessRunner.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

namespace Kovrin
{

namespace
{

int g_timeoutMs = 60000;

QString lastLine(const QString &output, const QString &line)
{
    if (output.isEmpty() || output.endsWith(u'\n'))
        return output + line;
    return output + u'\n' + line;
}

} // namespace

int processTimeoutMs()
{
    return g_timeoutMs;
}

void setProcessTimeoutMs(int ms)
{
    g_timeoutMs = ms;
}

QString DecodeOutsideText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

ProcessResult RunProcess(const QString &program, const QStringList &arguments, int timeoutMs)
{
    ProcessResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted()) {
        result.output = process.errorString();
        return result;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.terminate();
        if (!process.waitForFinished(1000)) {
            process.kill();
            process.waitForFinished(-1);
        }
        result.timedOut = true;
        result.crashed = true;
        result.output = lastLine(DecodeOutsideText(process.readAll()),
                                 QFileInfo(program).fileName() +
                                     QStringLiteral(" did not end within %1 s and was stopped")
                                         .arg(timeoutMs / 1000.0));
        return result;
    }
    result.output = DecodeOutsideText(process.readAll());
    if (process.exitStatus() == QProcess::CrashExit) {
        result.crashed = true;
        result.output = lastLine(result.output, process.errorString());
        return result;
    }
    result.exitCode = process.exitCode();
    return result;
}

} // namespace Kovrin
