#include "EditFieldFixture.h"

#include "app/App.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Saves over and over until it is killed.
        for (;;)
            field->Save(QFileInfo(target), std::nullopt);
    }
    // Kill it once a save is under way: its temporary file exists beside the target.
    for (int i = 0; i < 20000 && QDir(dir.path()).entryList(QDir::Files).size() < 2; ++i)
        QThread::usleep(100);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The old file or the whole new one, never a part.
    const QByteArray after = contents(target);
    EXPECT_TRUE(after == QByteArray("old program") || after == text.toLatin1());
}

} // namespace
