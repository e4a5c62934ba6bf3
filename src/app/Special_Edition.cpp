/*
 * Holds the edition the program reports itself as and tells the user about it. An override, when
 * set, replaces the built-in edition for every caller, and the announcement reads it through the
 * same accessor. What the user was last told is kept in the App as one number, so the announcement
 * needs an App and does nothing without one.
 */
#include "app/Special_Edition.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"

#include <QtGlobal>

#include <optional>

namespace
{

// Built on first call, so it is ready even for a caller that runs during static initialisation.
std::optional<Special_Edition::Edition> &overridden()
{
    static std::optional<Special_Edition::Edition> e;
    return e;
}

} // namespace

namespace Special_Edition
{

Edition edition()
{
    if (overridden())
        return *overridden();
    return Edition{}; // this program is built as a standard edition
}

QString Special_Edition_Text()
{
    return edition().text;
}

QString buildToolVersion()
{
    // Literals joined at compile time: the Qt version is that of the headers, not of the library
    // loaded at run time.
    return QStringLiteral("GCC " __VERSION__ " / Qt " QT_VERSION_STR);
}

// Copies *e, so the caller's object need not outlive the call; null brings back the built-in
// edition.
void overrideEdition(const Edition *e)
{
    if (e)
        overridden() = *e;
    else
        overridden().reset();
}

} // namespace Special_Edition

namespace CrossPlatform
{

void AnnounceSpecialEdition()
{
    if (!hasApp())
        return;
    App &app = theApp();
    const Special_Edition::Edition e = Special_Edition::edition();
    const QString name = ApplicationName();
    const QString br = lineBreak();
    if (e.text.isEmpty()) {
        // Nonzero means a special edition was recorded earlier, so the switch to standard is
        // announced once, then zeroed.
        if (app.numSpecialEditionLen != 0)
            MsgBox(Foreign::Foreign(11556,
                                    QStringLiteral("You are now running a Standard Edition of")) +
                       QLatin1Char(' ') + name,
                   64, Foreign::Foreign(11557, QStringLiteral("Standard Edition")));
        app.numSpecialEditionLen = 0;
        return;
    }

    const QString title = Foreign::Foreign(11478, QStringLiteral("Special Edition"));
    const QString running =
        Foreign::Foreign(11563, QStringLiteral("You are  running a Special Edition of")) +
        QLatin1Char(' ') + name + br + br + e.text;
    bool warned = false;
    if (!e.forMac) {
        MsgBox(
            Foreign::Foreign(11560, QStringLiteral("This Special Edition is not intended for Mac")),
            16, title);
        warned = true;
    }
    const QString tool = Special_Edition::buildToolVersion();
    if (!e.requiredBuildVersion.isEmpty() &&
        e.requiredBuildVersion.compare(tool, Qt::CaseInsensitive) != 0) {
        MsgBox(Foreign::Foreign(
                   11561, QStringLiteral("This Special Edition should have been compiled with")) +
                   QLatin1Char(' ') + e.requiredBuildVersion + br + br +
                   Foreign::Foreign(11562, QStringLiteral("It was actually compiled with")) +
                   QLatin1Char(' ') + tool,
               16, title);
        warned = true;
    }
    if (warned) {
        MsgBox(running, 64, title);
        // No text has length -1, so the next run without warnings shows the message and asks
        // again.
        app.numSpecialEditionLen = -1;
        return;
    }
    const int length = int(e.text.size());
    if (length != app.numSpecialEditionLen) {
        const int answer =
            MsgBox(running + br + br +
                       Foreign::Foreign(
                           11564, QStringLiteral("Do you wish to see this message in future ?")),
                   324, title);
        // Answer 7 to a 40-character text stores 40, and later runs stay silent until the length
        // changes.
        if (answer == 7)
            app.numSpecialEditionLen = length;
    }
}

} // namespace CrossPlatform
