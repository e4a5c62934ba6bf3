// An exception that reaches the event loop from a timer, a cooperative job or a menu command
// shows the Quit/Continue dialog; Continue goes on, Quit closes the windows and ends the loop.
#include "EditorFixture.h"

#include "editfield/CodeEditField.h"
#include "platform/CooperativeJob.h"
#include "platform/Timer.h"

#include <QAction>
#include <QTimer>

#include <stdexcept>

using ostrel::test::scriptAnswers;
using ostrel::test::shownMessages;

namespace
{

// A job whose slice fails, as a highlighter slice may.
class FailingJob : public platform::CooperativeJob
{
public:
    explicit FailingJob(Made made) : CooperativeJob(made) {}

protected:
    bool Event_Step() override { throw std::runtime_error("job broke"); }
};

} // namespace

class UnhandledExceptionTest : public EditorFixture
{
protected:
    void expectDialog(const QString &what)
    {
        ASSERT_EQ(shownMessages().size(), 1);
        // A copy: shownMessages() returns its list by value.
        const auto shown = shownMessages().first();
        EXPECT_EQ(shown.text, QStringLiteral("Oops - Unhandled Exception"));
        EXPECT_TRUE(shown.explanation.startsWith(what + QStringLiteral("\n\nPlease send")))
            << shown.explanation.toStdString();
        EXPECT_EQ(shown.buttons, (QStringList{QStringLiteral("Quit"), QStringLiteral("Continue")}));
    }
};

TEST_F(UnhandledExceptionTest, ContinueAfterATimerActionKeepsWorking)
{
    KOVRINEditor *window = newWindow();
    ostrel::test::resetTestDoubles();
    scriptAnswers({2});
    platform::Timer timer([] { throw std::runtime_error("timer broke"); });
    timer.setPeriod(1);
    timer.setMode(platform::Timer::ModeSingle);
    QTimer::singleShot(100, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    expectDialog(QStringLiteral("timer broke"));
    window->TestField()->Insert(0, QStringLiteral("still here"));
    EXPECT_EQ(window->TestField()->Text(), QStringLiteral("still here"));
    EXPECT_EQ(app->formCount, 1);
}

TEST_F(UnhandledExceptionTest, AMenuCommandThatThrowsReachesTheDialog)
{
    QApplication::setActiveWindow(newWindow());
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuWizards_PwmOut"), [](KOVRINEditor &) -> bool {
        throw std::logic_error("wizard broke");
    });
    ostrel::test::resetTestDoubles();
    scriptAnswers({2});
    // A menu choice runs inside an event handler: the guard at that boundary catches it.
    platform::Timer::runGuarded(
        [] { KOVRINEditor::menuItem(QStringLiteral("mnuWizards_PwmOut"))->trigger(); });
    KOVRINEditor::setMenuCommand(QStringLiteral("mnuWizards_PwmOut"), {});
    expectDialog(QStringLiteral("wizard broke"));
}

TEST_F(UnhandledExceptionTest, QuitClosesTheWindowsAndEndsTheLoop)
{
    newWindow();
    newWindow();
    ostrel::test::resetTestDoubles();
    scriptAnswers({1});
    const auto job = platform::CooperativeJob::make<FailingJob>();
    job->Run();
    // The quit ends this loop as it would end the program's. The fallback exit goes with the
    // test: fired during a later test, it would end every event loop of the run at once.
    QObject fallback;
    QTimer::singleShot(2000, &fallback, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    expectDialog(QStringLiteral("job broke"));
    EXPECT_EQ(app->formCount, 0);
}
