#pragma once
// The simulated chip for the terminal tests: runs tools/chipsim in a mode, gives the device
// as the settings name it (prefix "/dev/pts/", port name the slave's number), reads what the
// record mode saw arrive, and reads the device's settings through a descriptor of its own.
// That descriptor also writes the fence: a byte that reaches the chip after everything the
// program wrote before it, so a test knows when nothing more is on its way.

#include "EventLoop.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ostrel::test
{

// The bytes one read of the chip returned.
struct Arrival {
    QByteArray bytes;
};

class TerminalChip
{
public:
    explicit TerminalChip(const QStringList &modeAndArgs)
    {
        process.start(QStringLiteral(OSTREL_CHIPSIM), modeAndArgs);
        if (!process.waitForStarted(5000))
            return;
        while (!process.canReadLine() && process.waitForReadyRead(5000)) {
        }
        path = QString::fromLocal8Bit(process.readLine()).trimmed();
        if (!path.isEmpty())
            own = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~TerminalChip()
    {
        if (own >= 0)
            ::close(own);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    TerminalChip(const TerminalChip &) = delete;
    TerminalChip &operator=(const TerminalChip &) = delete;

    bool ok() const { return path.startsWith(QLatin1String("/dev/pts/")) && own >= 0; }
    QString devicePath() const { return path; }
    static QString prefix() { return QStringLiteral("/dev/pts/"); }
    QString portName() const { return path.mid(prefix().size()); }

    // Lets a mode waiting at "@" go on.
    void go()
    {
        process.write("\n");
        process.waitForBytesWritten(2000);
    }

    // The chip goes away: its end of the line closes and the device disappears.
    void hangUp()
    {
        go();
        process.waitForFinished(5000);
        if (own >= 0)
            ::close(own);
        own = -1;
    }

    // Every arrival of the program's bytes the record mode has reported so far; fence bytes
    // are left out, and so is an arrival of nothing else.
    QList<Arrival> arrivals()
    {
        QList<Arrival> list;
        for (Arrival a : recorded()) {
            a.bytes.replace(kFence, QByteArray());
            if (!a.bytes.isEmpty())
                list.append(a);
        }
        return list;
    }
    QByteArray received()
    {
        QByteArray all;
        for (const Arrival &a : arrivals())
            all += a.bytes;
        return all;
    }

    // Writes a fence byte onto the line and waits until the chip has it. Bytes leave a line
    // in the order they entered it, so once the fence is in, everything the program wrote
    // before this call is too: what arrivals() then holds is all there is.
    QList<Arrival> fence()
    {
        ++fences;
        if (own < 0 || ::write(own, &kFence, 1) != 1) {
            ADD_FAILURE() << "the fence could not be written";
            return {};
        }
        const auto fencesIn = [this] {
            int n = 0;
            for (const Arrival &a : recorded())
                n += int(a.bytes.count(kFence));
            return n;
        };
        runEventsUntil([&] { return fencesIn() >= fences; });
        EXPECT_EQ(fencesIn(), fences) << "the fence never reached the chip";
        return arrivals();
    }

    // The speed `stty` reports for the device, read through this helper's own descriptor so
    // that the program's exclusive use of it does not stand in the way; 0 when unreadable.
    int sttySpeed() const
    {
        QProcess stty;
        const int fd = own;
        stty.setChildProcessModifier([fd] { ::dup2(fd, 0); });
        stty.start(QStringLiteral("stty"), {});
        if (!stty.waitForFinished(5000))
            return 0;
        const QString text = QString::fromLocal8Bit(stty.readAllStandardOutput());
        const qsizetype at = text.indexOf(QLatin1String("speed "));
        return at < 0 ? 0 : text.mid(at + 6).section(QLatin1Char(' '), 0, 0).toInt();
    }

    // How many descriptors of this process are open on the device, besides the helper's own.
    int programDescriptors() const
    {
        int n = 0;
        for (int fd = 0; fd < 1024; ++fd) {
            char link[64];
            char target[256] = {};
            std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
            const ssize_t len = ::readlink(link, target, sizeof target - 1);
            if (len > 0 && fd != own && path == QString::fromLocal8Bit(target, int(len)))
                ++n;
        }
        return n;
    }

    QProcess process;

private:
    // A byte no terminal test sends.
    static constexpr char kFence = 0x1e;

    QList<Arrival> recorded()
    {
        output += process.readAllStandardOutput();
        QList<Arrival> list;
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 2)
                list.append({QByteArray::fromHex(fields[1])});
        }
        return list;
    }

    int fences = 0;
    QString path;
    QByteArray output;
    int own = -1;
};

} // namespace ostrel::test
