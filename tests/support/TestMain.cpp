// Test entry point shared by every test executable.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "TestSupport.h"

namespace
{

// Every test starts on the files a process of its own would start on: what an earlier test
// left in the private home (settings, documents) or in the program folder is gone. The font
// cache stays, so fonts are not looked up again for each test.
class FreshFolders final : public ::testing::EmptyTestEventListener
{
public:
    explicit FreshFolders(QString home) : home_(std::move(home)) {}
    void OnTestStart(const ::testing::TestInfo &) override
    {
        ostrel::test::emptyFolder(home_, {QStringLiteral("cache")});
        ostrel::test::emptyRunProgramFolder();
    }

private:
    QString home_;
};

} // namespace

int main(int argc, char **argv)
{
    // Nothing a test runs may touch the user's real configuration or documents.
    static QTemporaryDir home;
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_DOCUMENTS_DIR", root + "/Documents");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    ostrel::test::installTestDoubles();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders(home.path()));
    return RUN_ALL_TESTS();
}
