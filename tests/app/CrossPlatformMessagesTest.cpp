#include "app/CrossPlatform.h"

#include "TestSupport.h"
#include "app/App.h"
#include "platform/BuildInformation.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace CrossPlatform;

namespace
{

class CrossPlatformMessages : public ::testing::Test
{
protected:
    ostrel::test::FreshDoubles doubles;
};

TEST_F(CrossPlatformMessages, SayShowsOneOkBoxWithTheNoteIconByDefault)
{
    Say("hello", 0, "Greeting");
    Say("careful", 48, "Warn");
    const auto shown = ostrel::test::shownMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, QString("hello"));
    EXPECT_EQ(shown[0].code, 64);
    EXPECT_EQ(shown[0].title, QString("Greeting"));
    EXPECT_EQ(shown[1].code, 48);
}

TEST_F(CrossPlatformMessages, SayReplacesTheBusyCursorWithTheArrow)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    Say("done", 64, "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CrossPlatformMessages, MsgBoxGivesScriptedAnswersThenTheDefaultButton)
{
    ostrel::test::scriptAnswers({7});
    EXPECT_EQ(MsgBox("Save changes?", 67, "Save"), 7);
    EXPECT_EQ(MsgBox("Save changes?", 67, "Save"), 6);
    EXPECT_EQ(MsgBox("Again?", 324, "Edition"), 7); // +256: No is the default
    EXPECT_EQ(MsgBox("Note", 64, ""), 1);
    ASSERT_EQ(ostrel::test::shownMessages().size(), 4);
    EXPECT_EQ(ostrel::test::shownMessages()[2].code, 324);
}

TEST_F(CrossPlatformMessages, ShowPdfOpensAnExistingManual)
{
    QDir().mkpath(QDir(doubles.programFolder()).filePath("datasheets"));
    const QString manual = QDir(doubles.programFolder()).filePath("datasheets/ost001.pdf");
    QFile(manual).open(QIODevice::WriteOnly);
    ShowPdf("ost001", "");
    EXPECT_EQ(ostrel::test::openedUrls(), QStringList{QUrl::fromLocalFile(manual).toString()});
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());
}

TEST_F(CrossPlatformMessages, ShowPdfSaysWhereAMissingManualWasExpected)
{
    ShowPdf("Manual.PDF", "");
    ShowPdf("cbl540", "");
    const auto shown = ostrel::test::shownMessages();
    ASSERT_EQ(shown.size(), 2);
    const QString datasheets = QDir(doubles.programFolder()).filePath("datasheets");
    EXPECT_EQ(shown[0].text, "Cannot find " + datasheets + "/Manual.PDF");
    EXPECT_EQ(shown[0].code, 64);
    EXPECT_EQ(shown[0].title, QString("Show PDF Document"));
    EXPECT_EQ(shown[1].text, "Cannot find " + datasheets + "/cbl540.pdf");
    EXPECT_TRUE(QFileInfo(datasheets).isDir());
    EXPECT_TRUE(ostrel::test::openedUrls().isEmpty());
}

TEST_F(CrossPlatformMessages, CrashedShowsTheDetailsOfASupportRequest)
{
    App app;
    app.useKovrinType = "28X2";
    app.usePortName = "USB0";
    Crashed("WasError()", "");
    const auto shown = ostrel::test::shownMessages();
    ASSERT_EQ(shown.size(), 1);
    const platform::BuildInformation &build = platform::BuildInformation::current();
    EXPECT_EQ(shown[0].text, "An unexpected internal problem within MacOstrel was encountered.\n\n"
                             "Please send this information to " +
                                 build.supportAddress() +
                                 "\n\n"
                                 "Application : MacOstrel\n"
                                 "Version : " +
                                 build.versionText() +
                                 "\n"
                                 "Mode : 28X2\n"
                                 "Port : USB0\n"
                                 "Within : WasError()\n"
                                 "Problem : ");
    EXPECT_EQ(shown[0].code, 48);
    EXPECT_EQ(shown[0].title, QString("Internal Problem"));
}

} // namespace
