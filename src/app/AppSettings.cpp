/*
 * Holds a table that ties keys in the settings file to members of App, and walks it to fill an App
 * or to store one. The small builder functions make the rows, and free functions of App supply
 * computed defaults, adjustments after a read and substitute values to write. Reading and writing
 * go through the same rows in the same order, with a follower that switches the Settings module's
 * current section only when a row needs it. Order matters: a computed default or adjustment sees
 * the members filled by earlier rows, so moving a row can change the result of a read.
 */
#include "app/AppSettings.h"

#include "app/App.h"
#include "app/CableDiscovery.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/SerialPortAccess.h"
#include "app/Settings.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace
{

using Value = AppSetting::Value;

// ---- rows ----

AppSetting text(const char *section, bool forMac, const char *key, QString App::*member,
                const char *dflt)
{
    return {section, forMac, key, member, Value(QString::fromLatin1(dflt))};
}

AppSetting text(const char *section, bool forMac, const char *key, QString App::*member,
                Value (*dflt)(const App &))
{
    // Stores the function itself, not its result, so the default is worked out against the App
    // being read when the row is reached.
    return {section, forMac, key, member, dflt};
}

AppSetting yesNo(const char *section, bool forMac, const char *key, bool App::*member, bool dflt)
{
    return {section, forMac, key, member, Value(dflt)};
}

AppSetting number(const char *section, const char *key, int App::*member, int dflt)
{
    // Number rows always go to the section proper, never to its companion for Mac.
    return {section, false, key, member, Value(dflt)};
}

AppSetting colour(const char *key, QColor App::*member, QRgb dflt)
{
    // fromRgb ignores the alpha bits and gives an opaque colour, so 0xFF0000 is solid red although
    // its top byte is zero.
    return {"Colors", false, key, member, Value(QColor::fromRgb(dflt))};
}

// Takes the row by value and returns the changed copy. Both hooks are overwritten; a null one
// means no adjustment, or that the member's own value is written.
template <class Row> Row with(Row row, void (*afterRead)(App &), Value (*written)(const App &))
{
    row.afterRead = afterRead;
    row.written = written;
    return row;
}

// ---- defaults, adjustments and written values that are more than a constant ----

Value currentLanguage(const App &app)
{
    // Makes a missing key keep the language App already had before the read.
    return app.useLanguage;
}

// "-" or "+" before the stored language asks for the test modes of the translation.
void takeTestLanguage(App &app)
{
    // Cleared first so that reading a language without a sign ends a test mode left from before.
    app.numTestLanguage = 0;
    // Only one sign is taken off: "-de" becomes "de" with mode -1, while "--de" would leave "-de".
    if (app.useLanguage.startsWith(QLatin1Char('-'))) {
        app.useLanguage.remove(0, 1);
        app.numTestLanguage = -1;
    } else if (app.useLanguage.startsWith(QLatin1Char('+'))) {
        app.useLanguage.remove(0, 1);
        app.numTestLanguage = 1;
    }
    // Must come after the sign is removed, so that the language is set by its bare name.
    Foreign::SetLanguage(app.useLanguage, 0, nullptr);
}

// The reverse of takeTestLanguage: "de" in mode -1 is written as "-de", so the mode survives the
// next read. The sign goes on a copy and App keeps the bare name.
Value languageWithTestMode(const App &app)
{
    QString language = app.useLanguage;
    if (app.numTestLanguage == -1)
        language.prepend(QLatin1Char('-'));
    else if (app.numTestLanguage == 1)
        language.prepend(QLatin1Char('+'));
    return language;
}

Value currentSplashScreen(const App &app)
{
    return app.flgShowSplashScreen;
}

// The splash shows at most once per new settings file.
Value noSplashScreen(const App &)
{
    return false;
}

Value documentsFolder(const App &)
{
    return CrossPlatform::Path(QStringLiteral("documents")).absoluteFilePath();
}

Value firstAllowedChip(const App &app)
{
    // Takes the text before the first comma, so "A,B" gives "A" and a list without a comma is used
    // whole. Both OEM members must be set before the read, as no row fills them.
    if (app.flgOemVersion && !app.oemAllowedKovrin.isEmpty())
        return app.oemAllowedKovrin.section(QLatin1Char(','), 0, 0);
    return QStringLiteral("08G");
}

Value defaultPortName(const App &)
{
    return CrossPlatform::DefaultSerialPortName();
}

// detectCable compares against this same value, so a file that stores no prefix still allows the
// cable search.
Value defaultPortNamePrefix(const App &)
{
    return CrossPlatform::DefaultPortNamePrefix();
}

// With the default prefix, an empty port or automatic detection looks for the cable; a
// chosen port whose device is there stays chosen.
void detectCable(App &app)
{
    // Needs the prefix, the port and the detection flag, so it hangs on the last of these three
    // rows. With detection off and "USB0" stored it returns here; with detection on, a missing
    // USB0 may become "USB3".
    if (app.useMacPortNamePrefix.compare(CrossPlatform::DefaultPortNamePrefix(),
                                         Qt::CaseInsensitive) != 0 ||
        !(app.usePortName.isEmpty() || app.flgAutoDetectMacCbl540))
        return;
    // When no device is found the stored name comes back, so an empty port can stay empty.
    app.usePortName = CrossPlatform::DetectedPortName(app.usePortName);
}

// Attached to the FontSize row, which follows FontName, so both font members are already read when
// it runs.
void fixFontName(App &app)
{
    app.FixFontName();
}

// Rows of one section stand together, the common ones before those for Mac, which keeps section
// switches few. Keep AutoDetectCbl540 after the other port rows and FontSize after FontName,
// because their hooks use the earlier values.
std::vector<AppSetting> makeTable()
{
    constexpr bool mac = true;
    constexpr bool all = false;
    return {
        yesNo("Configuration", all, "ShowToolbar", &App::flgShowToolBar, true),
        yesNo("Configuration", all, "ShowCodeExplorer", &App::flgShowCodeExplorer, true),
        with(text("Configuration", all, "Language", &App::useLanguage, currentLanguage),
             takeTestLanguage, languageWithTestMode),
        number("Configuration", "SpecialEdition", &App::numSpecialEditionLen, 0),
        {"Configuration", all, "ShowSplashScreen", &App::flgShowSplashScreen, currentSplashScreen,
         nullptr, noSplashScreen},
        text("Configuration", mac, "MacTempPath", &App::useMacTempPath, ""),
        text("Configuration", mac, "LastSourceDirectory", &App::useLastSourceDirectory,
             documentsFolder),
        text("Configuration", mac, "LastTuneDirectory", &App::useLastTuneDirectory,
             documentsFolder),
        text("Configuration", mac, "RemoveToolbarItems", &App::useRemoveToolBarItems, ""),

        text("Target", all, "Kovrin", &App::useKovrinType, firstAllowedChip),
        text("Target", mac, "PortNamePrefix", &App::useMacPortNamePrefix, defaultPortNamePrefix),
        text("Target", mac, "Port", &App::usePortName, defaultPortName),
        with(yesNo("Target", mac, "AutoDetectCbl540", &App::flgAutoDetectMacCbl540, true),
             detectCable, nullptr),

        yesNo("Target Auto Change", all, "OnHashKovrin", &App::flgAllowHashKovrinAutoChange, true),
        yesNo("Target Auto Change", all, "OnDownload", &App::flgAllowDownloadKovrinAutoChange,
              true),
        yesNo("Target Auto Change", all, "OnFirmwareCheck",
              &App::flgAllowFirmwareCheckKovrinAutoChange, true),

        yesNo("Basic Editor", all, "AutoIndent", &App::flgAutoIndent, true),
        text("Basic Editor", all, "TabWidth", &App::useTabWidth, "8"),
        text("Basic Editor", all, "CodeExplorerWidth", &App::useCodeExplorerWidth, "142"),
        number("Basic Editor", "LeftMargin", &App::numLeftMargin, 5),
        text("Basic Editor", all, "RightMargin", &App::useRightMargin, "400"),
        yesNo("Basic Editor", all, "LiveUpdateOptions", &App::flgLiveUpdateOptions, true),
        yesNo("Basic Editor", all, "ShowDirtyLines", &App::flgShowDirtyLines, true),
        yesNo("Basic Editor", all, "EnableCollapsingBlocks", &App::flgEnableCollapsingBlocks,
              true),
        yesNo("Basic Editor", all, "DisplayLineNumbers", &App::flgDisplayLineNumbers, true),
        yesNo("Basic Editor", all, "DisplayInvisibleChars", &App::flgDisplayInvisibleChars, false),
        yesNo("Basic Editor", all, "ShowBorder", &App::flgShowBorder, false),
        yesNo("Basic Editor", all, "ThickInsertionPoint", &App::flgThickInsertionPoint, false),
        yesNo("Basic Editor", all, "ShowRightMargin", &App::flgShowRightMargin, false),
        text("Basic Editor", mac, "FontName", &App::useFontName, ""),
        with(text("Basic Editor", mac, "FontSize", &App::useFontSize, ""), fixFontName, nullptr),

        text("Syntax Highlighter", all, "SyntaxName", &App::useSyntaxName, "KOVRIN"),
        yesNo("Syntax Highlighter", all, "AutoCloseBrackets", &App::flgAutoCloseBrackets, false),
        yesNo("Syntax Highlighter", all, "HighlightMatchingBrackets",
              &App::flgHighlightMatchingBrackets, true),
        yesNo("Syntax Highlighter", all, "AutoComplete", &App::flgAutoComplete, true),
        yesNo("Syntax Highlighter", all, "SaveAsUnix", &App::flgSaveAsUnix, false),
        yesNo("Syntax Highlighter", all, "GroupExplorerVariables", &App::flgGroupExplorerVariables,
              false),
        text("Syntax Highlighter", mac, "SyntaxFilename", &App::useSyntaxFilename, ""),

        colour("Border", &App::colorBorderColor, 0x000000),
        colour("Back", &App::colorBackColor, 0xFFFFFF),
        colour("Caret", &App::colorCaretColor, 0x000000),
        colour("DirtyLines", &App::colorDirtyLinesColor, 0xFF0000),
        colour("Text", &App::colorTextColor, 0x000000),
        colour("LineNumber", &App::colorLineNumberColor, 0x000000),
        colour("Gutter", &App::colorGutterColor, 0xC0C0C0),
        colour("GutterDivider", &App::colorGutterDividerColor, 0x808080),
        colour("TextSelected", &App::colorTextSelectedColor, 0x0080C0),

        yesNo("Terminal", all, "AutoOpen", &App::flgTerminalAutoOpen, false),
        number("Terminal", "BaudRate", &App::numTerminalBaudRate, 4800),
        yesNo("Terminal", all, "Add5msDelay", &App::flgTerminalAdd5msDelay, true),
        yesNo("Terminal", all, "AddCrOnSend", &App::flgTerminalAddCrOnSend, false),
        yesNo("Debug", all, "AutoOpen", &App::flgDebugAutoOpen, true),
        yesNo("Debug", all, "ShowWords", &App::flgDebugShowWords, false),
        text("Debug", all, "MHz", &App::useDebugMHz, "4MHz"),
        text("Q2 Conversion Wizard", all, "Options", &App::useQ2ConvertOptions, ""),
        number("Adc Wizard", "SensorType", &App::numAdcWizardSensorType, 0),
        text("Adc Wizard", all, "Pin", &App::useAdcWizardPin, ""),
    };
}

// Keeps the Settings module's current section on the row's: a new section is set, and the
// first row for Mac of a section follows into its companion.
class SectionFollower
{
public:
    // Call before each read or write of a row. For the Target rows, Kovrin sets the section,
    // PortNamePrefix moves on to the companion and Port changes nothing.
    void enter(const AppSetting &row)
    {
        // Compares the text, since equal literals need not share an address. The last condition
        // returns from the companion to the section proper when a common row follows one for Mac.
        if (!mSection || std::strcmp(mSection, row.section) != 0 || (mForMac && !row.forMac)) {
            Settings::SetSection(QLatin1String(row.section));
            mSection = row.section;
            mForMac = false;
        }
        // Tested after the switch above, so a section whose first row is for Mac gets both calls.
        if (row.forMac && !mForMac) {
            Settings::CrossPlatformSpecificFollow();
            mForMac = true;
        }
    }

private:
    // Null until the first row. Borrows the row's text, which must outlive the follower.
    const char *mSection = nullptr;
    bool mForMac = false;
};

// Computed defaults run on every read, even when the file has the key.
Value defaultOf(const AppSetting &row, const App &app)
{
    if (const auto *computed = std::get_if<Value (*)(const App &)>(&row.defaultValue))
        return (*computed)(app);
    return std::get<Value>(row.defaultValue);
}

} // namespace

std::span<const AppSetting> appSettings()
{
    // Built once, on the first call, and kept until the program ends, so the returned span stays
    // valid.
    static const std::vector<AppSetting> table = makeTable();
    return table;
}

void readAppSettings(App &app)
{
    SectionFollower follower;
    for (const AppSetting &row : appSettings()) {
        follower.enter(row);
        const QString key = QLatin1String(row.key);
        // Worked out before the member is overwritten, because the language and splash defaults
        // are the member's current value.
        const Value dflt = defaultOf(row, app);
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(app.*member)>;
                // The default must hold exactly the member's type; a mismatch, such as an int for
                // a bool member, compiles but throws std::bad_variant_access here.
                const T &d = std::get<T>(dflt);
                if constexpr (std::is_same_v<T, QString>)
                    app.*member = Settings::ReadString(key, d);
                else if constexpr (std::is_same_v<T, bool>)
                    app.*member = Settings::ReadBoolean(key, d);
                else if constexpr (std::is_same_v<T, int>)
                    app.*member = Settings::ReadNumber(key, d);
                else
                    app.*member = Settings::ReadColor(key, d);
            },
            row.member);
        // Runs before the next row is read, so later defaults and hooks see the adjusted value.
        if (row.afterRead)
            row.afterRead(app);
    }
}

void writeAppSettings(const App &app)
{
    SectionFollower follower;
    for (const AppSetting &row : appSettings()) {
        follower.enter(row);
        const QString key = QLatin1String(row.key);
        // A substitute goes only to the file: the splash flag is stored as false while App's own
        // flag stays as it was.
        const Value value =
            row.written ? row.written(app)
                        : std::visit([&](auto member) { return Value(app.*member); }, row.member);
        // The type of the value, not of the member, picks the writer, so a written function must
        // return the member's type or the key is stored in another form than it is read.
        std::visit(
            [&](const auto &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>)
                    Settings::WriteString(key, v);
                else if constexpr (std::is_same_v<T, bool>)
                    Settings::WriteBoolean(key, v);
                else if constexpr (std::is_same_v<T, int>)
                    Settings::WriteNumber(key, v);
                else
                    Settings::WriteColor(key, v);
            },
            value);
    }
}
