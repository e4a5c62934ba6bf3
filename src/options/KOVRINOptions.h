#pragma once
// The options window: an application-modal window with six pages on which the program's
// settings change. One exists at a time; instance() makes it (controls, their Open events,
// then Event_Open) and every way of closing it (OK, Esc, the close box, quitting) runs the one
// close path, Event_CancelClose then Event_Close, after which the window is deleted.

#include "options/ColorPicker.h"
#include "options/OptionControls.h"
#include "options/OptionsCaller.h"
#include "app/SerialPortAccess.h"
#include "platform/Timer.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <array>
#include <functional>
#include <memory>

class HighlightDefinition;
class LiveEditControl;
class QButtonGroup;
struct OptionsControlRow;

class KOVRINOptions : public QDialog
{
    Q_OBJECT

public:
    // Builds the window and its controls only; instance() also runs the Open events.
    KOVRINOptions();
    ~KOVRINOptions() override;
    Q_DISABLE_COPY(KOVRINOptions)

    // The open options window, made (and opened) when there is none.
    static KOVRINOptions *instance();
    // The open options window, or null.
    static KOVRINOptions *existing();
    // Esc closes through the close path, storing like OK.
    void reject() override;

    // A language change that asks for the options window recaptions the open one, if any.
    static void installLanguageHook();

    // Walks the open editor windows in list order; storing the settings has each take up
    // the port, chip type and layout. The editor windows install it; until then none is open.
    using EditorWindowVisitor = std::function<void(OptionsCaller &)>;
    static void setEditorWindowsHook(std::function<void(const EditorWindowVisitor &)> walk);

    // The index of a language's radio button; any other name gives 0, English.
    static int GetOptLanguageIndex(const QString &name);
    // The radio buttons a language list names, in list order.
    static QList<int> LanguageIndexesNamed(const QString &list);

    // The calling editor window; null while the window is being made and after it closed.
    OptionsCaller *calledByForm() const { return mCalledByFormObject ? mCalledByForm : nullptr; }
    void setCalledByForm(OptionsCaller *caller);

    int timedOut = 0;

    // Sets every caption in the language in force.
    void App_Foreign();

    // The two radio groups; a button's id is its index.
    QButtonGroup *Port_optTestGroup() const { return mPort_optTestGroup; }
    QButtonGroup *optLanguageGroup() const { return moptLanguageGroup; }

    // ---- Controls -------------------------------------------------------------------------
    QPushButton *All_btnFindCBL540() const { return mAll_btnFindCBL540; }
    QPushButton *All_btnFindOem() const { return mAll_btnFindOem; }
    QPushButton *All_btnFindProlific() const { return mAll_btnFindProlific; }
    QPushButton *All_btnOK() const { return mAll_btnOK; }
    OptionsTabPanel *All_tabPanel() const { return mAll_tabPanel; }
    platform::Timer *All_tmrTimeOut() const { return mAll_tmrTimeOut.get(); }
    QCheckBox *chkTestLanguage() const { return mchkTestLanguage; }
    QPushButton *Colors_btnSyntaxColors() const { return mColors_btnSyntaxColors; }
    QCheckBox *Colors_chkDisplayDirtyLines() const { return mColors_chkDisplayDirtyLines; }
    QGroupBox *Colors_grpColors() const { return mColors_grpColors; }
    QLabel *Colors_lblBackColor() const { return mColors_lblBackColor; }
    QLabel *Colors_lblBorderColor() const { return mColors_lblBorderColor; }
    QLabel *Colors_lblCaretColor() const { return mColors_lblCaretColor; }
    QLabel *Colors_lblDefaultTextColor() const { return mColors_lblDefaultTextColor; }
    QLabel *Colors_lblGutterBackColor() const { return mColors_lblGutterBackColor; }
    QLabel *Colors_lblGutterSeparationColor() const { return mColors_lblGutterSeparationColor; }
    QLabel *Colors_lblLineNumbersColor() const { return mColors_lblLineNumbersColor; }
    QLabel *Colors_lblSyntax() const { return mColors_lblSyntax; }
    QLabel *Colors_lblTextSelectionColor() const { return mColors_lblTextSelectionColor; }
    ColorPicker *Colors_pickerBackColor() const { return mColors_pickerBackColor; }
    ColorPicker *Colors_pickerBorderColor() const { return mColors_pickerBorderColor; }
    ColorPicker *Colors_pickerCaretColor() const { return mColors_pickerCaretColor; }
    ColorPicker *Colors_pickerDirtyLinesColor() const { return mColors_pickerDirtyLinesColor; }
    ColorPicker *Colors_pickerGutterBackColor() const { return mColors_pickerGutterBackColor; }
    ColorPicker *Colors_pickerGutterSeparationColor() const { return mColors_pickerGutterSeparationColor; }
    ColorPicker *Colors_pickerLineNumberColor() const { return mColors_pickerLineNumberColor; }
    ColorPicker *Colors_pickerTextColor() const { return mColors_pickerTextColor; }
    ColorPicker *Colors_pickerTextSelColor() const { return mColors_pickerTextSelColor; }
    PopupMenu *Colors_popSyntax() const { return mColors_popSyntax; }
    QCheckBox *Editor_chkAutoCloseBrackets() const { return mEditor_chkAutoCloseBrackets; }
    QCheckBox *Editor_chkDisplayLineNumbers() const { return mEditor_chkDisplayLineNumbers; }
    QCheckBox *Editor_chkDisplayRightMargin() const { return mEditor_chkDisplayRightMargin; }
    QCheckBox *Editor_chkEnableCollapsingBlocks() const { return mEditor_chkEnableCollapsingBlocks; }
    QCheckBox *Editor_chkGroupExplorerVariables() const { return mEditor_chkGroupExplorerVariables; }
    QCheckBox *Editor_chkHighlightMatchingBrackets() const { return mEditor_chkHighlightMatchingBrackets; }
    QCheckBox *Editor_chkShowBorder() const { return mEditor_chkShowBorder; }
    QCheckBox *Editor_chkThickInsertionPoint() const { return mEditor_chkThickInsertionPoint; }
    QGroupBox *Editor_grpEditorOptions() const { return mEditor_grpEditorOptions; }
    QLabel *Editor_lblCodeExplorerWidth() const { return mEditor_lblCodeExplorerWidth; }
    QLabel *Editor_lblLeftMargin() const { return mEditor_lblLeftMargin; }
    QLabel *Editor_lblPx() const { return mEditor_lblPx; }
    QSlider *Editor_sliderLeftMargin() const { return mEditor_sliderLeftMargin; }
    TextField *Editor_txtCodeExplorerWidth() const { return mEditor_txtCodeExplorerWidth; }
    TextField *Editor_txtRightMarginPixels() const { return mEditor_txtRightMarginPixels; }
    QGroupBox *Language_grpLanguage() const { return mLanguage_grpLanguage; }
    QPushButton *Mode_btnFirmware() const { return mMode_btnFirmware; }
    QGroupBox *Mode_grpKOVRIN() const { return mMode_grpKOVRIN; }
    QLabel *Mode_lblPicDescription() const { return mMode_lblPicDescription; }
    QLabel *Mode_lblPicLabel() const { return mMode_lblPicLabel; }
    PopupMenu *Mode_popKovrinType() const { return mMode_popKovrinType; }
    QRadioButton *optLanguage(int index) const { return moptLanguage.at(index); }
    QPushButton *Port_btnCBL540ModProbe() const { return mPort_btnCBL540ModProbe; }
    QPushButton *Port_btnListSerialPorts() const { return mPort_btnListSerialPorts; }
    QPushButton *Port_btnMacFindCbl540() const { return mPort_btnMacFindCbl540; }
    QPushButton *Port_btnUSBHelp() const { return mPort_btnUSBHelp; }
    QPushButton *Port_btnUSBSetup() const { return mPort_btnUSBSetup; }
    QGroupBox *Port_grpPortLin() const { return mPort_grpPortLin; }
    QGroupBox *Port_grpPortMac() const { return mPort_grpPortMac; }
    QGroupBox *Port_grpPortWin() const { return mPort_grpPortWin; }
    QGroupBox *Port_grpTest() const { return mPort_grpTest; }
    QLabel *Port_lblPortMac() const { return mPort_lblPortMac; }
    QRadioButton *Port_optTest(int index) const { return mPort_optTest.at(index); }
    PopupMenu *Port_popPortLin() const { return mPort_popPortLin; }
    PopupMenu *Port_popPortWin() const { return mPort_popPortWin; }
    TextField *Port_txtPortMac() const { return mPort_txtPortMac; }
    QCheckBox *Text_chkAutoComplete() const { return mText_chkAutoComplete; }
    QCheckBox *Text_chkAutoIndent() const { return mText_chkAutoIndent; }
    QCheckBox *Text_chkDisplayInvisibleChars() const { return mText_chkDisplayInvisibleChars; }
    QCheckBox *Text_chkSaveAsUnix() const { return mText_chkSaveAsUnix; }
    QGroupBox *Text_grpFont() const { return mText_grpFont; }
    QLabel *Text_lblFont() const { return mText_lblFont; }
    QLabel *Text_lblSize() const { return mText_lblSize; }
    QLabel *Text_lblTabWidth() const { return mText_lblTabWidth; }
    PopupMenu *Text_popFontName() const { return mText_popFontName; }
    PopupMenu *Text_popFontSize() const { return mText_popFontSize; }
    TextField *Text_txtTabWidth() const { return mText_txtTabWidth; }

protected:
    // Makes the window current, runs the controls' Open events and Event_Open.
    static KOVRINOptions *install(KOVRINOptions *fresh);

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();

    // The controls' Open events, raised once after every control exists, in creation order.
    // Their work belongs to the pages' handlers.
    virtual void Editor_sliderLeftMargin_Open();
    virtual void Editor_chkDisplayRightMargin_Open();
    virtual void Mode_popKovrinType_Open();
    virtual void Port_grpPortWin_Open();
    virtual void Port_popPortLin_Open();

    void All_btnOK_Action();
    void All_tabPanel_Change();
    // The Colors page's syntax definition: the pop-up's choice and the Colors button.
    void Colors_popSyntax_Change(int index);
    void Colors_btnSyntaxColors_Action();
    void All_tmrTimeOut_Action();

    virtual void Event_Open();
    // Returns true to keep the window open; it never does.
    virtual bool Event_CancelClose(bool appQuitting);
    virtual void Event_Close();

    // Steps of Event_Open, in its order.
    virtual void ArrangePortsForPlatform();
    virtual void LoadOptions();
    virtual void SaveOptions();
    virtual void RemoveOptions(const QString &list);

    bool OpenSerialPort(int baud, const QString &title);
    void CloseSerialPort();

    // Live changes to the calling editor (KOVRINOptionsLive.cpp).
    void BindLiveEvents();
    void Editor_sliderLeftMargin_ValueChanged();
    bool Editor_txtRightMarginPixels_KeyDown(const QString &key);
    bool Editor_txtCodeExplorerWidth_KeyDown(const QString &key);
    void Colors_pickerTextSelColor_ColorChanged();
    void Text_popFontSize_Change();
    void Text_popFontName_Change();
    bool Text_txtTabWidth_KeyDown(const QString &key);
    void RefreshFont(const QString &fontName, const QString &fontSize);
    // Gives the calling editor's edit control a change; nothing without a caller.
    void toCallingEditor(const std::function<void(LiveEditControl &)> &change);

    // Language page (KOVRINOptionsLanguage.cpp).
    void BindLanguageEvents();
    void optLanguage_Action(int index);
    void chkTestLanguage_Action();
    void EnableLanguages(const QString &list);
    // ---- Mode page (KOVRINOptionsMode.cpp) -------------------------------------------------
    void BindModeEvents();
    void AddKovrin(const QString &chipType);
    void Mode_popKovrinType_Change();
    void Mode_btnFirmware_Action();
    // Loading: selects the row of the working chip type (the first row when none matches).
    void LoadKovrinType();

    // ---- Port page (KOVRINOptionsPort.cpp) -------------------------------------------------
    void BindPortEvents();
    void Port_popPortWin_Change();
    void Port_popPortLin_Change();
    void Port_txtPortMac_TextChange();
    bool Port_txtPortMac_KeyDown(const QString &key);
    void Port_optTest_Action(int index);
    void RefreshMacPorts(const QString &portName);
    void RefreshLinPorts(const QString &portName);
    void RefreshWinPorts(const QString &portName);
    void Port_btnMacFindCbl540_Action();
    void Port_btnUSBSetup_Action();
    void Port_btnUSBHelp_Action();
    void Port_btnCBL540ModProbe_Action();
    void Port_btnListSerialPorts_Action();
    void All_btnFindCBL540_Action();
    void All_btnFindProlific_Action();
    void All_btnFindOem_Action();
    // Loading: the prefix in the Mac label, the working port name in the Mac field.
    void LoadPortName();

    // The working chip type and port name, and the line test's port (null while closed).
    const QString &workingKovrinType() const { return useKovrinType; }
    const QString &workingPortName() const { return usePortName; }
    const CrossPlatform::SerialPortPtr &testPort() const { return sp; }

    void closeEvent(QCloseEvent *event) override;

private:
    template <class T> T *create(const OptionsControlRow &row);
    OptionsTabPanel *createTabPanel(const OptionsControlRow &row);
    void createTimer();
    QWidget *parentOf(const OptionsControlRow &row) const;
    void PlaceControls();
    void SetTabOrders();
    void BindEvents();
    void BindSyntaxEvents();
    void runClosePath(bool appQuitting);
    void UpdateLeftMarginLabel();
    // Steps of LoadOptions (KOVRINOptionsTransfer.cpp).
    void LoadSyntaxDefinitions();
    void LoadTestLanguage();
    void LoadOemLanguages();
    // Step 1 of every port control's change: control's own enabled flag, then its text.
    void PortControlChanged(const QWidget *control, const QString &text);

    OptionsCaller *mCalledByForm = nullptr;
    QPointer<QObject> mCalledByFormObject;
    bool mClosed = false;

    // Working copies.
    QString useFontName;
    QString useFontSize;
    QString useLanguage;
    QString useKovrinType;
    QString usePortName;
    QString useSyntaxFilename;
    QString useSyntaxName;
    std::shared_ptr<HighlightDefinition> useSyntaxDefinition;

    // The line test's port; null while none is open.
    CrossPlatform::SerialPortPtr sp;

    QButtonGroup *mPort_optTestGroup = nullptr;
    QButtonGroup *moptLanguageGroup = nullptr;
    QList<QWidget *> mCreated;

    QPushButton *mAll_btnFindCBL540 = nullptr;
    QPushButton *mAll_btnFindOem = nullptr;
    QPushButton *mAll_btnFindProlific = nullptr;
    QPushButton *mAll_btnOK = nullptr;
    OptionsTabPanel *mAll_tabPanel = nullptr;
    std::unique_ptr<platform::Timer> mAll_tmrTimeOut;
    QCheckBox *mchkTestLanguage = nullptr;
    QPushButton *mColors_btnSyntaxColors = nullptr;
    QCheckBox *mColors_chkDisplayDirtyLines = nullptr;
    QGroupBox *mColors_grpColors = nullptr;
    QLabel *mColors_lblBackColor = nullptr;
    QLabel *mColors_lblBorderColor = nullptr;
    QLabel *mColors_lblCaretColor = nullptr;
    QLabel *mColors_lblDefaultTextColor = nullptr;
    QLabel *mColors_lblGutterBackColor = nullptr;
    QLabel *mColors_lblGutterSeparationColor = nullptr;
    QLabel *mColors_lblLineNumbersColor = nullptr;
    QLabel *mColors_lblSyntax = nullptr;
    QLabel *mColors_lblTextSelectionColor = nullptr;
    ColorPicker *mColors_pickerBackColor = nullptr;
    ColorPicker *mColors_pickerBorderColor = nullptr;
    ColorPicker *mColors_pickerCaretColor = nullptr;
    ColorPicker *mColors_pickerDirtyLinesColor = nullptr;
    ColorPicker *mColors_pickerGutterBackColor = nullptr;
    ColorPicker *mColors_pickerGutterSeparationColor = nullptr;
    ColorPicker *mColors_pickerLineNumberColor = nullptr;
    ColorPicker *mColors_pickerTextColor = nullptr;
    ColorPicker *mColors_pickerTextSelColor = nullptr;
    PopupMenu *mColors_popSyntax = nullptr;
    QCheckBox *mEditor_chkAutoCloseBrackets = nullptr;
    QCheckBox *mEditor_chkDisplayLineNumbers = nullptr;
    QCheckBox *mEditor_chkDisplayRightMargin = nullptr;
    QCheckBox *mEditor_chkEnableCollapsingBlocks = nullptr;
    QCheckBox *mEditor_chkGroupExplorerVariables = nullptr;
    QCheckBox *mEditor_chkHighlightMatchingBrackets = nullptr;
    QCheckBox *mEditor_chkShowBorder = nullptr;
    QCheckBox *mEditor_chkThickInsertionPoint = nullptr;
    QGroupBox *mEditor_grpEditorOptions = nullptr;
    QLabel *mEditor_lblCodeExplorerWidth = nullptr;
    QLabel *mEditor_lblLeftMargin = nullptr;
    QLabel *mEditor_lblPx = nullptr;
    QSlider *mEditor_sliderLeftMargin = nullptr;
    TextField *mEditor_txtCodeExplorerWidth = nullptr;
    TextField *mEditor_txtRightMarginPixels = nullptr;
    QGroupBox *mLanguage_grpLanguage = nullptr;
    QPushButton *mMode_btnFirmware = nullptr;
    QGroupBox *mMode_grpKOVRIN = nullptr;
    QLabel *mMode_lblPicDescription = nullptr;
    QLabel *mMode_lblPicLabel = nullptr;
    PopupMenu *mMode_popKovrinType = nullptr;
    std::array<QRadioButton *, 12> moptLanguage{};
    QPushButton *mPort_btnCBL540ModProbe = nullptr;
    QPushButton *mPort_btnListSerialPorts = nullptr;
    QPushButton *mPort_btnMacFindCbl540 = nullptr;
    QPushButton *mPort_btnUSBHelp = nullptr;
    QPushButton *mPort_btnUSBSetup = nullptr;
    QGroupBox *mPort_grpPortLin = nullptr;
    QGroupBox *mPort_grpPortMac = nullptr;
    QGroupBox *mPort_grpPortWin = nullptr;
    QGroupBox *mPort_grpTest = nullptr;
    QLabel *mPort_lblPortMac = nullptr;
    std::array<QRadioButton *, 3> mPort_optTest{};
    PopupMenu *mPort_popPortLin = nullptr;
    PopupMenu *mPort_popPortWin = nullptr;
    TextField *mPort_txtPortMac = nullptr;
    QCheckBox *mText_chkAutoComplete = nullptr;
    QCheckBox *mText_chkAutoIndent = nullptr;
    QCheckBox *mText_chkDisplayInvisibleChars = nullptr;
    QCheckBox *mText_chkSaveAsUnix = nullptr;
    QGroupBox *mText_grpFont = nullptr;
    QLabel *mText_lblFont = nullptr;
    QLabel *mText_lblSize = nullptr;
    QLabel *mText_lblTabWidth = nullptr;
    PopupMenu *mText_popFontName = nullptr;
    PopupMenu *mText_popFontSize = nullptr;
    TextField *mText_txtTabWidth = nullptr;
};
