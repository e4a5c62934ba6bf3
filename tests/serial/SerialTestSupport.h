#pragma once
// Shared pieces of the serial-tool tests: golden files and a fresh application object with
// the port prefix on the pseudo-terminals.

#include "FileContents.h"
#include "TestSupport.h"
#include "app/App.h"
#include "app/Foreign.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <gtest/gtest.h>

// Readable failure messages for the Qt values these tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (const QString &text : texts)
        *out << " \"" << text.toStdString() << '"';
    *out << " }";
}

namespace ostrel::test
{

// Compares text with a golden file under tests/fixtures/serial; with OSTREL_UPDATE_GOLDEN
// set, writes the file instead (then read it before committing).
inline void expectGolden(const QString &relative, const QByteArray &text)
{
    const QString path = QStringLiteral(OSTREL_FIXTURES "/serial/") + relative;
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        ASSERT_TRUE(out.commit());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(in.readAll().toStdString(), text.toStdString()) << path.toStdString();
}

// The chip types the program accepts.
inline QStringList allChipTypes()
{
    return {"08",   "08G",  "08G2", "08G2LP", "14G",         "14G2",        "18",
            "18E",  "18G",  "18G2", "18Q",    "20G",         "20G2",        "20Q2",
            "28",   "28E",  "28Q / 40Q", "28Q1 / 40Q1", "28Q2 / 40Q2", "28Q", "28Q1",
            "28Q2", "40Q",  "40Q1", "40Q2"};
}

} // namespace ostrel::test

#include "../fixtures/serial/PtyPair.h"
#include "EventLoop.h"
#include "serial/DebugLine.h"
#include "serial/KOVRINDebug.h"

#include <QTableWidget>

namespace ostrel::test
{

// A debug window on a pseudo-terminal: App's port prefix "/dev/pts/", the port name the
// device's number, the test playing the chip on the pair's other side.
class DebugWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetTestDoubles();
        Foreign::Reset();
        ASSERT_TRUE(cable.ok());
        app.useMacPortNamePrefix = QStringLiteral("/dev/pts/");
        app.usePortName = cable.devicePath().mid(9);
        app.useDebugMHz = QStringLiteral("4MHz");
    }
    void TearDown() override { resetTestDoubles(); }

    // A window opened and named for the chip type, as the openers leave it before exec().
    std::unique_ptr<KOVRINDebug> open(const QString &chip, VarNameListPtr names = nullptr)
    {
        app.useKovrinType = chip;
        auto window = std::make_unique<KOVRINDebug>();
        window->Open();
        window->setWindowTitle(QStringLiteral("Debugging (Waiting)"));
        window->varNameList = std::move(names);
        window->SetVarNames();
        return window;
    }

    // Sends bytes as the chip and waits until the window has decoded count packets in all.
    static void sendAndWait(const PtyPair &chip, KOVRINDebug &window, const QByteArray &bytes,
                            int count)
    {
        ASSERT_TRUE(chip.send(bytes));
        runEventsUntil([&] { return window.sampleCount() >= count; });
        ASSERT_EQ(window.sampleCount(), count);
    }

    static QByteArray packet(const QString &chip, std::initializer_list<std::pair<int, int>> bytes)
    {
        QByteArray data(DebugLayoutFor(chip).dataSize, '\0');
        for (auto [position, value] : bytes)
            data[position - 1] = char(value);
        return DebugHeader(chip) + data;
    }

    static QStringList row(const KOVRINDebug &window, int r)
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c) {
            const QTableWidgetItem *item = window.lstVariables->item(r, c);
            cells << (item ? item->text() : QStringLiteral("<none>"));
        }
        return cells;
    }

    static QStringList headings(const KOVRINDebug &window)
    {
        QStringList texts;
        for (int c = 0; c < 4; ++c)
            texts << window.lstVariables->horizontalHeaderItem(c)->text();
        return texts;
    }

    App app;
    PtyPair cable;
};

} // namespace ostrel::test

#include <QApplication>
#include <QProcess>
#include <QTimer>

namespace ostrel::test
{

// The simulated chip in its debug mode, driven one command at a time (see
// tools/chipsim/ModeDebug.cpp). Replies are awaited with the event loop running, so that a
// window under test keeps reading its port meanwhile.
class ChipSimDebug
{
public:
    explicit ChipSimDebug(const QString &chip)
    {
        process.start(QStringLiteral(OSTREL_CHIPSIM), {QStringLiteral("debug"), chip});
        if (process.waitForReadyRead(5000))
            slave = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~ChipSimDebug()
    {
        if (process.state() != QProcess::NotRunning) {
            process.write("quit\n");
            if (!process.waitForFinished(2000))
                process.kill();
            process.waitForFinished(1000);
        }
    }

    // The port name under the prefix "/dev/pts/".
    QString portName() const { return slave.mid(9); }
    bool ok() const { return slave.startsWith(QStringLiteral("/dev/pts/")); }

    // Sends one command and returns its reply without the leading "ok" ("failed" when the
    // chip refused it, "timeout" when it did not answer).
    QString command(const QByteArray &line, int maxMs = 20000)
    {
        process.write(line + '\n');
        runEventsUntil([this] { return process.canReadLine(); }, maxMs);
        if (!process.canReadLine())
            return QStringLiteral("timeout");
        const QString reply = QString::fromLocal8Bit(process.readLine()).trimmed();
        if (!reply.startsWith(QStringLiteral("ok")))
            return QStringLiteral("failed");
        return reply.mid(2).trimmed();
    }

    QProcess process;
    QString slave;
};

// Runs a script on the next modal window once it is up, and closes every modal window after
// maxMs whatever happens, so that no test waits forever. Keep it alive until the window's
// exec() has returned.
template <class Window> class WhenModal
{
public:
    WhenModal(std::function<void(Window &)> script, int maxMs = 30000)
    {
        start.setSingleShot(true);
        QObject::connect(&start, &QTimer::timeout, [script] {
            runEventsUntil([] { return QApplication::activeModalWidget() != nullptr; });
            if (auto *window = qobject_cast<Window *>(QApplication::activeModalWidget()))
                script(*window);
            else
                ADD_FAILURE() << "no modal window";
        });
        start.start(0);
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            while (QWidget *w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "modal window left open";
                w->close();
            }
        });
        watchdog.start(maxMs);
    }

private:
    QTimer start;
    QTimer watchdog;
};

} // namespace ostrel::test
