#pragma once
// The simulated chip of the download tests: tools/chipsim in a mode, the device as the
// settings name it (prefix "/dev/pts/", port name the slave's number), and what it reported.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace ostrel::test
{

class DownloadChip
{
public:
    explicit DownloadChip(const QStringList &modeAndArgs)
    {
        process.start(QStringLiteral(OSTREL_CHIPSIM), modeAndArgs);
        if (!process.waitForStarted(5000))
            return;
        while (!process.canReadLine() && process.waitForReadyRead(5000)) {
        }
        path = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~DownloadChip()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    DownloadChip(const DownloadChip &) = delete;
    DownloadChip &operator=(const DownloadChip &) = delete;

    bool ok() const { return path.startsWith(QLatin1String("/dev/pts/")); }
    QString devicePath() const { return path; }
    static QString prefix() { return QStringLiteral("/dev/pts/"); }
    QString portName() const { return path.mid(prefix().size()); }

    // The lines the chip has reported so far ("hello", "program <hex>", "hangup <n>").
    QStringList reported()
    {
        process.waitForReadyRead(50);
        output += QString::fromLatin1(process.readAllStandardOutput());
        return output.split(u'\n', Qt::SkipEmptyParts);
    }
    // Every program the chip received, in order.
    QList<QByteArray> programs()
    {
        QList<QByteArray> list;
        for (const QString &line : reported())
            if (line.startsWith(QLatin1String("program ")))
                list << QByteArray::fromHex(line.mid(8).toLatin1());
        return list;
    }

private:
    QProcess process;
    QString path;
    QString output;
};

} // namespace ostrel::test
