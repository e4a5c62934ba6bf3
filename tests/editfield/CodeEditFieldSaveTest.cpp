#include "EditFieldFixture.h"

#include "app/App.h"

#include "FileSizeLimit.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace editfieldtest;

namespace
{

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class SaveTest : public FieldTest
{
protected:
    QString path(const char *name) const { return dir.filePath(s(name)); }
    QTemporaryDir dir;
};

TEST_F(SaveTest, WritesTheTextByteForByte)
{
    App app;
    const struct {
        const char *text;
        bool unixEnds;
        QByteArray bytes;
    } cases[] = {
        {"", false, QByteArray()},
        {"a\nb", false, QByteArray("a\r\nb")},
        {"a\r\nb\rc\n", false, QByteArray("a\r\nb\r\nc\r\n")},
        {"a\r\nb\rc\n", true, QByteArray("a\nb\nc\n")},
        {"é\n", false, QByteArray("\xc3\xa9\r\n")},
    };
    for (const auto &c : cases) {
        load(s(c.text));
        app.flgSaveAsUnix = c.unixEnds;
        ASSERT_TRUE(field->Save(QFileInfo(path("p.bas")), QStringConverter::Utf8)) << c.text;
        EXPECT_EQ(contents(path("p.bas")), c.bytes) << c.text;
    }
}

TEST_F(SaveTest, ASaveLeavesTheDocumentCleanAndAFailureChangesNothing)
{
    load(s("old"));
    ASSERT_TRUE(field->Save(QFileInfo(path("p.bas")), std::nullopt));
    field->Insert(3, s(" and new"));
    ASSERT_TRUE(field->IsDirty());
    // No file, a folder that cannot hold the file, a write that fails partway.
    EXPECT_FALSE(field->Save(QFileInfo(), std::nullopt));
    EXPECT_FALSE(field->Save(QFileInfo(path("p.bas/inside")), std::nullopt));
    {
        const ostrel::test::FileSizeLimit limit(4);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(field->Save(QFileInfo(path("p.bas")), std::nullopt));
    }
    EXPECT_EQ(contents(path("p.bas")), QByteArray("old"));
    EXPECT_TRUE(field->IsDirty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{s("p.bas")});

    ASSERT_TRUE(field->Save(QFileInfo(path("p.bas")), std::nullopt));
    EXPECT_FALSE(field->IsDirty());
    field->Undo();
    EXPECT_TRUE(field->IsDirty());
}

TEST_F(SaveTest, AKillDuringASaveLeavesTheOldFileWhole)
{
    const QString target = path("big.bas");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old program");
    }
    const QString text(8 * 1024 * 1024, QLatin1Char('x'));
    load(text);
    // Every file made, written or moved into place beside the target is reported here.
    const int changes = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(changes, 0);
    ASSERT_GE(inotify_add_watch(changes, QFile::encodeName(dir.path()).constData(),
                                IN_CREATE | IN_MODIFY | IN_MOVED_TO),
              0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Saves over and over until it is killed.
        for (;;)
            field->Save(QFileInfo(target), std::nullopt);
    }
    const QByteArray old("old program");
    const QByteArray whole = text.toLatin1();
    // A save is under way from the write of its new file until that file is put in place (a
    // name given to it, or a move onto the target); the target itself is never to be seen
    // at another size than the old or the new file's.
    bool underWay = false;
    bool torn = false;
    const auto readChanges = [&] {
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = read(changes, buffer, sizeof buffer)) > 0) {
            for (const char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                if (event->mask & IN_MODIFY)
                    underWay = name != QFileInfo(target).fileName();
                if (event->mask & (IN_CREATE | IN_MOVED_TO))
                    underWay = false;
                at += sizeof(inotify_event) + event->len;
            }
        }
        const qint64 size = QFileInfo(target).size();
        torn = torn || (size != old.size() && size != whole.size());
    };
    // The child is stopped once a save is seen under way; what it did until it stopped has
    // been reported by then, so a save still under way is where the kill finds it.
    const QDeadlineTimer deadline(10000);
    bool caught = false;
    while (!caught && !torn && !deadline.hasExpired()) {
        pollfd changed{changes, POLLIN, 0};
        if (poll(&changed, 1, int(deadline.remainingTime())) <= 0)
            continue;
        readChanges();
        if (!underWay)
            continue;
        kill(child, SIGSTOP);
        waitpid(child, nullptr, WUNTRACED);
        readChanges();
        caught = underWay;
        if (!caught)
            kill(child, SIGCONT);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(changes);
    EXPECT_FALSE(torn) << "the target was seen half written";
    EXPECT_TRUE(caught) << "no save was caught under way";
    // The old file or the whole new one, never a part.
    const QByteArray after = contents(target);
    EXPECT_TRUE(after == old || after == whole);
}

} // namespace
