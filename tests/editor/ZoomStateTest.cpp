// Zooming an editor window records the start-up zoom only while that window is the only one
// (or single-window mode is in force).

#include "EditorFixture.h"

namespace
{

// Puts real editor windows through zooming, restoring and closing, then checks the
// application-wide flags that result. Both tests walk a table of cases; a case opens its windows
// through the fixture, sets the flags, performs one window operation and deletes the windows
// again. The flags and the window count live in the shared app object, so each case has to put
// single-instance mode back to false or the next row would start under the wrong rule.
class ZoomStateTest : public EditorFixture
{
};

TEST_F(ZoomStateTest, OnlyTheOnlyWindowOrSingleInstanceRecordsTheZoom)
{
    struct Case {
        const char *name;
        int windows;
        bool singleInstance;
        bool flagBefore;
        Qt::WindowState to;
        bool flagAfter;
    };
    const Case cases[] = {
        {"only window zoomed", 1, false, false, Qt::WindowMaximized, true},
        {"only window restored", 1, false, true, Qt::WindowNoState, false},
        {"one of two zoomed", 2, false, false, Qt::WindowMaximized, false},
        {"one of two restored", 2, false, true, Qt::WindowNoState, true},
        {"single instance, two windows, zoomed", 2, true, false, Qt::WindowMaximized, true},
        {"single instance, two windows, restored", 2, true, true, Qt::WindowNoState, false},
    };
    for (const Case &c : cases) {
        QList<QPointer<KOVRINEditor>> windows;
        for (int i = 0; i < c.windows; ++i)
            windows.append(newWindow());
        // The count decides which rule applies, so a window left over from an earlier row stops
        // the test here instead of giving a misleading flag.
        ASSERT_EQ(app->formCount, c.windows) << c.name;
        KOVRINEditor *window = windows.first();
        // A restore starts from a zoomed window.
        if (c.to == Qt::WindowNoState)
            window->setWindowState(Qt::WindowMaximized);
        // The flags are set after the preparing zoom, because with one window that zoom records
        // true by itself and would hide what flagBefore is meant to supply.
        app->flgIsSingleInstance = c.singleInstance;
        app->flgStartMaximised = c.flagBefore;
        window->setWindowState(c.to);
        EXPECT_EQ(app->flgStartMaximised, c.flagAfter) << c.name;
        for (const QPointer<KOVRINEditor> &w : windows)
            delete w.data();
        app->flgIsSingleInstance = false;
    }
}

// Closing one of two windows brings single-window mode in line with the user's request.
TEST_F(ZoomStateTest, ClosingOneOfTwoWindowsAppliesTheSingleInstanceRequest)
{
    struct Case {
        const char *name;
        bool requested;
        bool inForce;
        bool inForceAfter;
        int messages;
    };
    // Only the first row switches the mode on, and only it shows a message; leaving the mode is
    // silent.
    const Case cases[] = {
        {"requested, not in force", true, false, true, 1},
        {"in force, no longer requested", false, true, false, 0},
        {"neither", false, false, false, 0},
    };
    for (const Case &c : cases) {
        ostrel::test::clearMessages();
        QPointer<KOVRINEditor> one = newWindow();
        QPointer<KOVRINEditor> two = newWindow();
        app->flgUseSingleInstance = c.requested;
        app->flgIsSingleInstance = c.inForce;
        two->close();
        EXPECT_EQ(app->formCount, 1) << c.name;
        EXPECT_EQ(app->flgIsSingleInstance, c.inForceAfter) << c.name;
        const QList<ostrel::test::ShownMessage> shown = ostrel::test::shownMessages();
        // This has to be an assertion that ends the test, as shown[0] is read below.
        ASSERT_EQ(shown.size(), c.messages) << c.name;
        if (c.messages) {
            EXPECT_EQ(shown[0].text,
                      QStringLiteral("Single Instance operation is now in operation"));
            EXPECT_EQ(shown[0].title, QStringLiteral("Single Instance Operation"));
        }
        delete one.data();
        delete two.data();
        app->flgUseSingleInstance = app->flgIsSingleInstance = false;
    }
}

} // namespace
