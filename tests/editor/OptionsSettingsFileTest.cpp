// The options window in the program: opened from an editor window on the settings of the
// settings file, closed, and the settings file the quit then writes.

#include "FileContents.h"
#include "../programming/DownloadChip.h"
#include "TestSupport.h"
#include "TopLevelWindows.h"
#include "app/App.h"
#include "app/CableDiscovery.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/Settings.h"
#include "editfield/CodeEditField.h"
#include "editor/Form.h"
#include "editor/EditorApplication.h"
#include "editor/File.h"
#include "editor/KOVRINEditor.h"
#include "navigation/TreeView.h"
#include "syntax/HighlightDefinition.h"
#include "options/KOVRINOptions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace ostrel::test;

// Runs the program from start to quit on a prepared settings file and compares the file written at
// the end with a stored one. A test writes or removes the settings, calls start for the first
// editor window, acts in the options window through options, then calls quit, which makes the App
// write. The modal window is scripted before the menu action that opens it, because that action
// returns only after the window has closed. Machine-dependent paths in the written file become
// placeholders before the comparison.
QString settingsPath()
{
    return Settings::SettingsFilePath();
}

void writeSettings(const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
    QFile f(settingsPath());
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The written file with the machine's own paths put back as placeholders.
QByteArray writtenSettings()
{
    QByteArray written = readFile(settingsPath());
    // The documents folder differs between machines and users; with the placeholder one stored
    // file fits all of them.
    written.replace(CrossPlatform::Path("documents").absoluteFilePath().toUtf8(), "@DOCUMENTS@");
    return written;
}

// With OSTREL_UPDATE_GOLDEN set, the stored file is first overwritten with the new result, so the
// comparison then passes by itself; without it a difference fails the test.
void expectGolden(const char *name)
{
    const QString golden = QStringLiteral(OSTREL_FIXTURES "/options/") + QLatin1String(name);
    const QByteArray written = writtenSettings();
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(written);
    }
    EXPECT_EQ(written.toStdString(), readFile(golden).toStdString()) << name;
}

KOVRINOptions &optionsWindow(QDialog &dialog)
{
    // The cast is unchecked, so the scripted dialog has to be the options window.
    return static_cast<KOVRINOptions &>(dialog);
}

// The ways a user can leave the options window; all three are expected to store the settings
// alike.
enum class Way { Ok, Esc, CloseBox };

void closeBy(KOVRINOptions &w, Way way)
{
    if (way == Way::Ok) {
        w.All_btnOK()->click();
    } else if (way == Way::Esc) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape goes to the tab panel and not to the window itself, so the key has to reach the
        // closing code from there.
        QCoreApplication::sendEvent(w.All_tabPanel(), &esc);
    } else {
        QCloseEvent box;
        QCoreApplication::sendEvent(&w, &box);
    }
}

// Holds one App and its editor windows over a private device folder; the App can be torn down and
// started again within a test.
class OptionsSettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from known global state, then puts the doubles in place. The temporary device
        // folder keeps the cable finder off the machine's real devices, and removing the file
        // makes the defaults apply unless a test writes its own.
        resetAllState();
        doubles = std::make_unique<FreshDoubles>();
        CrossPlatform::setDeviceFolder(devices.path());
        QFile::remove(settingsPath());
        // All editor windows close between starts, which could otherwise let Qt quit the
        // application.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override
    {
        closeEditors();
        app.reset();
        QFile::remove(settingsPath());
        doubles.reset();
        resetAllState();
    }

    static void closeEditors()
    {
        // The guarded pointers turn null if deleting one editor takes another with it, and
        // deleting null does nothing.
        for (const QPointer<KOVRINEditor> &editor : topLevelWindows<KOVRINEditor>())
            delete editor.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A start of the program on the settings file as it is: its first editor window open.
    KOVRINEditor *start()
    {
        // Windows and App of an earlier start go first, and the settings and language state is
        // reset, so the new App begins from the file.
        closeEditors();
        app.reset();
        Settings::Reset();
        Foreign::Reset();
        app = std::make_unique<App>();
        EditorApp::Install(*app);
        KOVRINOptions::installLanguageHook();
        app->Event_Open();
        return Form::First();
    }
    // File > Options on the window, with what the user does in it.
    static void options(KOVRINEditor *window, std::function<void(KOVRINOptions &)> user)
    {
        scriptModalWindows({[user](QDialog &d) { user(optionsWindow(d)); }});
        ASSERT_TRUE(window->runMenuAction(QStringLiteral("mnuFile_Options")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(KOVRINOptions::existing(), nullptr);
    }
    void quit()
    {
        // The App object itself stays alive after this, so a test can still read its fields, as
        // the highlight colour is read further down.
        closeEditors();
        app->Event_Close();
    }

    std::unique_ptr<FreshDoubles> doubles;
    QTemporaryDir devices;
    std::unique_ptr<App> app;
};

TEST_F(OptionsSettingsFile, ClosedUnchangedTheFileIsTheSameGoldenByOkEscAndTheCloseBox)
{
    for (const Way way : {Way::Ok, Way::Esc, Way::CloseBox}) {
        SCOPED_TRACE(int(way));
        // Each round starts without a file, since the one written by the round before would
        // otherwise supply the settings instead of the defaults.
        QFile::remove(settingsPath());
        KOVRINEditor *window = start();
        ASSERT_NE(window, nullptr);
        options(window, [way](KOVRINOptions &w) { closeBy(w, way); });
        quit();
        // From the defaults: the font pop-ups cannot show an empty font or size, so "System"
        // and "0" are what the window stores.
        expectGolden("settings-unchanged.ini");
    }
}

// Every page changed: the firmware check answered Yes on a simulated chip, the cable finder's
// port, a language, colours, the text and editor settings.
TEST_F(OptionsSettingsFile, ChangesOnEveryPageReachTheCallerAndTheFile)
{
    // The simulated chip reports 28Q1 while the settings name 08G2, so the type shown after the
    // check can only have come from the chip.
    DownloadChip chip({"chip", "28Q1", "4.A"});
    ASSERT_TRUE(chip.ok());
    QDir().mkpath(doubles->inProgram("compiler_mac"));
    QFile::link(QStringLiteral(OSTREL_FAKECOMPILER), doubles->inProgram("compiler_mac/kovrin08g2"));
    // An empty file is enough to stand for a cable; "ttyUSB3" in the folder shows up as port
    // "USB3".
    QFile cable(QDir(devices.path()).filePath("ttyUSB3"));
    ASSERT_TRUE(cable.open(QIODevice::WriteOnly));
    writeSettings("[Target]\nKovrin=08G2\n\n[Target for Mac]\nPortNamePrefix=" +
                  DownloadChip::prefix().toUtf8() + "\nPort=" + chip.portName().toUtf8() +
                  "\nAutoDetectCbl540=No\n");
    QDir().mkpath(doubles->inProgram("syntax"));
    QFile::copy(QStringLiteral(OSTREL_FIXTURES "/app/syntax/other.xml"),
                doubles->inProgram("syntax/other.xml"));
    setInstalledFonts({"Courier", "DejaVu Sans Mono"});
    KOVRINEditor *window = start();
    KOVRINEditor *other = new KOVRINEditor;
    File::OpenNew(other);
    const QColor otherBack = other->TestField()->BackColor();
    options(window, [](KOVRINOptions &w) {
        // Mode: the chip on the cable reports itself; Yes takes its type.
        scriptAnswers({6});
        w.Mode_btnFirmware()->click();
        EXPECT_EQ(w.Mode_popKovrinType()->currentText(), "KOVRIN-28Q1 / 40Q1");
        // Port: the cable finder names the first cable of the device folder.
        w.Port_btnMacFindCbl540()->click();
        EXPECT_EQ(w.Port_txtPortMac()->text(), "USB3");
        // Language
        w.optLanguage(7)->setChecked(true);
        // Colors
        scriptColorChoices({QColor(0x203040), QColor(Qt::black)});
        QTest::mousePress(w.Colors_pickerBackColor(), Qt::LeftButton);
        QTest::mousePress(w.Colors_pickerTextSelColor(), Qt::LeftButton);
        w.Colors_chkDisplayDirtyLines()->setChecked(false);
        w.Colors_popSyntax()->setCurrentIndex(w.Colors_popSyntax()->findText("Other"));
        // Text
        w.Text_popFontName()->setCurrentIndex(w.Text_popFontName()->findText("DejaVu Sans Mono"));
        w.Text_popFontSize()->setCurrentIndex(w.Text_popFontSize()->findText("14"));
        w.Text_txtTabWidth()->setText("4");
        w.Text_chkDisplayInvisibleChars()->setChecked(true);
        w.Text_chkSaveAsUnix()->setChecked(true);
        // Editor
        w.Editor_sliderLeftMargin()->setValue(12);
        w.Editor_chkDisplayRightMargin()->setChecked(true);
        w.Editor_txtRightMarginPixels()->setText("480");
        w.Editor_txtCodeExplorerWidth()->setText("99");
        w.Editor_chkShowBorder()->setChecked(true);
        w.Editor_chkGroupExplorerVariables()->setChecked(true);
        closeBy(w, Way::Ok);
    });
    CodeEditField *field = window->TestField();
    EXPECT_EQ(field->BackColor(), QColor(0x203040));
    EXPECT_NE(field->TextSelectionColor(), QColor(Qt::black));
    EXPECT_EQ(field->TextFont(), "DejaVu Sans Mono");
    EXPECT_EQ(field->TextSize(), 14);
    EXPECT_EQ(field->TabWidth(), 4) << "stored without Return, taken up at the close";
    EXPECT_EQ(field->LeftMarginOffset(), 12);
    EXPECT_EQ(field->RightMarginAtPixel(), 480);
    EXPECT_TRUE(field->Border());
    ASSERT_NE(field->SyntaxDefinition(), nullptr);
    EXPECT_EQ(field->SyntaxDefinition()->Name(), "Other");
    EXPECT_EQ(other->TestField()->BackColor(), otherBack) << "only the caller's document";
    // 99 was entered, yet the explorer is expected at 130 in both windows, so the entered width is
    // not taken as it stands.
    EXPECT_EQ(other->CodeExplorer()->width(), 130) << "every window's layout";
    EXPECT_EQ(window->CodeExplorer()->width(), 130);
    EXPECT_EQ(window->PortName(), "USB3");
    EXPECT_EQ(other->PortName(), "USB3") << "every window's port";
    quit();
    QByteArray written = writtenSettings();
    // The selection colour is the platform's highlight colour, whatever this machine's is.
    const QString highlight = app->colorTextSelectedColor.name().mid(1).toUpper();
    // QColor names a colour "#rrggbb"; dropping the # and using capitals gives the form that
    // follows &h00 in the file.
    written.replace("TextSelected=&h00" + highlight.toLatin1(), "TextSelected=@HIGHLIGHT@");
    written.replace(QDir(doubles->programFolder()).absolutePath().toUtf8(), "@PROGRAM@");
    const QString golden = QStringLiteral(OSTREL_FIXTURES "/options/settings-changed.ini");
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(written);
    }
    EXPECT_EQ(written.toStdString(), readFile(golden).toStdString());
}

TEST_F(OptionsSettingsFile, ADamagedFileOpensTheWindowAndClosesToItsGolden)
{
    writeSettings(readFile(QStringLiteral(OSTREL_FIXTURES "/options/settings-damaged-in.ini")));
    KOVRINEditor *window = start();
    ASSERT_NE(window, nullptr);
    // The text fields hold "abc" and "-40" as plain text, while the slider and the pop-ups can
    // only show values of their own. Closing by OK without correcting anything has to write the
    // golden file.
    options(window, [](KOVRINOptions &w) {
        EXPECT_EQ(w.Text_txtTabWidth()->text(), "abc");
        EXPECT_EQ(w.Editor_txtCodeExplorerWidth()->text(), "-40");
        EXPECT_EQ(w.Editor_sliderLeftMargin()->value(), 100);
        EXPECT_EQ(w.Text_popFontName()->currentText(), "System");
        EXPECT_EQ(w.Text_popFontSize()->currentText(), "0");
        EXPECT_EQ(w.optLanguageGroup()->checkedId(), 0);
        EXPECT_FALSE(w.chkTestLanguage()->isHidden());
        EXPECT_EQ(w.Port_txtPortMac()->text(), "a;reboot12345");
        closeBy(w, Way::Ok);
    });
    quit();
    expectGolden("settings-damaged.ini");
}

// Two windows: the language chosen from one re-captions only that one, when it closes.
TEST_F(OptionsSettingsFile, ALanguageChosenInOneWindowRecaptionsOnlyThatOneAtTheClose)
{
    // The hook answers for one caption in one language and gives an empty string for the rest.
    // Language 12 here is button 11 in the window: the buttons count from zero, the table from
    // one.
    Foreign::setLanguageTableHook([](int language, int id) {
        return language == 12 && id == 11744 ? QStringLiteral("Ves a la línia:") : QString();
    });
    KOVRINEditor *a = start();
    KOVRINEditor *b = new KOVRINEditor;
    File::OpenNew(b);
    options(a, [a](KOVRINOptions &w) {
        w.optLanguage(11)->setChecked(true);
        EXPECT_EQ(a->lblGotoLineNumber()->text(), "Go to line:") << "not before the close";
        closeBy(w, Way::Ok);
    });
    EXPECT_EQ(a->lblGotoLineNumber()->text(), "Ves a la línia:");
    EXPECT_EQ(b->lblGotoLineNumber()->text(), "Go to line:");
    KOVRINEditor *later = new KOVRINEditor;
    EXPECT_EQ(later->lblGotoLineNumber()->text(), "Ves a la línia:");
    // The hook is global, so it is taken out before the next test.
    Foreign::setLanguageTableHook({});
}

} // namespace

namespace
{

TEST_F(OptionsSettingsFile, TheCallerReloadsItsDocumentSettingsWithOneRepaint)
{
    KOVRINEditor *window = start();
    window->TestField()->setText(QString("main:\n\thigh B.1\n").repeated(40));
    window->show();
    CodeEditField *field = window->TestField();
    // The first redraw clears pending drawing, so the count of the second is one full screen with
    // nothing left over from before.
    field->InvalidateAllLines();
    field->Redraw(false);
    int drawn = 0;
    field->lineDrawnObserver = [&drawn](int) { ++drawn; };
    field->InvalidateAllLines();
    field->Redraw(false);
    const int oneScreen = drawn;
    ASSERT_GT(oneScreen, 5);
    drawn = 0;
    options(window, [](KOVRINOptions &w) { closeBy(w, Way::Ok); });
    EXPECT_EQ(drawn, oneScreen);
    // Painting that is held back during the reload has to be switched on again afterwards.
    EXPECT_FALSE(field->IgnoreRepaint());
}

TEST_F(OptionsSettingsFile, TheTestLanguageBoxIsStoredAsTheSignOfTheLanguage)
{
    // The sign before the name is the state of the test box: "+French" opens it checked, and
    // unchecking it stores "-French" with the same language.
    writeSettings("[Configuration]\nLanguage=+French\n");
    KOVRINEditor *window = start();
    options(window, [](KOVRINOptions &w) {
        EXPECT_TRUE(w.chkTestLanguage()->isChecked());
        w.chkTestLanguage()->setChecked(false);
        closeBy(w, Way::Ok);
    });
    quit();
    EXPECT_TRUE(writtenSettings().contains("\nLanguage=-French\n"));
}

} // namespace
