/*
 * Starts a program, drains its merged output in short slices until it ends or the deadline passes,
 * and sorts the end into an exit code, a crash or a time-out. The bytes gather in a head and a
 * tail of bounded size and become text only once the run is over.
 */
#include "programming/ProcessRunner.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>

namespace Kovrin
{

namespace
{

int g_timeoutMs = 60000;

// Puts the line on a row of its own without leaving a blank row when the output already ends in a
// line feed.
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
    // On this path the exit code stays -1 and the error text is the whole output.
    if (!process.waitForStarted()) {
        result.output = process.errorString();
        return result;
    }
    // A program that reads its input now meets the end of it instead of waiting until the
    // time-out.
    process.closeWriteChannel();

    // The output is read while the program runs and only its start and its end are kept: a
    // program that prints without end fills neither the memory nor the message that shows its
    // output, and a last line (a summary, an answer) still arrives.
    const qsizetype half = kKeptOutputBytes / 2;
    QByteArray head, tail;
    qint64 total = 0;
    // Fills the head first and lets the rest roll through the tail. With halves of 32768 bytes,
    // 100000 bytes leave the first and last 32768, and 34464 count as dropped.
    const auto take = [&] {
        QByteArray chunk = process.readAll();
        total += chunk.size();
        const qsizetype room = qMax<qsizetype>(0, half - head.size());
        head += chunk.left(room);
        chunk.remove(0, qMin(room, chunk.size()));
        tail += chunk;
        if (tail.size() > half)
            tail.remove(0, tail.size() - half);
    };
    const auto output = [&] {
        const qint64 dropped = total - head.size() - tail.size();
        // Nothing is missing between the parts, so they are joined before decoding; a character
        // split across them stays whole.
        if (dropped == 0)
            return DecodeOutsideText(head + tail);
        return lastLine(DecodeOutsideText(head),
                        QStringLiteral("(%1 bytes of output left out)").arg(dropped)) +
               u'\n' + DecodeOutsideText(tail);
    };
    const QDeadlineTimer deadline(timeoutMs);
    bool finished = true;
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            finished = false;
            break;
        }
        // A deadline without end reports -1 as its remaining time, which the bounds would turn
        // into 0 and the loop into a busy one.
        const int slice = deadline.isForever()
                              ? 100
                              : int(qBound(qint64(0), deadline.remainingTime(), qint64(100)));
        // false at once when the program has closed its output: then wait for its end.
        if (!process.waitForReadyRead(slice) && process.state() != QProcess::NotRunning)
            process.waitForFinished(qMin(slice, 20));
        take();
    }
    // Fetches what arrived between the last read in the loop and the program's end.
    take();
    if (!finished) {
        process.terminate();
        if (!process.waitForFinished(1000)) {
            process.kill();
            process.waitForFinished(-1);
        }
        take();
        // Both flags are set even if the program obeyed the request to stop, and the exit code
        // stays -1.
        result.timedOut = true;
        result.crashed = true;
        result.output = lastLine(
            output(),
            QFileInfo(program).fileName() +
                QStringLiteral(" did not end within %1 s and was stopped").arg(timeoutMs / 1000.0));
        return result;
    }
    result.output = output();
    // An exit code means nothing after a crash, so it is read only past this branch.
    if (process.exitStatus() == QProcess::CrashExit) {
        result.crashed = true;
        result.output = lastLine(result.output, process.errorString());
        return result;
    }
    result.exitCode = process.exitCode();
    return result;
}

} // namespace Kovrin
