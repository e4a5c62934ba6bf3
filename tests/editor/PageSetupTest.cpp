// File > Page Setup through the modal window service: the confirmed setup as one line of text
// in the window and in App, the right margin at the printable width, and nothing changed by
// Cancel or by a setup string that does not read.

#include "EditorFixture.h"

#include "editfield/CodeEditField.h"
#include "platformgui/PrinterSetup.h"

#include <QDialog>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>

namespace
{

using namespace ostrel::test;

const QPageLayout kA5Landscape(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                               QMarginsF(36, 30, 36, 30), QPageLayout::Point);

// A dialog step: looks at the printer the dialog opened on, may change it, then confirms or
// cancels.
std::function<void(QDialog &)> pageSetup(std::function<void(QPrinter &)> look, bool confirm)
{
    return [look, confirm](QDialog &dialog) {
        auto &setup = static_cast<QPageSetupDialog &>(dialog);
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        look(*setup.printer());
        if (confirm)
            dialog.accept();
        else
            dialog.reject();
    };
}

class PageSetupTest : public EditorFixture
{
protected:
    static void choose(KOVRINEditor *window)
    {
        window->runMenuAction(QStringLiteral("mnuFile_PageSetup"));
    }
};

TEST_F(PageSetupTest, AConfirmedSetupIsTheWindowsAndLaterWindowsStartWithIt)
{
    KOVRINEditor *open = newWindow();
    KOVRINEditor *window = newWindow();
    const int openMargin = open->TestField()->RightMarginAtPixel();
    scriptModalWindows({pageSetup([](QPrinter &p) { p.setPageLayout(kA5Landscape); }, true)});
    choose(window);
    EXPECT_TRUE(shownModalWindows().contains("PageSetupDialog"));

    const QString text = window->printerSetupString();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(app->PrinterSetupString, text);
    platform::PrinterSetup read;
    ASSERT_TRUE(read.setSetupString(text));
    EXPECT_EQ(read.PageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(read.PageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(read.SetupString(), text) << "the line reads back as itself";

    const int printable = int(kA5Landscape.paintRect(QPageLayout::Point).width());
    EXPECT_EQ(printable, 523);
    EXPECT_EQ(window->TestField()->RightMarginAtPixel(), printable);

    EXPECT_TRUE(open->printerSetupString().isEmpty()) << "an open window keeps its own";
    EXPECT_EQ(open->TestField()->RightMarginAtPixel(), openMargin);
    EXPECT_EQ(newWindow()->printerSetupString(), text);

    // The dialog opens on the window's setup; Cancel changes nothing.
    QPageLayout shown;
    scriptModalWindows({pageSetup(
        [&shown](QPrinter &p) {
            shown = p.pageLayout();
            p.setPageOrientation(QPageLayout::Portrait);
        },
        false)});
    window->TestField()->setRightMarginAtPixel(400);
    choose(window);
    EXPECT_EQ(shown.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(shown.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(window->printerSetupString(), text);
    EXPECT_EQ(app->PrinterSetupString, text);
    EXPECT_EQ(window->TestField()->RightMarginAtPixel(), 400);
}

TEST_F(PageSetupTest, ADamagedSetupStringOpensTheDefaultAndCancelKeepsIt)
{
    app->PrinterSetupString = QStringLiteral("not a page setup");
    KOVRINEditor *window = newWindow();
    ASSERT_EQ(window->printerSetupString(), "not a page setup");
    const int margin = window->TestField()->RightMarginAtPixel();
    QPageLayout shown;
    scriptModalWindows({pageSetup([&shown](QPrinter &p) { shown = p.pageLayout(); }, false)});
    choose(window);
    EXPECT_EQ(shown, QPrinter(QPrinter::HighResolution).pageLayout());
    EXPECT_EQ(window->printerSetupString(), "not a page setup");
    EXPECT_EQ(app->PrinterSetupString, "not a page setup");
    EXPECT_EQ(window->TestField()->RightMarginAtPixel(), margin);

    // Confirmed, the default setup replaces it with a line that reads.
    scriptModalWindows({pageSetup([](QPrinter &) {}, true)});
    choose(window);
    platform::PrinterSetup read;
    EXPECT_TRUE(read.setSetupString(window->printerSetupString()));
    EXPECT_EQ(app->PrinterSetupString, window->printerSetupString());
}

} // namespace
