#pragma once
// The one application object: every setting of the program and the little run-time state the
// whole application shares. Properties are plain public fields; readers convert and limit
// values themselves. main() owns the QApplication and creates exactly one App; tests may make
// a fresh one (the newest living App is the current one).

#include <QColor>
#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class HighlightDefinition;

class App
{
public:
    App();
    ~App();
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    // Run by main() once the event loop is about to start: loads the settings before any
    // window exists, opens the first window through openFirstWindow, then gives the
    // edition notice.
    void Event_Open();
    // Run by main() when the application quits: writes the settings file whole.
    void Event_Close();
    void Close();

    // Settings persistence.
    void LoadOptionsDefault();
    void LoadOptions();
    // false when the settings file could not be written (the old one is kept) or was left
    // alone because it could not be read at start.
    bool SaveOptions();
    void LoadOptionsOem();
    void FixFontName();

    // The file holding the syntax definition of that name: the given path when its definition
    // has that name, else the last such file of the syntax folder. Empty when none.
    QFileInfo FindSyntaxFolderItem(const QString &name, const QString &fileName);
    // A definition loaded from the file, or null when it does not load.
    std::shared_ptr<HighlightDefinition> LoadSyntaxDefinitionFromFolderItem(const QFileInfo &file);

    // The compiler-test chip types in menu order; "-" marks a separator.
    static QStringList CompilerTestChipTypes();
    // Called by Event_Open when the hidden option shows the compiler-test menu; empty until
    // the menu bar exists.
    std::function<void()> populateOpenCompilerTests;
    // Opens the first editor window during Event_Open; empty until the editor window exists.
    std::function<void()> openFirstWindow;

    // Colours (24-bit RRGGBB).
    QColor colorBackColor;
    QColor colorBorderColor;
    QColor colorCaretColor;
    QColor colorDirtyLinesColor;
    QColor colorGutterColor;
    QColor colorGutterDividerColor;
    QColor colorLineNumberColor;
    QColor colorTextColor;
    QColor colorTextSelectedColor;

    // The open editor windows' list ends and the window last active; the editor module
    // keeps the list and reads them back as its windows.
    QPointer<QWidget> firstForm;
    bool flgAutoCloseBrackets = false;
    bool flgAutoComplete = false;
    bool flgAutoIndent = false;
    bool flgDebugAutoOpen = false;
    bool flgDebugShowWords = false;
    bool flgDisplayInvisibleChars = false;
    bool flgDisplayLineNumbers = false;
    bool flgDoBlockWrite = false;
    bool flgEnableCollapsingBlocks = false;
    bool flgGroupExplorerVariables = false;
    bool flgHighlightMatchingBrackets = false;
    bool flgIsSingleInstance = false;
    bool flgLiveUpdateOptions = false;
    bool flgOemVersion = false;
    bool flgKOVRINInfoFormLoaded = false;
    bool flgSaveAsUnix = false;
    bool flgShowBorder = false;
    bool flgShowCodeExplorer = false;
    bool flgShowDirtyLines = false;
    bool flgShowRightMargin = false;
    bool flgShowToolBar = true;
    bool xyzzy_QM232_flgShowToolBarText = true;
    bool flgStartMaximised = false;
    bool flgTerminalAdd5msDelay = false;
    bool flgTerminalAddCrOnSend = false;
    bool flgTerminalAutoOpen = false;
    bool flgThickInsertionPoint = false;
    bool flgUseSingleInstance = false;
    int formCount = 0;
    bool formFindIsOpen = false;
    QPointer<QWidget> formWithFocus;
    QPointer<QWidget> lastForm;
    int lastOptionsPanelActive = 0;
    int numAdcWizardSensorType = 0;
    int numLeftMargin = 0;
    int numSpecialEditionLen = 0;
    int numTerminalBaudRate = 0;
    int numTestLanguage = 0;
    QString oemAboutText;
    QString oemEditorTitle;
    QString oemLanguage;
    QString oemManufacturer;
    QString oemRemoveMenuBarItems;
    QString oemRemoveToolBarItems;
    QString oemWebSite;
    QString PrinterSetupString;
    QString printSetupString;
    QString useAdcWizardPin;
    bool flgAllowHashKovrinAutoChange = false;
    QString useCodeExplorerWidth;
    QString useDebugMHz;
    QString useFontName;
    QString useFontSize;
    QString useLanguage;
    QString useLastSourceDirectory;
    QString useLastTuneDirectory;
    QString useLinuxPdfApplication;
    QString useMacPortNamePrefix;
    QString useMacTempPath;
    QString secretOpenCompilerTests;
    QString xyzzy_QM187_useKovrinBoardsmith;
    QString useKovrinType;
    QString usePortName;
    QString useRemoveToolBarItems;
    QString useRightMargin;
    QString useSudoCmd1;
    QString useSudoCmd2;
    std::shared_ptr<HighlightDefinition> useSyntaxDefinition;
    QString useSyntaxFilename;
    QString useSyntaxName;
    QString useTabWidth;
    QString useQ2ConvertOptions;
    QString oemRemoveOptions;
    QString oemAllowedKovrin;
    QString oemFullTitle;
    QString oemLanguages;
    QString oemIniFile;
    QString oemAutoCableType;
    QString oemAutoCableText;
    bool flgShowSplashScreen = false;
    QString secretUpdateVelmarRegistry;
    QString xyzzy_QM187_useAllowEncryption;
    QString xyzzy_QM187_useAutoSaveCount;
    QString secretPreProcessorExeFileName;
    QString secretSingleInstance;
    QString secretEnabled;
    bool flgAllowDownloadKovrinAutoChange = false;
    bool flgAllowFirmwareCheckKovrinAutoChange = false;
    bool flgAutoDetectMacCbl540 = false;

private:
    // The file FindSyntaxFolderItem chooses and the definition loaded from it.
    struct FoundSyntax {
        QFileInfo file;
        std::shared_ptr<HighlightDefinition> definition;
    };
    FoundSyntax findSyntaxDefinition(const QString &name, const QString &fileName);

    void readSettingsFile();
    void loadRecentFiles();
    void loadSyntaxDefinition();
    void loadHiddenOptions();
    void writeSettingsFile();

    // The settings file existed but was not read at start (unreadable or too large): it is
    // not overwritten.
    bool keepUnreadableSettingsFile_ = false;
};

// The current application object: the newest App alive. Creating an App makes it current;
// destroying it makes the newest remaining one current. Called with no App alive it stops the
// program with "theApp: no App object exists", in every build.
App &theApp();

// true while an App exists.
bool hasApp();
