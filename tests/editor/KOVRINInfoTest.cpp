/*
 * Checks the window that shows the configuration report, opened either from the Help menu or by
 * CrossPlatform::Crashed with the problem as its heading. Both openings block until the window
 * closes, so checks on the open window run inside a script queued beforehand, which must also
 * close it. The App flag flgKOVRINInfoFormLoaded is set while a window exists and decides where a
 * further problem goes: with a window open it becomes a message box. The last test builds the
 * report text directly, without a window.
 */
#include "editor/KOVRINInfo.h"

#include "InfoWindowFixture.h"
#include "editor/ConfigurationReport.h"
#include "platform/BuildInformation.h"
#include "platformgui/MouseCursor.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace
{

using namespace ostrel::test;

KOVRINInfo &info(QDialog &window)
{
    // The cast is unchecked, so a script may use this only when the dialog it is given is a
    // KOVRINInfo.
    return static_cast<KOVRINInfo &>(window);
}

void pressEscape(QDialog &window)
{
    // QDialog answers Escape by rejecting, a different way out from close(), and both must clear
    // the flag.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &key);
}

QString expectedHead(const QString &within, const QString &problem)
{
    // The report proper follows straight after the last blank line. The support address is taken
    // from the running build, not written out here.
    return "An unexpected internal problem within Ostrel was encountered.\n\n"
           "Please send this information to " +
           platform::BuildInformation::current().supportAddress() +
           "\n\n"
           "Within : " +
           within + "\n\nProblem : " + problem + "\n\n";
}

class KOVRINInfoWindow : public InfoWindowTest
{
};

TEST_F(KOVRINInfoWindow, HelpMenuShowsTheReportTitledAfterTheProgramAndCopiesIt)
{
    // The text area shows a no-break space as a blank; Copy keeps it.
    app->usePortName = QString("USB") + QChar(0x00A0) + "0";
    // Starts false, so the check after the call also fails if the script never ran.
    bool flagWhileShown = false;
    QString shownText, report;
    scriptModalWindows({[&](QDialog &window) {
        flagWhileShown = app->flgKOVRINInfoFormLoaded;
        EXPECT_EQ(window.windowTitle(), QString("Ostrel Configuration"));
        shownText = info(window).txtDisplay->toPlainText();
        report = info(window).report();
        EXPECT_FALSE(info(window).btnOkay->autoDefault());
        EXPECT_FALSE(info(window).btnCopy->autoDefault());
        info(window).btnCopy->click();
        // Compared with report() and not with the text area, which would give the no-break space
        // in the port name back as an ordinary blank.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), report);
        keepScreenshot(window, "configuration-help");
        info(window).btnOkay->click();
    }});
    KOVRINInfo::ShowFromHelpMenu();
    EXPECT_TRUE(flagWhileShown);
    EXPECT_FALSE(app->flgKOVRINInfoFormLoaded);
    EXPECT_EQ(shownModalWindows(), QStringList{"KOVRINInfo"});
    EXPECT_TRUE(report.startsWith("Application : Ostrel\nVersion : "));
    EXPECT_TRUE(report.endsWith(".lst\n"));
    EXPECT_TRUE(report.contains(QString("Current Port : USB") + QChar(0x00A0) + "0\n"));
    EXPECT_EQ(shownText.size(), report.size());
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(KOVRINInfoWindow, EveryWayOutClearsTheFlagAndTheNextUseBuildsANewWindow)
{
    const std::function<void(QDialog &)> ways[] = {
        [](QDialog &w) { info(w).btnOkay->click(); },
        [](QDialog &w) { w.close(); },
        [](QDialog &w) { pressEscape(w); },
    };
    // The windows are gone after each round, so these pointers are only counted, never followed.
    // Three entries prove that each script ran.
    QList<QDialog *> seen;
    for (const auto &way : ways) {
        scriptModalWindows({[&](QDialog &w) {
            seen << &w;
            way(w);
        }});
        KOVRINInfo::ShowFromHelpMenu();
        EXPECT_FALSE(app->flgKOVRINInfoFormLoaded);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_EQ(seen.size(), 3);
    // Each window was deleted on closing, so the one open now is new.
    QPointer<KOVRINInfo> next = KOVRINInfo::Instance();
    EXPECT_TRUE(app->flgKOVRINInfoFormLoaded);
    // Without the Help menu or a problem the title is the bare word.
    EXPECT_EQ(next->windowTitle(), QString("Configuration"));
    next->close();
}

TEST_F(KOVRINInfoWindow, TheTextAreaGrowsWithTheWindowAndTheButtonsKeepTheirPlaces)
{
    QPointer<KOVRINInfo> window = KOVRINInfo::Instance();
    // Qt holds back the resize event of a hidden widget until it is shown, so the window must be
    // visible for the new geometry to be there right after resize().
    window->show();
    EXPECT_EQ(window->txtDisplay->geometry(), QRect(20, 14, 497, 166));
    EXPECT_EQ(window->btnCopy->geometry(), QRect(333, 201, 80, 33));
    // The text area keeps 20 pixels free on the right and 74 below: 737 - 20 - 20 = 697 wide and
    // 454 - 14 - 74 = 366 high. The Okay button keeps its size and stays 20 from the right and
    // bottom edges: 737 - 80 - 20 = 637 and 454 - 33 - 20 = 401.
    window->resize(737, 454);
    EXPECT_EQ(window->txtDisplay->geometry(), QRect(20, 14, 697, 366));
    EXPECT_EQ(window->btnOkay->geometry(), QRect(637, 401, 80, 33));
    window->close();
}

TEST_F(KOVRINInfoWindow, CrashedOpensTheWindowHeadedByTheProblem)
{
    app->useKovrinType = "20Q2";
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QString title, text, copied, textAfterSecondReport;
    scriptModalWindows({[&](QDialog &window) {
        title = window.windowTitle();
        text = info(window).txtDisplay->toPlainText();
        // A report while the window is open comes as the box and leaves the window alone.
        CrossPlatform::Crashed("WasError()", "second");
        // The nested call has already returned here, so a change it made to the open window would
        // show in this text.
        textAfterSecondReport = info(window).txtDisplay->toPlainText();
        info(window).btnCopy->click();
        copied = QGuiApplication::clipboard()->text();
        keepScreenshot(window, "configuration-crashed");
        window.close();
    }});
    CrossPlatform::Crashed("X()", "p");
    // The wait cursor set before the report must not outlast it.
    EXPECT_EQ(platform::MouseCursor::current().shape(), Qt::ArrowCursor);
    EXPECT_EQ(title, QString("Internal Problem - p"));
    const QString head = expectedHead("X()", "p");
    EXPECT_TRUE(text.startsWith(head + "Application : Ostrel\n")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Current Mode : 20Q2\n"));
    EXPECT_EQ(textAfterSecondReport, text);
    EXPECT_EQ(copied, text);

    const auto shown = shownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].code, 48);
    EXPECT_EQ(shown[0].title, QString("Internal Problem"));
    EXPECT_TRUE(shown[0].text.startsWith(
        "An unexpected internal problem within Ostrel was encountered.\n\n"));
    EXPECT_TRUE(shown[0].text.endsWith("Mode : 20Q2\nPort : COM1\nWithin : WasError()\n"
                                       "Problem : second"));
    EXPECT_FALSE(app->flgKOVRINInfoFormLoaded);

    // Closed, so the next report opens a new window again.
    scriptModalWindows({[&](QDialog &window) {
        title = window.windowTitle();
        pressEscape(window);
    }});
    CrossPlatform::Crashed("WasError()", "");
    // An empty problem still opens the window; its title just ends after the dash.
    EXPECT_EQ(title, QString("Internal Problem - "));
    EXPECT_EQ(shownModalWindows(), QStringList({"KOVRINInfo", "KOVRINInfo"}));
    // Still the one box from the nested report: with the first window closed, this problem went to
    // a window and not to a box.
    EXPECT_EQ(shownMessages().size(), 1);
    EXPECT_FALSE(app->flgKOVRINInfoFormLoaded);
}

TEST_F(KOVRINInfoWindow, UnusableTempPathReportsInTheWindowThenTenBoxesWhileItFills)
{
    app->useMacTempPath = inProgram("missing-folder");
    // No real count is negative, so a script that never ran cannot pass for one that saw no boxes.
    qsizetype boxesBeforeTheWindow = -1;
    QString title, text;
    scriptModalWindows({[&](QDialog &window) {
        boxesBeforeTheWindow = shownMessages().size();
        title = window.windowTitle();
        text = info(window).txtDisplay->toPlainText();
        info(window).btnOkay->click();
    }});
    // A compile's first lookup of its temporary source file.
    const QFileInfo source = CrossPlatform::File("temporary", ".bas");
    EXPECT_FALSE(source.filePath().isEmpty());
    // Filling the report meets the same bad path again while the window already counts as loaded,
    // so those problems come as boxes. Ten both here and at the end means that they all came
    // before the window was shown and none after.
    EXPECT_EQ(boxesBeforeTheWindow, 10);
    EXPECT_EQ(shownMessages().size(), 10);
    EXPECT_EQ(title, "Internal Problem - Invalid MacTempPath\n\n" + app->useMacTempPath);
    EXPECT_TRUE(text.startsWith(expectedHead("File(\"temporary\",\"" + source.fileName() + "\")",
                                             "Invalid MacTempPath\n\n" + app->useMacTempPath)));
    EXPECT_TRUE(text.contains("User supplied MacTempPath : " + app->useMacTempPath + "\n"));
    for (const ShownMessage &box : shownMessages()) {
        EXPECT_EQ(box.code, 48);
        EXPECT_TRUE(box.text.endsWith("Problem : Invalid MacTempPath\n\n" + app->useMacTempPath));
    }
    EXPECT_FALSE(app->flgKOVRINInfoFormLoaded);
}

TEST_F(KOVRINInfoWindow, ABigBinaryProblemShowsLiterally)
{
    QString problem;
    problem.reserve(1 << 20);
    // The codes run from 1 to 0xD000 and start over. That leaves out zero and stays below the
    // surrogates at 0xD800, so each unit is a character by itself, while control characters and
    // line breaks are included.
    for (int i = 0; problem.size() < (1 << 20); ++i)
        problem += QChar(char16_t(i % 0xD000 + 1));
    problem += "<b>bold?</b> [*]";
    QString text;
    scriptModalWindows({[&](QDialog &window) {
        text = info(window).report();
        // The native window handle read next exists only once the window has been shown. Qt treats
        // [*] in a title as the place of its modified mark, so the title must be set in a way that
        // keeps it literal.
        window.show(); // the title the system shows
        EXPECT_TRUE(window.windowHandle()->title().endsWith("<b>bold?</b> [*]"));
        // Only the lengths are compared, because the text area gives some characters back as
        // others, such as a no-break space as a blank.
        EXPECT_EQ(info(window).txtDisplay->toPlainText().size(), text.size());
        window.close();
    }});
    CrossPlatform::Crashed("ExecuteThis(*,Compile,\"Compilation\")", problem);
    EXPECT_TRUE(text.contains("Problem : " + problem + "\n\n"));
}

TEST_F(KOVRINInfoWindow, AnOemFileNamingNoMakerLeavesTheMakerRowsOut)
{
    writeBytes(inProgram("oem.ini"), "[Text]\nFullTitle=Example Studio\n");
    app->flgOemVersion = true;
    app->oemFullTitle = "Example Studio";
    EXPECT_FALSE(ConfigurationReport(ConfigurationInputs::current()).contains("OEM Manufacturer"));

    writeBytes(inProgram("oem.ini"), "[Text]\nManufacturer=Example Boards\n");
    // The inputs are gathered anew, so the rewritten oem.ini is read; the maker row now appears,
    // set off by a blank line on either side.
    const QString report = ConfigurationReport(ConfigurationInputs::current());
    EXPECT_TRUE(report.contains("\n\nOEM Manufacturer : Example Boards\n\n"));
    EXPECT_TRUE(report.contains("Application : Example Studio (Ostrel)\n"));
    EXPECT_TRUE(report.contains("Q2 Conversion Wizard Version : 2.0.5 ("));
}

} // namespace
