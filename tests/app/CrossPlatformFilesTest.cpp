/*
 * Checks how File and Path turn a kind of folder and a file name into a path beside the program,
 * in the user's folders or in a private temporary folder. The tests compare the returned path and
 * then look at the disk, because some kinds create their folder on request and others must not.
 * Settings on the App object, such as flgOemVersion and useMacTempPath, change the answers. The
 * temporary base name and folder are state that lasts between calls until RemoveTemporaryFiles, so
 * the module state is reset around each test.
 */
#include "app/CrossPlatform.h"

#include "TestSupport.h"
#include "app/ModuleState.h"
#include "app/App.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CrossPlatform;

namespace
{

// Googletest builds the members before SetUp and destroys them after TearDown, so both resets run
// while the doubles and the App exist.
class CrossPlatformFiles : public ::testing::Test
{
protected:
    void SetUp() override { ResetModuleState(); }
    void TearDown() override { ResetModuleState(); }

    QString inProgram(const QString &relative) const { return doubles.inProgram(relative); }
    // Makes an empty file, or empties one that is there. The parent folder must exist, since QFile
    // does not create it. A failed ASSERT leaves only this helper, not the test that called it.
    static void touch(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    }

    // Declared before app, so the doubles are built first and outlive the App.
    ostrel::test::FreshDoubles doubles;
    App app;
};

TEST_F(CrossPlatformFiles, FoldersBesideTheProgramAreMadeWhenMissing)
{
    // The kind "compiler" maps to the folder compiler_mac, and AddExeExtension only lowers the
    // case here: "Kovrin08G2" becomes "kovrin08g2". Asking for the path makes the folder but not
    // the file.
    const QFileInfo compiler = File("compiler", AddExeExtension("Kovrin08G2"));
    EXPECT_EQ(compiler.filePath(), inProgram("compiler_mac/kovrin08g2"));
    EXPECT_TRUE(QFileInfo(inProgram("compiler_mac")).isDir());
    EXPECT_FALSE(compiler.exists());

    EXPECT_EQ(File("syntax", "kovrin.xml").filePath(), inProgram("syntax/kovrin.xml"));
    EXPECT_EQ(Path("datasheets").filePath(), inProgram("datasheets"));
    EXPECT_TRUE(QFileInfo(inProgram("datasheets")).isDir());
    EXPECT_EQ(Path("samples").filePath(), inProgram("samples"));
    EXPECT_TRUE(QFileInfo(inProgram("samples")).isDir());
    EXPECT_EQ(Path("oemdatasheets").filePath(), inProgram("oemdatasheets"));
    EXPECT_TRUE(QFileInfo(inProgram("oemdatasheets")).isDir());
}

TEST_F(CrossPlatformFiles, ACompilerNameNeverLeadsOutOfItsFolder)
{
    // A name holding a slash, or being "..", yields an empty path rather than a cleaned-up one, so
    // callers have to expect an empty result.
    for (const char *name : {"../kovrin08g2", "sub/kovrin08g2", "..", "/bin/sh"})
        EXPECT_TRUE(File("compiler", name).filePath().isEmpty()) << name;
    // A dot inside a name is allowed; the rule must not reject every name with dots.
    EXPECT_EQ(File("compiler", "kovrin.08").filePath(), inProgram("compiler_mac/kovrin.08"));
}

TEST_F(CrossPlatformFiles, OemKindsAreNeverMade)
{
    // These kinds keep their case, so "oem" and "Oem" name two different folders, and an empty
    // kind means the program folder itself.
    EXPECT_EQ(File("oem", "oem.ini").filePath(), inProgram("oem/oem.ini"));
    EXPECT_EQ(File("Oem", "oem.ini").filePath(), inProgram("Oem/oem.ini"));
    EXPECT_EQ(File("", "oem.ini").filePath(), inProgram("oem.ini"));
    EXPECT_EQ(Path("").filePath(), doubles.programFolder());
    EXPECT_FALSE(QFileInfo::exists(inProgram("oem")));
    EXPECT_FALSE(QFileInfo::exists(inProgram("Oem")));

    // With this flag the same kinds move below oem: "samples" becomes oem/samples, and
    // "oemdatasheets" loses its prefix and becomes oem/datasheets. Nothing is created now, not
    // even for "samples", which is made on request without the flag.
    app.flgOemVersion = true;
    EXPECT_EQ(Path("samples").filePath(), inProgram("oem/samples"));
    EXPECT_EQ(File("oemdatasheets", "m.pdf").filePath(), inProgram("oem/datasheets/m.pdf"));
    EXPECT_FALSE(QFileInfo::exists(inProgram("oem")));
    EXPECT_FALSE(QFileInfo::exists(inProgram("samples")));
}

TEST_F(CrossPlatformFiles, SpecialFoldersIgnoreTheCaseOfTheKind)
{
    const platform::Folders &folders = platform::Folders::current();
    EXPECT_EQ(File("Settings", "ostrel.ini").filePath(),
              QDir(folders.preferences()).filePath("ostrel.ini"));
    EXPECT_EQ(Path("settings").filePath(), folders.preferences());
    EXPECT_EQ(File("documents", "a.bas").filePath(), QDir(folders.documents()).filePath("a.bas"));
    // Never the user's real configuration.
    EXPECT_FALSE(folders.preferences().startsWith(QDir::homePath() + "/.config") &&
                 qEnvironmentVariable("XDG_CONFIG_HOME").isEmpty());
}

TEST_F(CrossPlatformFiles, TemporaryFilesShareOneBaseNameInOnePrivateFolder)
{
    // Path makes the folder but does not choose a base name yet; the first File call with a bare
    // extension does that.
    const QFileInfo folder = Path("temporary");
    EXPECT_TRUE(tmpFilename().isEmpty());
    ASSERT_TRUE(folder.isDir());
    // The system's temporary path may be a symbolic link, so the canonical form is compared.
    EXPECT_EQ(folder.absolutePath(), QFileInfo(QDir::tempPath()).canonicalFilePath());
    // The mask covers Qt's group and other permission bits; none may be set, which leaves access
    // to the owner alone.
    EXPECT_EQ(QFile::permissions(folder.filePath()) & 0x0077, QFile::Permissions());

    // A name that starts with a dot is taken as an extension and put after the shared base name,
    // so .bas and .err belong together. A full name such as "notes.txt" is kept as it is.
    const QFileInfo bas = File("temporary", ".bas");
    const QFileInfo err = File("temporary", ".err");
    ASSERT_FALSE(tmpFilename().isEmpty());
    EXPECT_EQ(bas.fileName(), tmpFilename() + ".bas");
    EXPECT_EQ(err.fileName(), tmpFilename() + ".err");
    EXPECT_EQ(bas.absolutePath(), folder.filePath());
    EXPECT_EQ(err.absolutePath(), folder.filePath());
    EXPECT_FALSE(bas.exists()); // the base name's probe file is gone
    EXPECT_EQ(File("temporary", ".asm").fileName(), tmpFilename() + ".asm");
    EXPECT_EQ(File("temporary", "notes.txt").fileName(), QString("notes.txt"));

    // Leaves a real file behind, so the removal has to cope with a folder that is not empty.
    touch(bas.filePath());
    RemoveTemporaryFiles();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath()));
    EXPECT_TRUE(tmpFilename().isEmpty());
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());
}

TEST_F(CrossPlatformFiles, UsableMacTempPathHoldsThePrivateFolder)
{
    QTemporaryDir chosen;
    app.useMacTempPath = chosen.path();
    const QFileInfo bas = File("temporary", ".bas");
    // The private folder is made one level below the chosen path; the chosen path is not used
    // directly.
    EXPECT_EQ(QFileInfo(bas.absolutePath()).absolutePath(),
              QFileInfo(chosen.path()).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(bas.absolutePath()).isDir());
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());
}

TEST_F(CrossPlatformFiles, UnusableMacTempPathIsReportedOnEveryRequest)
{
    QTemporaryDir scratch;
    const QString notAFolder = QDir(scratch.path()).filePath("plain-file");
    touch(notAFolder);
    // Covers both ways to be unusable: a path that exists but is a plain file, and a path that
    // does not exist.
    for (const QString &setting : {notAFolder, QStringLiteral("/no/such/folder")}) {
        // Forgets the folder of the previous round; otherwise the new setting might not be looked
        // at.
        RemoveTemporaryFiles();
        ostrel::test::clearMessages();
        app.useMacTempPath = setting;
        const QFileInfo bas = File("temporary", ".bas");
        const QFileInfo err = File("temporary", ".err");
        // The request still succeeds, with the private folder under the system's temporary path
        // instead.
        EXPECT_EQ(QFileInfo(bas.absolutePath()).absolutePath(),
                  QFileInfo(QDir::tempPath()).canonicalFilePath());

        const auto shown = ostrel::test::shownMessages();
        // One message for each File call: the problem is not remembered as already reported.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].code, 48);
        EXPECT_EQ(shown[0].title, QString("Internal Problem"));
        // The report names the finished file name, not the ".bas" that was asked for.
        EXPECT_TRUE(shown[0].text.contains(
            QString("Within : File(\"temporary\",\"%1\")\n").arg(bas.fileName())));
        EXPECT_TRUE(shown[1].text.endsWith("Problem : Invalid MacTempPath\n\n" + setting));
        EXPECT_TRUE(shown[1].text.contains(err.fileName()));
    }
}

TEST_F(CrossPlatformFiles, FindOemImageFileTriesTheImageTypesInOrder)
{
    // An empty path means nothing was found. An empty extension tries the types in turn, so
    // oem.bmp wins over oem.png once both exist. A given extension limits the search to that type,
    // and ".gif" finds nothing although other images are there.
    EXPECT_TRUE(FindOemImageFile("oem", "", "").filePath().isEmpty());
    QDir().mkpath(inProgram("oem"));
    touch(inProgram("oem/oem.png"));
    EXPECT_EQ(FindOemImageFile("oem", "", "").filePath(), inProgram("oem/oem.png"));
    touch(inProgram("oem/oem.bmp"));
    EXPECT_EQ(FindOemImageFile("oem", "", "").filePath(), inProgram("oem/oem.bmp"));
    EXPECT_EQ(FindOemImageFile("oem", "oem", ".png").filePath(), inProgram("oem/oem.png"));
    EXPECT_TRUE(FindOemImageFile("oem", "", ".gif").filePath().isEmpty());
}

TEST(CrossPlatformPaths, TrimDirectoryAndMacStripWorkOnPosixPaths)
{
    // Keeps everything up to and including the last slash; without a slash the result is empty.
    EXPECT_EQ(TrimDirectory("/home/ann/blink.bas"), QString("/home/ann/"));
    EXPECT_EQ(TrimDirectory("/home/ann/"), QString("/home/ann/"));
    EXPECT_EQ(TrimDirectory("/blink.bas"), QString("/"));
    EXPECT_EQ(TrimDirectory("blink.bas"), QString());
    EXPECT_EQ(TrimDirectory(""), QString());
    // A colon is an ordinary character in a POSIX name and must not be taken as a separator.
    EXPECT_EQ(TrimDirectory("/home/a:b/c.bas"), QString("/home/a:b/"));
    EXPECT_EQ(MacStrip("/home/ann/a:b.bas"), QString("/home/ann/a:b.bas"));
    EXPECT_EQ(AddExeExtension("Kovrin08G2"), QString("kovrin08g2"));
    EXPECT_EQ(ApplicationName(), QString("Ostrel"));
}

} // namespace
