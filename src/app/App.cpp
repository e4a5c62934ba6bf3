#include "app/App.h"

#include "app/CableDiscovery.h"
#include "app/Mru.h"
#include "app/Settings.h"
#include "app/Special_Edition.h"
#include "syntax/HighlightDefinition.h"
#include "platformgui/FontList.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/SerialPortAccess.h"

#include <QDir>
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace
{

// Living App objects, oldest first; the newest is the current one. Any of them may go first.
std::vector<App *> &living()
{
    static std::vector<App *> apps;
    return apps;
}

const QString kEnglish = QStringLiteral("English");
const QString kYes = QStringLiteral("Yes");
const QString kDefaultOemIniFile = QStringLiteral("ostrel.oem");

bool isYes(const QString &text)
{
    return text.compare(kYes, Qt::CaseInsensitive) == 0;
}

// The text before the first comma, or the whole text.
QString firstListEntry(const QString &list)
{
    return list.section(QLatin1Char(','), 0, 0);
}

// The OEM file may only name a file of the Preferences folder: its last path component.
QString oemSettingsFileName(const QString &value)
{
    const QString name = QFileInfo(value).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return kDefaultOemIniFile;
    return name;
}

// A file that is there but cannot be read as a file (no permission, a folder).
bool existsButUnreadable(const QFileInfo &file)
{
    return file.exists() && (!file.isFile() || !file.isReadable());
}

void cautionUnreadable(const QString &path, const QString &consequence)
{
    CrossPlatform::Say(QStringLiteral("Cannot read the file '") + path + QStringLiteral("'.") +
                           CrossPlatform::vbCrLf() + consequence,
                       48, CrossPlatform::ApplicationName());
}

} // namespace

App::App()
    : colorBackColor(0, 0, 0), colorBorderColor(0, 0, 0), colorCaretColor(0, 0, 0),
      colorDirtyLinesColor(0, 0, 0), colorGutterColor(0, 0, 0), colorGutterDividerColor(0, 0, 0),
      colorLineNumberColor(0, 0, 0), colorTextColor(0, 0, 0), colorTextSelectedColor(0, 0, 0),
      useKovrinType(QStringLiteral("08G")), usePortName(QStringLiteral("COM1")),
      useSyntaxName(QStringLiteral("KOVRIN"))
{
    living().push_back(this);
}

App::~App()
{
    std::erase(living(), this);
}

App &theApp()
{
    // Checked in every build: a caller without an App is a fault to stop at, not to run past.
    if (living().empty())
        qFatal("theApp: no App object exists");
    return *living().back();
}

bool hasApp()
{
    return !living().empty();
}

void App::LoadOptionsDefault()
{
    useLanguage = kEnglish;
}

void App::Event_Open()
{
    LoadOptions();
    firstForm.clear();
    lastForm.clear();
    if (isYes(secretOpenCompilerTests) && populateOpenCompilerTests)
        populateOpenCompilerTests();
    if (openFirstWindow)
        openFirstWindow();
    CrossPlatform::AnnounceSpecialEdition();
}

void App::Event_Close()
{
    SaveOptions();
}

void App::Close()
{
    SaveOptions();
}

QStringList App::CompilerTestChipTypes()
{
    return {QStringLiteral("08"),     QStringLiteral("08G"),  QStringLiteral("08G2"),
            QStringLiteral("08G2LP"), QStringLiteral("-"),    QStringLiteral("14G"),
            QStringLiteral("14G2"),   QStringLiteral("-"),    QStringLiteral("18"),
            QStringLiteral("18E"),    QStringLiteral("18G"),  QStringLiteral("18G2"),
            QStringLiteral("18Q"),    QStringLiteral("-"),    QStringLiteral("20G"),
            QStringLiteral("20G2"),   QStringLiteral("20Q2"), QStringLiteral("-"),
            QStringLiteral("28"),     QStringLiteral("28E"),  QStringLiteral("28Q"),
            QStringLiteral("28Q1"),   QStringLiteral("28Q2")};
}

// ---- Load ----------------------------------------------------------------------------------

void App::LoadOptions()
{
    LoadOptionsDefault();
    LoadOptionsOem();
    Settings::CloseOemFile(); // the settings file becomes current at the next read

    keepUnreadableSettingsFile_ = false;
    const QFileInfo settingsFile(Settings::SettingsFilePath());
    if (existsButUnreadable(settingsFile)) {
        // Reads then answer their defaults, as for a missing file.
        keepUnreadableSettingsFile_ = true;
        cautionUnreadable(settingsFile.filePath(),
                          QStringLiteral("The program starts with the default settings and "
                                         "leaves that file as it is."));
    }
    readSettingsFile();
}

void App::LoadOptionsOem()
{
    for (const QString &kind : {QString(), QStringLiteral("Oem")}) {
        const QFileInfo oem = CrossPlatform::File(kind, QStringLiteral("oem.ini"));
        if (existsButUnreadable(oem))
            cautionUnreadable(oem.filePath(),
                              QStringLiteral("The program starts without that edition file."));
    }
    flgOemVersion = Settings::OpenOemFile(QString());
    if (!flgOemVersion)
        return;
    Settings::SetSection(QStringLiteral("Oem"));
    oemLanguages = Settings::ReadString(QStringLiteral("Language"), QString());
    oemLanguages = Settings::ReadString(QStringLiteral("Languages"), oemLanguages);
    oemRemoveToolBarItems = Settings::ReadString(QStringLiteral("RemoveToolBarItems"), QString());
    oemRemoveMenuBarItems = Settings::ReadString(QStringLiteral("RemoveMenuBarItems"), QString());
    oemRemoveOptions = Settings::ReadString(QStringLiteral("RemoveOptions"), QString());
    oemAllowedKovrin = Settings::ReadString(QStringLiteral("AllowedKovrin"), QString());
    oemIniFile =
        oemSettingsFileName(Settings::ReadString(QStringLiteral("IniFile"), kDefaultOemIniFile));
    flgShowSplashScreen = Settings::ReadBoolean(QStringLiteral("ShowSplashScreen"), true);

    Settings::SetSection(QStringLiteral("Text"));
    oemManufacturer = Settings::ReadString(QStringLiteral("Manufacturer"), QString());
    oemWebSite = Settings::ReadString(QStringLiteral("WebSite"), QString());
    oemEditorTitle = Settings::ReadString(QStringLiteral("EditorTitle"), QString());
    oemFullTitle = Settings::ReadString(QStringLiteral("FullTitle"), oemEditorTitle);
    oemAboutText = Settings::ReadString(QStringLiteral("AboutText"), QString());

    if (!oemLanguages.isEmpty()) {
        oemLanguage = firstListEntry(oemLanguages).trimmed();
        if (!oemLanguage.isEmpty())
            useLanguage = oemLanguage;
    }
    Settings::CloseOemFile();
}

void App::readSettingsFile()
{
    using namespace Settings;
    const auto section = [](const char *name) { SetSection(QLatin1String(name)); };
    const auto text = [](const char *key, const QString &dflt) {
        return ReadString(QLatin1String(key), dflt);
    };
    const auto yesNo = [](const char *key, bool dflt) {
        return ReadBoolean(QLatin1String(key), dflt);
    };
    const auto colour = [](const char *key, QRgb dflt) {
        return ReadColor(QLatin1String(key), QColor::fromRgb(dflt));
    };

    section("Configuration");
    flgShowToolBar = yesNo("ShowToolbar", true);
    flgShowCodeExplorer = yesNo("ShowCodeExplorer", true);
    useLanguage = text("Language", useLanguage);
    numSpecialEditionLen = ReadNumber(QStringLiteral("SpecialEdition"), 0);
    flgShowSplashScreen = yesNo("ShowSplashScreen", flgShowSplashScreen);
    numTestLanguage = 0;
    if (useLanguage.startsWith(QLatin1Char('-'))) {
        useLanguage.remove(0, 1);
        numTestLanguage = -1;
    } else if (useLanguage.startsWith(QLatin1Char('+'))) {
        useLanguage.remove(0, 1);
        numTestLanguage = 1;
    }
    Foreign::SetLanguage(useLanguage, 0, nullptr);

    CrossPlatformSpecificFollow();
    const QString documents = CrossPlatform::Path(QStringLiteral("documents")).absoluteFilePath();
    useMacTempPath = text("MacTempPath", QString());
    useLastSourceDirectory = text("LastSourceDirectory", documents);
    useLastTuneDirectory = text("LastTuneDirectory", documents);
    useRemoveToolBarItems = text("RemoveToolbarItems", QString());

    QString chipDefault = QStringLiteral("08G");
    if (flgOemVersion && !oemAllowedKovrin.isEmpty())
        chipDefault = firstListEntry(oemAllowedKovrin);
    section("Target");
    useKovrinType = text("Kovrin", chipDefault);

    CrossPlatformSpecificFollow();
    usePortName = text("Port", CrossPlatform::DefaultSerialPortName());
    section("Target for Mac");
    useMacPortNamePrefix = text("PortNamePrefix", CrossPlatform::DefaultPortNamePrefix());
    flgAutoDetectMacCbl540 = yesNo("AutoDetectCbl540", true);
    if (useMacPortNamePrefix.compare(CrossPlatform::DefaultPortNamePrefix(), Qt::CaseInsensitive) ==
            0 &&
        (usePortName.isEmpty() || flgAutoDetectMacCbl540)) {
        const QString cable = CrossPlatform::MacFindCBL540();
        if (!cable.isEmpty())
            usePortName = cable;
    }

    section("Target Auto Change");
    flgAllowHashKovrinAutoChange = yesNo("OnHashKovrin", true);
    flgAllowDownloadKovrinAutoChange = yesNo("OnDownload", true);
    flgAllowFirmwareCheckKovrinAutoChange = yesNo("OnFirmwareCheck", true);

    section("Basic Editor");
    flgAutoIndent = yesNo("AutoIndent", true);
    useTabWidth = text("TabWidth", QStringLiteral("8"));
    useCodeExplorerWidth = text("CodeExplorerWidth", QStringLiteral("142"));
    numLeftMargin = ReadNumber(QStringLiteral("LeftMargin"), 5);
    useRightMargin = text("RightMargin", QStringLiteral("400"));
    flgLiveUpdateOptions = yesNo("LiveUpdateOptions", true);
    flgShowDirtyLines = yesNo("ShowDirtyLines", true);
    flgEnableCollapsingBlocks = yesNo("EnableCollapsingBlocks", true);
    flgDisplayLineNumbers = yesNo("DisplayLineNumbers", true);
    flgDisplayInvisibleChars = yesNo("DisplayInvisibleChars", false);
    flgShowBorder = yesNo("ShowBorder", false);
    flgThickInsertionPoint = yesNo("ThickInsertionPoint", false);
    flgShowRightMargin = yesNo("ShowRightMargin", false);
    CrossPlatformSpecificFollow();
    useFontName = text("FontName", QString());
    useFontSize = text("FontSize", QString());
    FixFontName();

    section("Syntax Highlighter");
    useSyntaxName = text("SyntaxName", QStringLiteral("KOVRIN"));
    flgAutoCloseBrackets = yesNo("AutoCloseBrackets", false);
    flgHighlightMatchingBrackets = yesNo("HighlightMatchingBrackets", true);
    flgAutoComplete = yesNo("AutoComplete", true);
    flgSaveAsUnix = yesNo("SaveAsUnix", false);
    flgGroupExplorerVariables = yesNo("GroupExplorerVariables", false);
    CrossPlatformSpecificFollow();
    useSyntaxFilename = text("SyntaxFilename", QString());

    section("Colors");
    colorBorderColor = colour("Border", 0x000000);
    colorBackColor = colour("Back", 0xFFFFFF);
    colorCaretColor = colour("Caret", 0x000000);
    colorDirtyLinesColor = colour("DirtyLines", 0xFF0000);
    colorTextColor = colour("Text", 0x000000);
    colorLineNumberColor = colour("LineNumber", 0x000000);
    colorGutterColor = colour("Gutter", 0xC0C0C0);
    colorGutterDividerColor = colour("GutterDivider", 0x808080);
    colorTextSelectedColor = colour("TextSelected", 0x0080C0);

    section("Terminal");
    flgTerminalAutoOpen = yesNo("AutoOpen", false);
    numTerminalBaudRate = ReadNumber(QStringLiteral("BaudRate"), 4800);
    flgTerminalAdd5msDelay = yesNo("Add5msDelay", true);
    flgTerminalAddCrOnSend = yesNo("AddCrOnSend", false);
    section("Debug");
    flgDebugAutoOpen = yesNo("AutoOpen", true);
    flgDebugShowWords = yesNo("ShowWords", false);
    useDebugMHz = text("MHz", QStringLiteral("4MHz"));
    section("Q2 Conversion Wizard");
    useQ2ConvertOptions = text("Options", QString());
    section("Adc Wizard");
    numAdcWizardSensorType = ReadNumber(QStringLiteral("SensorType"), 0);
    useAdcWizardPin = text("Pin", QString());

    loadRecentFiles();
    loadSyntaxDefinition();
    loadHiddenOptions();
}

void App::loadRecentFiles()
{
    Settings::SetSection(QStringLiteral("Mru"));
    const int count = Settings::ReadNumber(QStringLiteral("Count"), 0);
    Mru::ClearMruList();
    if (count <= 0)
        return;
    Settings::CrossPlatformSpecificFollow();
    // Only the numbered keys that are there, from the highest down, so a huge Count costs
    // nothing and entry 1 ends up first.
    QList<int> numbers;
    for (const QString &key : Settings::ReadKeys()) {
        bool ok = false;
        const int n = key.toInt(&ok);
        if (ok && n >= 1 && n <= count && key == QString::number(n) && !numbers.contains(n))
            numbers.append(n);
    }
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());
    for (int n : numbers) {
        const QString path = Settings::ReadString(QString::number(n), QString()).trimmed();
        if (path.isEmpty() || !QDir::isAbsolutePath(path))
            continue;
        const QFileInfo file(path);
        if (file.exists())
            Mru::AddToMruList(file.absoluteFilePath());
    }
}

void App::loadSyntaxDefinition()
{
    // The search has loaded the definition it chose: that one is kept.
    useSyntaxDefinition = findSyntaxDefinition(useSyntaxName, useSyntaxFilename).definition;
    if (!useSyntaxDefinition) {
        useSyntaxName.clear();
        useSyntaxFilename.clear();
    }
}

void App::loadHiddenOptions()
{
    Settings::SetSection(QStringLiteral("Optional Configuration"));
    secretEnabled = Settings::ReadSecret(QStringLiteral("Enabled"));
    if (isYes(secretEnabled)) {
        Settings::CrossPlatformSpecificFollow();
        secretSingleInstance = Settings::ReadSecret(QStringLiteral("UseSingleInstance"));
        secretOpenCompilerTests = Settings::ReadSecret(QStringLiteral("OpenCompilerTests"));
        secretPreProcessorExeFileName =
            Settings::ReadString(QStringLiteral("PreProcessorExeFileName"), QString());
    }
    flgUseSingleInstance = isYes(secretSingleInstance);
    flgIsSingleInstance = flgUseSingleInstance;
}

void App::FixFontName()
{
    if (useFontName.isEmpty())
        return;
    const QStringList fonts = platform::FontList::current().families();
    const auto same = [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    if (useFontName == QLatin1String("<none>")) {
        useFontName.clear();
        for (qsizetype i = fonts.size() - 1; i >= 0; --i) {
            if (same(fonts.at(i), QStringLiteral("Courier")) ||
                same(fonts.at(i), QStringLiteral("Courier New"))) {
                useFontName = fonts.at(i);
                return;
            }
        }
    }
    if (fonts.contains(useFontName, Qt::CaseInsensitive))
        return;
    // The name as a whole group of words inside exactly one font name.
    const QString wanted = QLatin1Char(' ') + useFontName + QLatin1Char(' ');
    QString match;
    for (qsizetype i = fonts.size() - 1; i >= 0; --i) {
        if (!(QLatin1Char(' ') + fonts.at(i) + QLatin1Char(' '))
                 .contains(wanted, Qt::CaseInsensitive))
            continue;
        if (!match.isEmpty())
            return; // a second match: the name stays
        match = fonts.at(i);
    }
    if (!match.isEmpty())
        useFontName = match;
}

QFileInfo App::FindSyntaxFolderItem(const QString &name, const QString &fileName)
{
    return findSyntaxDefinition(name, fileName).file;
}

App::FoundSyntax App::findSyntaxDefinition(const QString &name, const QString &fileName)
{
    FoundSyntax found;
    const auto defines = [&](const QFileInfo &file) {
        auto definition = LoadSyntaxDefinitionFromFolderItem(file);
        if (!definition || definition->Name().compare(name, Qt::CaseInsensitive) != 0)
            return false;
        found = {file, std::move(definition)};
        return true;
    };
    if (!fileName.isEmpty() && QDir::isAbsolutePath(fileName)) {
        if (defines(QFileInfo(fileName)))
            return found;
    }
    const QDir folder(CrossPlatform::Path(QStringLiteral("syntax")).absoluteFilePath());
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QFileInfo &entry = entries.at(i);
        if (entry.isHidden() ||
            entry.fileName().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            continue;
        if (defines(entry))
            return found;
    }
    return {};
}

std::shared_ptr<HighlightDefinition> App::LoadSyntaxDefinitionFromFolderItem(const QFileInfo &file)
{
    if (file.filePath().isEmpty() || file.isHidden())
        return nullptr;
    auto definition = std::make_shared<HighlightDefinition>();
    if (!definition->LoadFromXml(file))
        return nullptr;
    return definition;
}

// ---- Save ----------------------------------------------------------------------------------

bool App::SaveOptions()
{
    if (keepUnreadableSettingsFile_)
        return false;
    Settings::CloseOemFile(); // never write anything but the settings file
    if (!Settings::StartBlockWrite()) {
        Settings::EndBlockWrite();
    } else {
        writeSettingsFile();
        if (Settings::EndBlockWrite())
            return true;
    }
    CrossPlatform::Say(QStringLiteral("Cannot write the settings file '") +
                           Settings::SettingsFilePath() + QStringLiteral("': ") +
                           Settings::LastWriteError() + CrossPlatform::vbCrLf() +
                           QStringLiteral("The settings of this session are not saved."),
                       48, CrossPlatform::ApplicationName());
    return false;
}

void App::writeSettingsFile()
{
    using namespace Settings;
    const auto section = [](const char *name) { SetSection(QLatin1String(name)); };
    const auto text = [](const char *key, const QString &value) {
        WriteString(QLatin1String(key), value);
    };
    const auto yesNo = [](const char *key, bool value) { WriteBoolean(QLatin1String(key), value); };
    const auto number = [](const char *key, int value) { WriteNumber(QLatin1String(key), value); };
    const auto colour = [](const char *key, const QColor &value) {
        WriteColor(QLatin1String(key), value);
    };

    section("Configuration");
    yesNo("ShowToolbar", flgShowToolBar);
    yesNo("ShowCodeExplorer", flgShowCodeExplorer);
    QString language = useLanguage;
    if (numTestLanguage == -1)
        language.prepend(QLatin1Char('-'));
    else if (numTestLanguage == 1)
        language.prepend(QLatin1Char('+'));
    text("Language", language);
    number("SpecialEdition", numSpecialEditionLen);
    yesNo("ShowSplashScreen", false); // the splash shows at most once per new settings file
    CrossPlatformSpecificFollow();
    text("MacTempPath", useMacTempPath);
    text("LastSourceDirectory", useLastSourceDirectory);
    text("LastTuneDirectory", useLastTuneDirectory);
    text("RemoveToolbarItems", useRemoveToolBarItems);

    section("Target");
    text("Kovrin", useKovrinType);
    CrossPlatformSpecificFollow();
    text("PortNamePrefix", useMacPortNamePrefix);
    text("Port", usePortName);
    yesNo("AutoDetectCbl540", flgAutoDetectMacCbl540);

    section("Target Auto Change");
    yesNo("OnHashKovrin", flgAllowHashKovrinAutoChange);
    yesNo("OnDownload", flgAllowDownloadKovrinAutoChange);
    yesNo("OnFirmwareCheck", flgAllowFirmwareCheckKovrinAutoChange);

    section("Basic Editor");
    yesNo("AutoIndent", flgAutoIndent);
    text("TabWidth", useTabWidth);
    text("CodeExplorerWidth", useCodeExplorerWidth);
    number("LeftMargin", numLeftMargin);
    text("RightMargin", useRightMargin);
    yesNo("LiveUpdateOptions", flgLiveUpdateOptions);
    yesNo("ShowDirtyLines", flgShowDirtyLines);
    yesNo("EnableCollapsingBlocks", flgEnableCollapsingBlocks);
    yesNo("DisplayLineNumbers", flgDisplayLineNumbers);
    yesNo("DisplayInvisibleChars", flgDisplayInvisibleChars);
    yesNo("ShowBorder", flgShowBorder);
    yesNo("ThickInsertionPoint", flgThickInsertionPoint);
    yesNo("ShowRightMargin", flgShowRightMargin);
    CrossPlatformSpecificFollow();
    text("FontName", useFontName);
    text("FontSize", useFontSize);

    section("Syntax Highlighter");
    text("SyntaxName", useSyntaxName);
    yesNo("AutoCloseBrackets", flgAutoCloseBrackets);
    yesNo("HighlightMatchingBrackets", flgHighlightMatchingBrackets);
    yesNo("AutoComplete", flgAutoComplete);
    yesNo("SaveAsUnix", flgSaveAsUnix);
    yesNo("GroupExplorerVariables", flgGroupExplorerVariables);
    CrossPlatformSpecificFollow();
    text("SyntaxFilename", useSyntaxFilename);

    section("Colors");
    colour("Border", colorBorderColor);
    colour("Back", colorBackColor);
    colour("Caret", colorCaretColor);
    colour("DirtyLines", colorDirtyLinesColor);
    colour("Text", colorTextColor);
    colour("LineNumber", colorLineNumberColor);
    colour("Gutter", colorGutterColor);
    colour("GutterDivider", colorGutterDividerColor);
    colour("TextSelected", colorTextSelectedColor);

    section("Terminal");
    yesNo("AutoOpen", flgTerminalAutoOpen);
    number("BaudRate", numTerminalBaudRate);
    yesNo("Add5msDelay", flgTerminalAdd5msDelay);
    yesNo("AddCrOnSend", flgTerminalAddCrOnSend);
    section("Debug");
    yesNo("AutoOpen", flgDebugAutoOpen);
    yesNo("ShowWords", flgDebugShowWords);
    text("MHz", useDebugMHz);
    section("Q2 Conversion Wizard");
    text("Options", useQ2ConvertOptions);
    section("Adc Wizard");
    number("SensorType", numAdcWizardSensorType);
    text("Pin", useAdcWizardPin);

    section("Mru");
    const int count = Mru::GetMruCount();
    number("Count", count);
    if (count > 0) {
        CrossPlatformSpecificFollow();
        for (int i = 1; i <= count; ++i)
            WriteString(QString::number(i), Mru::GetMruList(i));
    }

    if (!secretEnabled.isEmpty()) {
        section("Optional Configuration");
        WriteSecret(QStringLiteral("Enabled"), secretEnabled, QString());
        CrossPlatformSpecificFollow();
        WriteSecret(QStringLiteral("UseSingleInstance"), secretSingleInstance, QString());
        WriteSecret(QStringLiteral("OpenCompilerTests"), secretOpenCompilerTests, QString());
        WriteSecret(QStringLiteral("PreProcessorExeFileName"), secretPreProcessorExeFileName,
                    QString());
    }
}
