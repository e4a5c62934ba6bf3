/*
 * Checks the order of steps when the options window opens and closes, who owns it meanwhile and
 * what it leaves behind. LoggedOptions overrides the steps to write their names to a shared log
 * before running most of them, and the tests compare that log as a list. A window is installed,
 * given a caller, then closed; after the close it is no longer the existing one, though its object
 * lives until the deferred delete is sent. The opener is driven by scripts that stand in for the
 * user during the modal run.
 */
#include "OptionsFixture.h"

#include "options/OptionsOpener.h"
#include "platform/ManualTimeline.h"
#include "platformgui/MouseCursor.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace
{

using namespace ostrel::test;

// The list lives outside the window because the tests read it after the window has closed. Each
// test clears it before the steps it wants to see.
QStringList &orderLog()
{
    static QStringList log;
    return log;
}

// Logs each step of the opening and the closing, and whether a caller was set then.
class LoggedOptions final : public KOVRINOptions
{
public:
    // The object is complete before install() gets it, so the opening steps reach the overrides
    // below. Calls made from the base constructor would not.
    static LoggedOptions *make() { return static_cast<LoggedOptions *>(install(new LoggedOptions)); }

protected:
    // A trailing "*" means that a caller was set at that moment: "Close*" ran with one, "load"
    // without.
    void log(const char *step) { orderLog().append(QString::fromLatin1(step) + (calledByForm() ? "*" : "")); }
    void Editor_sliderLeftMargin_Open() override { log("slider Open"); }
    void Editor_chkDisplayRightMargin_Open() override { log("right margin Open"); }
    void Mode_popKovrinType_Open() override { log("chip Open"); }
    void Port_grpPortWin_Open() override { log("Windows group Open"); }
    void Port_popPortLin_Open() override { log("Linux pop-up Open"); }
    void ArrangePortsForPlatform() override
    {
        // The title is already "Options" once the captions are in, so this entry shows that they
        // were set before the ports were arranged.
        log(windowTitle() == "Options" ? "ports (captioned)" : "ports");
        KOVRINOptions::ArrangePortsForPlatform();
    }
    void LoadOptions() override
    {
        log("load");
        KOVRINOptions::LoadOptions();
    }
    void RemoveOptions(const QString &list) override
    {
        log(platform::MouseCursor::current().shape() == Qt::WaitCursor ? "remove (wait)" : "remove");
        KOVRINOptions::RemoveOptions(list);
    }
    bool Event_CancelClose(bool quitting) override
    {
        log("CancelClose");
        return KOVRINOptions::Event_CancelClose(quitting);
    }
    void Event_Close() override
    {
        log("Close");
        KOVRINOptions::Event_Close();
    }
};

TEST_F(OptionsTest, OpeningRunsTheControlOpensThenItsStepsWithNoCaller)
{
    orderLog().clear();
    // The wait cursor is set by the test, so that the log can show it still in place at the last
    // step and the check after it can show that opening puts the arrow back.
    platform::MouseCursor::current().set(Qt::WaitCursor);
    LoggedOptions *window = LoggedOptions::make();
    EXPECT_EQ(orderLog(), (QStringList{"slider Open", "right margin Open", "chip Open",
                                       "Windows group Open", "Linux pop-up Open",
                                       "ports (captioned)", "load", "remove (wait)"}));
    EXPECT_EQ(platform::MouseCursor::current().shape(), Qt::ArrowCursor);
    EXPECT_EQ(KOVRINOptions::existing(), window);
    EXPECT_EQ(KOVRINOptions::instance(), window);

    // The Port page arranged for this platform.
    EXPECT_FALSE(window->Port_grpPortWin()->isEnabled());
    // The pop-up's own attribute is asked, since isEnabled() would also be false if only its
    // parent were disabled.
    EXPECT_TRUE(window->Port_popPortLin()->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_TRUE(window->Port_btnListSerialPorts()->isHidden());
    EXPECT_TRUE(window->Port_btnCBL540ModProbe()->isHidden());
    EXPECT_FALSE(window->Port_btnMacFindCbl540()->isHidden());
    EXPECT_EQ(window->Port_btnMacFindCbl540()->mapTo(window, QPoint()), QPoint(331, 157));

    FakeEditor editor;
    window->setCalledByForm(&editor);
    orderLog().clear();
    window->close();
    EXPECT_EQ(orderLog(), (QStringList{"CancelClose*", "Close*"}));
    // The close drops the caller and gives up the place as the existing window at once. The object
    // can still be read here because its deletion is deferred.
    EXPECT_EQ(window->calledByForm(), nullptr);
    EXPECT_EQ(KOVRINOptions::existing(), nullptr);
}

TEST_F(OptionsTest, OkEscAndTheCloseBoxRunTheOneClosePathOnceAndRememberThePage)
{
    enum Way { Ok, Esc, CloseBox };
    for (const Way way : {Ok, Esc, CloseBox}) {
        SCOPED_TRACE(way);
        orderLog().clear();
        QPointer<LoggedOptions> window = LoggedOptions::make();
        FakeEditor editor;
        window->setCalledByForm(&editor);
        // Each way of closing leaves from a different page, 2, 3 or 4, so a value remembered from
        // the round before cannot pass for the new one.
        window->All_tabPanel()->setCurrentIndex(2 + way);
        window->show();
        orderLog().clear();
        if (way == Ok) {
            window->All_btnOK()->click();
        } else if (way == Esc) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The key goes to the tab panel, not to the window, so it has to travel up to the
            // dialog as it would with the focus inside.
            QCoreApplication::sendEvent(window->All_tabPanel(), &esc);
        } else {
            // A real close sends this event and then hides the window. Sending the event alone
            // does not hide it, so the test does that itself.
            QCloseEvent box;
            QCoreApplication::sendEvent(window.data(), &box);
            window->hide();
        }
        EXPECT_EQ(orderLog(), (QStringList{"CancelClose*", "Close*"}));
        EXPECT_EQ(app->lastOptionsPanelActive, 2 + way);
        EXPECT_EQ(KOVRINOptions::existing(), nullptr);
        // The window still exists, as its delete event has not been sent yet. A second close must
        // add nothing to the log.
        window->close();
        EXPECT_EQ(orderLog().size(), 2) << "the close path runs once";
        flushDeletes();
        EXPECT_TRUE(window.isNull()) << "closed means deleted";
    }
}

TEST_F(OptionsTest, TheOpenerShowsTheRememberedPageModallyAndRepaintsWhereAsked)
{
    FakeEditor editor;
    QList<KOVRINOptions *> shown;
    int openedOn = -1;
    auto pressEsc = [&](QDialog &dialog) {
        auto &window = static_cast<KOVRINOptions &>(dialog);
        shown.append(&window);
        openedOn = window.All_tabPanel()->currentIndex();
        EXPECT_EQ(window.calledByForm(), &editor);
        window.All_tabPanel()->setCurrentIndex(3);
        window.reject();
    };
    // Each entry handles one modal run, in order. The first run starts on page 0 and leaves from
    // page 3, where the second must begin.
    scriptModalWindows({pressEsc, pressEsc});
    OpenOptionsWindow(editor, true);
    EXPECT_EQ(openedOn, 0);
    EXPECT_EQ(editor.repaints, 1);
    EXPECT_EQ(app->lastOptionsPanelActive, 3);
    EXPECT_EQ(platform::MouseCursor::current().shape(), Qt::ArrowCursor);
    flushDeletes();

    OpenOptionsWindow(editor, false);
    EXPECT_EQ(openedOn, 3);
    EXPECT_EQ(editor.repaints, 1);
    EXPECT_EQ(shownModalWindows(), (QStringList{"KOVRINOptions", "KOVRINOptions"}));
    EXPECT_EQ(KOVRINOptions::existing(), nullptr);
}

TEST_F(OptionsTest, AWindowTheModalRunLeavesOpenKeepsNoCaller)
{
    const QString tabWidth = app->useTabWidth;
    {
        FakeEditor editor;
        // With an empty script the modal run returns while the window is still open. The opener
        // must then clear the caller, because the editor is destroyed at the end of this block.
        scriptModalWindows({});
        OpenOptionsWindow(editor, false);
        ASSERT_TRUE(KOVRINOptions::existing());
        EXPECT_EQ(KOVRINOptions::existing()->calledByForm(), nullptr);
    }
    // Changing the setting behind the window's back shows that the close writes: the window's copy
    // replaces the "3" even though no caller is set.
    app->useTabWidth = "3";
    KOVRINOptions::existing()->close();
    EXPECT_EQ(app->useTabWidth, tabWidth) << "stored without the caller";
}

TEST_F(OptionsTest, TheTimerChangesNothing)
{
    // The timeline is set up before the window, so that the window's timer runs on it and
    // advance() decides how much time passes.
    platform::ManualTimeline timeline;
    KOVRINOptions *window = KOVRINOptions::instance();
    timeline.advance(3000);
    EXPECT_EQ(window->timedOut, 0);
    window->timedOut = 1200;
    timeline.advance(1000);
    // The period is 500, so 1000 brings two ticks, each taking 500 off: 1200 becomes 200. A count
    // of 0, as above, stays at 0.
    EXPECT_EQ(window->timedOut, 200);
    window->close();
}

TEST_F(OptionsTest, TheWorkingCopiesGoBackUnchanged)
{
    app->useLanguage = "German";
    app->useKovrinType = "28Q2 / 40Q2";
    app->usePortName = "USB3";
    KOVRINOptions *window = KOVRINOptions::instance();
    window->close();
    EXPECT_EQ(app->useLanguage, "German");
    EXPECT_EQ(app->useKovrinType, "28Q2 / 40Q2");
    EXPECT_EQ(app->usePortName, "USB3");
    // Only the stored name was set by the test; the window brought the matching language into
    // force.
    EXPECT_TRUE(Foreign::IsLanguage(6));
}

} // namespace
