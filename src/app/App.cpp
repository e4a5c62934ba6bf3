/*
 * Holds the program's options in one shared object and moves them between that object, the edition
 * file and the settings file. A load works in layers: the built-in language, then the edition
 * file, then the settings file with the recent files, the syntax definition and the hidden
 * options. Settings keeps a current file and a current section between calls, so the edition file
 * is closed before the settings file is used, and a section is set before its keys. A save writes
 * the whole settings file as one block, unless the load found that file unreadable; then it is
 * left alone.
 */
#include "app/App.h"

#include "app/AppSettings.h"

#include "app/Mru.h"
#include "app/Settings.h"
#include "app/Special_Edition.h"
#include "syntax/HighlightDefinition.h"
#include "platformgui/FontList.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"

#include <QDir>
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace
{

// Living App objects, oldest first; the newest is the current one. Any of them may go first.
std::vector<App *> &living()
{
    // Built at the first call, so the list is there even for a caller that runs during static
    // initialisation.
    static std::vector<App *> apps;
    return apps;
}

const QString kEnglish = QStringLiteral("English");
const QString kYes = QStringLiteral("Yes");
const QString kDefaultOemIniFile = QStringLiteral("ostrel.oem");

bool isYes(const QString &text)
{
    // Only the word itself counts, in any letter case: "YES" is true, while an empty text, "1" or
    // "true" is false.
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
    // "../other/my.ini" becomes "my.ini"; "other/" has no last component and gives the default
    // name.
    const QString name = QFileInfo(value).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return kDefaultOemIniFile;
    return name;
}

// A file that is there but is not read (no permission, a folder, too large): the reader takes
// it as missing.
bool existsButUnreadable(const QFileInfo &file)
{
    // A missing file answers false, so its absence causes no caution. A file of exactly the
    // largest size still counts as readable.
    return file.exists() &&
           (!file.isFile() || !file.isReadable() || file.size() > Settings::kLargestIniFile);
}

void cautionUnreadable(const QFileInfo &file, const QString &consequence)
{
    const QString path = file.filePath();
    // 1 << 20 is 1,048,576 bytes, the "1 MB" of the text below. A changed limit stops the build
    // until the wording follows.
    static_assert(Settings::kLargestIniFile == qint64(1) << 20, "the caution names the limit");
    const QString what =
        file.isFile() && file.size() > Settings::kLargestIniFile
            ? Foreign::Foreign(12012, QStringLiteral("The file '")) + path +
                  Foreign::Foreign(12016, QStringLiteral("' is too large to be read (over 1 MB)."))
            : Foreign::Foreign(12017, QStringLiteral("Cannot read the file '")) + path +
                  QStringLiteral("'.");
    CrossPlatform::Say(what + CrossPlatform::lineBreak() + consequence, 48,
                       CrossPlatform::ApplicationName());
}

} // namespace

App::App()
    : colorBackColor(0, 0, 0), colorBorderColor(0, 0, 0), colorCaretColor(0, 0, 0),
      colorDirtyLinesColor(0, 0, 0), colorGutterColor(0, 0, 0), colorGutterDividerColor(0, 0, 0),
      colorLineNumberColor(0, 0, 0), colorTextColor(0, 0, 0), colorTextSelectedColor(0, 0, 0),
      useKovrinType(QStringLiteral("08G")), usePortName(QStringLiteral("COM1")),
      useSyntaxName(QStringLiteral("KOVRIN"))
{
    // From here on theApp() answers this object, before any option is loaded.
    living().push_back(this);
}

App::~App()
{
    // Erased by value, not popped: with A, B and C alive, destroying B leaves C current, and
    // destroying C then makes A current.
    std::erase(living(), this);
}

App &theApp()
{
    // Checked in every build: a caller without an App is a fault to stop at, not to run past.
    if (living().empty())
        qFatal("theApp: no App object exists");
    // The reference holds only as long as that App lives, and a newer App does not change it; ask
    // again instead of keeping it.
    return *living().back();
}

bool hasApp()
{
    return !living().empty();
}

// Sets the language alone. It must run before LoadOptionsOem, which may replace English by the
// edition's language.
void App::LoadOptionsDefault()
{
    useLanguage = kEnglish;
}

// The options come first because loadHiddenOptions reads the text that decides on the
// compiler-test menu. Both callbacks may be empty and are then skipped.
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

// The result of the save can be dropped here: SaveOptions reports a failed write to the user
// itself.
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
    // Each file is parsed once for the whole load, however many keys it is asked for.
    const Settings::ReadScope oneReadPerFile;
    LoadOptionsDefault();
    LoadOptionsOem();
    Settings::CloseOemFile(); // the settings file becomes current at the next read

    // Decided anew at each load, so a file that has become readable since can be saved again.
    keepUnreadableSettingsFile_ = false;
    const QFileInfo settingsFile(Settings::SettingsFilePath());
    if (existsButUnreadable(settingsFile)) {
        // Reads then answer their defaults, as for a missing file. The caution is said in the
        // edition's language: the user's own is in the file that cannot be read.
        keepUnreadableSettingsFile_ = true;
        Foreign::SetLanguage(useLanguage, 0, nullptr);
        cautionUnreadable(settingsFile,
                          Foreign::Foreign(12018, QStringLiteral("The program starts with the "
                                                                 "default settings and leaves "
                                                                 "that file as it is.")));
    }
    readSettingsFile();
}

void App::LoadOptionsOem()
{
    // Both places of oem.ini are looked at before the open, so a file that is there but cannot be
    // read is announced instead of passing for a missing one.
    for (const QString &kind : {QString(), QStringLiteral("Oem")}) {
        const QFileInfo oem = CrossPlatform::File(kind, QStringLiteral("oem.ini"));
        if (existsButUnreadable(oem))
            cautionUnreadable(oem,
                              Foreign::Foreign(12019, QStringLiteral("The program starts without "
                                                                     "that edition file.")));
    }
    // Without an edition file the oem fields keep what they held, which is empty text in a fresh
    // App, and the language stays English.
    flgOemVersion = Settings::OpenOemFile(QString());
    if (!flgOemVersion)
        return;
    Settings::SetSection(QStringLiteral("Oem"));
    oemLanguages = Settings::ReadString(QStringLiteral("Language"), QString());
    // "Languages" wins over "Language", whose value serves as its default: with only
    // Language=German the list is "German".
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
    // The full title falls back on the editor title, so EditorTitle has to be read before it.
    oemFullTitle = Settings::ReadString(QStringLiteral("FullTitle"), oemEditorTitle);
    oemAboutText = Settings::ReadString(QStringLiteral("AboutText"), QString());

    if (!oemLanguages.isEmpty()) {
        // "German, French" makes German the language. A list such as ",French" has an empty first
        // entry, and the language set before stays.
        oemLanguage = firstListEntry(oemLanguages).trimmed();
        if (!oemLanguage.isEmpty())
            useLanguage = oemLanguage;
    }
    Settings::CloseOemFile();
}

void App::readSettingsFile()
{
    // Comes before loadSyntaxDefinition, which searches by the syntax name and file name held in
    // the options.
    readAppSettings(*this);
    loadRecentFiles();
    loadSyntaxDefinition();
    loadHiddenOptions();
}

void App::loadRecentFiles()
{
    Settings::SetSection(QStringLiteral("Mru"));
    const int count = Settings::ReadNumber(QStringLiteral("Count"), 0);
    // Cleared before the count is tested, so a count of zero leaves an empty list and not that of
    // an earlier load.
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
        // The comparison with the plain number refuses keys such as "03", which convert to 3 but
        // are not the key read below. With Count=5, the keys 1, 03, 4 and 9 leave 1 and 4.
        if (ok && n >= 1 && n <= count && key == QString::number(n) && !numbers.contains(n))
            numbers.append(n);
    }
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());
    for (int n : numbers) {
        const QString path = Settings::ReadString(QString::number(n), QString()).trimmed();
        // A relative path would depend on the folder the program was started in, so it is passed
        // over.
        if (path.isEmpty() || !QDir::isAbsolutePath(path))
            continue;
        const QFileInfo file(path);
        // A file that is gone is not taken up, and since the save writes the list from Mru, its
        // entry disappears from the settings file as well.
        if (file.exists())
            Mru::AddToMruList(file.absoluteFilePath());
    }
}

void App::loadSyntaxDefinition()
{
    // The search has loaded the definition it chose: that one is kept.
    useSyntaxDefinition = findSyntaxDefinition(useSyntaxName, useSyntaxFilename).definition;
    // No definition of that name was found: both texts are cleared so that they do not name a
    // syntax that is not loaded.
    if (!useSyntaxDefinition) {
        useSyntaxName.clear();
        useSyntaxFilename.clear();
    }
}

void App::loadHiddenOptions()
{
    Settings::SetSection(QStringLiteral("Optional Configuration"));
    secretEnabled = Settings::ReadSecret(QStringLiteral("Enabled"));
    // The other hidden options are read only when "Enabled" is yes; otherwise they keep their
    // values, empty in a fresh App, and the single-instance flags below come out false.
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
        // Walks from the end, so the later family wins: with "Courier" listed before "Courier
        // New", the latter is taken.
        for (qsizetype i = fonts.size() - 1; i >= 0; --i) {
            if (same(fonts.at(i), QStringLiteral("Courier")) ||
                same(fonts.at(i), QStringLiteral("Courier New"))) {
                useFontName = fonts.at(i);
                return;
            }
        }
    }
    // An installed font needs no repair; the name keeps the letter case it was given in.
    if (fonts.contains(useFontName, Qt::CaseInsensitive))
        return;
    // The name as a whole group of words inside exactly one font name.
    const QString wanted = QLatin1Char(' ') + useFontName + QLatin1Char(' ');
    // "Mono" is found in "Sans Mono" but not in "Monospace", thanks to the blanks around both
    // texts. If "Serif Mono" is installed too, the choice is open and nothing changes.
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
    // Loads the file and compares the name inside the definition, not the file name. The result is
    // filled only on a match, so a failed try leaves nothing behind.
    const auto defines = [&](const QFileInfo &file) {
        auto definition = LoadSyntaxDefinitionFromFolderItem(file);
        if (!definition || definition->Name().compare(name, Qt::CaseInsensitive) != 0)
            return false;
        found = {file, std::move(definition)};
        return true;
    };
    // The given path saves the folder search, but only while its definition still has the wanted
    // name; otherwise, as with a relative path, the folder decides.
    if (!fileName.isEmpty() && QDir::isAbsolutePath(fileName)) {
        if (defines(QFileInfo(fileName)))
            return found;
    }
    const QDir folder(CrossPlatform::Path(QStringLiteral("syntax")).absoluteFilePath());
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // Backwards through the name order: when a.xml and b.xml define the same name, b.xml is
    // chosen. Files are loaded one by one until one matches.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const QFileInfo &entry = entries.at(i);
        // The whole file name is compared, so "none" is skipped but "none.xml" is not.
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
    // The hidden test stands here as well because a path given by the caller does not pass the
    // filter of the folder search.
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
    // No message here: the load has already told the user that the file stays as it is.
    if (keepUnreadableSettingsFile_)
        return false;
    Settings::CloseOemFile(); // never write anything but the settings file
    // The block is ended even when it could not be started. Success is known only from
    // EndBlockWrite after the writing, and both failures end in the one message below.
    if (!Settings::StartBlockWrite()) {
        Settings::EndBlockWrite();
    } else {
        writeSettingsFile();
        if (Settings::EndBlockWrite())
            return true;
    }
    CrossPlatform::Say(Foreign::Foreign(12020, QStringLiteral("Cannot write the settings file '")) +
                           Settings::SettingsFilePath() + QStringLiteral("': ") +
                           Settings::LastWriteError() + CrossPlatform::lineBreak() +
                           Foreign::Foreign(12021,
                                            QStringLiteral("The settings of this session are not saved.")),
                       48, CrossPlatform::ApplicationName());
    return false;
}

void App::writeSettingsFile()
{
    using namespace Settings;
    const auto section = [](const char *name) { SetSection(QLatin1String(name)); };
    const auto number = [](const char *key, int value) { WriteNumber(QLatin1String(key), value); };

    writeAppSettings(*this);

    section("Mru");
    // The entries are numbered from 1 to the count, the form loadRecentFiles expects: it ignores
    // numbers above "Count".
    const int count = Mru::GetMruCount();
    number("Count", count);
    if (count > 0) {
        CrossPlatformSpecificFollow();
        for (int i = 1; i <= count; ++i)
            WriteString(QString::number(i), Mru::GetMruList(i));
    }

    // Tests for text, not for yes: an "Enabled" of "No" is written back, while a settings file
    // that never had the key does not gain this section.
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
