#pragma once
// The one application object: every setting of the program and the little run-time state the
// whole application shares. Properties are plain public fields; readers convert and limit
// values themselves. main() owns the QApplication and creates exactly one App; tests may make
// a fresh one (the newest living App is the current one).

#include <QColor>
#include <QPointer>
#include <QString>

#include <memory>

class KOVRINEditor;
class HighlightDefinition;

class App {
  public:
    App();
    ~App();
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    // Event handlers run by main(): Open loads the settings before any window exists,
    // Close writes them whole.
    void Event_Open();
    void Event_Close();
    void Close();

    // Settings persistence.
    void LoadOptionsDefault();
    void LoadOptions();
    bool SaveOptions();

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

    QPointer<KOVRINEditor> firstForm;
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
    QPointer<KOVRINEditor> formWithFocus;
    QPointer<KOVRINEditor> lastForm;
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
    App *previous_ = nullptr;
};

// The current application object. Creating an App makes it current; destroying it makes the
// one before it current again. Calling this with no App alive is a programming error.
App &theApp();

// True while an App exists.
bool hasApp();
