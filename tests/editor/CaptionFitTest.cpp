// The translated captions fit their fixed-size controls: wherever a control's English caption
// fits, its caption in each language fits too, in the fonts the tests pin.
#include "EditorFixture.h"

#include "app/Foreign.h"
#include "conversion/ConvertToQ2_ForOstrel.h"
#include "editor/KOVRINAbout.h"
#include "editor/KOVRINInfo.h"
#include "navigation/FindWindow.h"
#include "options/KOVRINOptions.h"
#include "options/SyntaxColors.h"
#include "serial/KOVRINDebug.h"
#include "serial/KOVRINTerminal.h"
#include "wizards/AdcWizard.h"
#include "wizards/PwmWizard.h"
#include "wizards/TuneWizard.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

#include <functional>
#include <memory>
#include <set>

namespace
{

// A copy of what matters about one control, so it can still be compared after its window has been
// destroyed.
struct Control {
    QString name;
    QString caption;
    bool fits;
    // This and width only feed the failure message; the test itself decides by fits.
    int needed = 0;
    int width = 0;
};

// Every captioned control of a window, in a fixed order, and whether its caption fits.
std::vector<Control> controls(QWidget *window)
{
    std::vector<Control> found;
    // Searches all levels below the window. Two windows built the same way give the same order,
    // which lets the test pair their controls by index.
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (int i = 0; i < children.size(); ++i) {
        QWidget *w = children[i];
        // The editor window's toolbar is built and captioned but never shown.
        bool inToolBar = false;
        // Climbs from the control to the window, so a button deep inside a toolbar is recognised
        // as well.
        for (QWidget *up = w; up && up != window; up = up->parentWidget())
            inToolBar = inToolBar || qobject_cast<QToolBar *>(up);
        if (inToolBar)
            continue;
        // A control without a name goes by its index among all children, counting the skipped ones
        // too, so the number does not depend on which captions are empty.
        const QString name = w->objectName().isEmpty() ? QString::number(i) : w->objectName();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A label that wraps can use more lines, so its width alone does not show whether the
            // text fits.
            if (label->wordWrap() || label->text().isEmpty())
                continue;
            // The size hint is the width the label would like for its text, and width() is what
            // the window gives it.
            found.push_back({name, label->text(), label->sizeHint().width() <= label->width(),
                             label->sizeHint().width(), label->width()});
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            // For buttons the hint also includes what the style draws around the text, so a
            // caption can count as too wide while its letters still fit. Some of the exceptions
            // below rest on this.
            found.push_back({name, button->text(), button->sizeHint().width() <= button->width(),
                             button->sizeHint().width(), button->width()});
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (box->title().isEmpty())
                continue;
            // A group box's size hint also depends on its contents, so the title is measured by
            // itself. The & is taken out because it marks the shortcut letter and is not drawn.
            // With the 8 pixels added, a title 92 wide needs a box of 100.
            const int needed = box->fontMetrics().horizontalAdvance(
                                   QString(box->title()).remove(QLatin1Char('&'))) +
                               8;
            found.push_back({name, box->title(), needed <= box->width(), needed, box->width()});
        }
    }
    return found;
}

// make builds a new window on each call, so it has to be called after the language has been set.
struct Window {
    const char *name;
    std::function<std::vector<Control>()> make;
};

// open is the step that puts the captions in place. The window is destroyed on return, and only
// the copied controls live on. T cannot be worked out from a lambda, so callers have to name it.
template <typename T> std::vector<Control> captioned(std::function<void(T &)> open)
{
    T window;
    open(window);
    return controls(&window);
}

class CaptionFitTest : public EditorFixture
{
};

} // namespace

TEST_F(CaptionFitTest, TranslatedCaptionsFitWhereTheEnglishFits)
{
    // Some windows need App_Foreign or Event_Open before they are measured; those from shared or
    // Instance are measured as they come.
    const Window windows[] = {
        {"options",
         [] { return captioned<KOVRINOptions>([](KOVRINOptions &w) { w.App_Foreign(); }); }},
        {"calibration wizard",
         [] { return captioned<AdcWizard>([](AdcWizard &w) { w.Event_Open(); }); }},
        {"PWM wizard", [] { return captioned<PwmWizard>([](PwmWizard &w) { w.Event_Open(); }); }},
        {"tune wizard",
         [] { return captioned<TuneWizard>([](TuneWizard &w) { w.Event_Open(); }); }},
        {"find window",
         [] {
             // The unique_ptr deletes the shared window when the lambda ends, so it is not kept
             // for the next language.
             std::unique_ptr<FindWindow> w(FindWindow::shared());
             return controls(w.get());
         }},
        {"terminal",
         [] { return captioned<KOVRINTerminal>([](KOVRINTerminal &w) { w.App_Foreign(); }); }},
        {"debug window",
         [] { return captioned<KOVRINDebug>([](KOVRINDebug &w) { w.App_Foreign(); }); }},
        {"editor window",
         [this] {
             // Taken from the fixture's newWindow, which is why this lambda captures this.
             std::unique_ptr<KOVRINEditor> w(newWindow());
             w->App_Foreign();
             return controls(w.get());
         }},
        {"About window",
         [] {
             std::unique_ptr<KOVRINAbout> w(KOVRINAbout::Instance());
             return controls(w.get());
         }},
        {"configuration window",
         [] {
             std::unique_ptr<KOVRINInfo> w(KOVRINInfo::Instance());
             return controls(w.get());
         }},
        {"syntax colours window",
         [] { return captioned<SyntaxColors>([](SyntaxColors &w) { w.App_Foreign(); }); }},
        {"conversion window",
         [] {
             std::unique_ptr<ConvertToQ2_ForOstrel> w(ConvertToQ2_ForOstrel::Instance());
             return controls(w.get());
         }},
    };
    // Controls whose caption is wider than the control in a language, each looked at: the
    // reason is written beside it.
    const std::set<std::string> exceptions = {
        // The find window's texts that the tables must keep as they stand; one or four pixels
        // over, the button still shows them whole inside its frame.
        "German find window btnReplaceAndFind",
        "Catalan find window btnReplaceAndFind",
        // Swedish in katakana needs its seven glyphs; three pixels over, the dot stays clear.
        "Japanese options optLanguage",
    };
    for (const Window &window : windows) {
        // English is measured first for each window, as the yardstick for the ten languages after
        // it.
        Foreign::SetLanguage(QStringLiteral("English"), 0, nullptr);
        const std::vector<Control> english = window.make();
        // With no controls found, the loops below would compare nothing and the test would pass
        // without having checked a caption.
        ASSERT_FALSE(english.empty()) << window.name;
        for (const char *language : {"German", "Catalan", "Japanese", "French", "Finnish",
                                     "Italian", "Spanish", "Swedish", "Estonian", "Portuguese"}) {
            Foreign::SetLanguage(QLatin1String(language), 0, nullptr);
            const std::vector<Control> shown = window.make();
            // Controls are paired by index. One whose caption is empty in a single language would
            // be skipped there and shift all the pairs after it, so differing counts stop the
            // test.
            ASSERT_EQ(shown.size(), english.size()) << window.name << " " << language;
            for (size_t i = 0; i < shown.size(); ++i) {
                // A caption that is already too wide in English is not held against the
                // translation.
                if (!english[i].fits || shown[i].fits)
                    continue;
                // Language, window and control joined by spaces, for example "German find window
                // btnReplaceAndFind". The entries in exceptions must match this exactly, so
                // renaming a window in the table or a control also means changing them there.
                const std::string key =
                    std::string(language) + " " + window.name + " " + shown[i].name.toStdString();
                // Reports and carries on, so a single run lists all the captions that are too
                // wide.
                if (!exceptions.count(key))
                    ADD_FAILURE() << key << ": \"" << shown[i].caption.toStdString() << "\" needs "
                                  << shown[i].needed << " of " << shown[i].width << " (English \""
                                  << english[i].caption.toStdString() << "\" fits)";
            }
        }
    }
    // The language is static state, so it is set back for the tests that run afterwards.
    Foreign::SetLanguage(QStringLiteral("English"), 0, nullptr);
}
