// The settings between App and the window: LoadOptions fills the controls and working copies
// when the window opens, SaveOptions stores them back when it closes and has the editor
// windows take them up. Setting a control from code raises its change handler, which the
// loading relies on (the chip pop-up, the port field, the syntax pop-up); with no caller yet,
// those handlers reach no editor.

#include "options/KOVRINOptions.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "syntax/HighlightDefinition.h"
#include "syntax/SyntaxValues.h"

#include <QButtonGroup>
#include <QDir>
#include <QSignalBlocker>

namespace
{

// A check box and the flag it shows, in load order.
struct FlagRow {
    QCheckBox *(KOVRINOptions::*control)() const;
    bool App::*flag;
};

const FlagRow kFlagRows[] = {
    {&KOVRINOptions::Colors_chkDisplayDirtyLines, &App::flgShowDirtyLines},
    {&KOVRINOptions::Editor_chkEnableCollapsingBlocks, &App::flgEnableCollapsingBlocks},
    {&KOVRINOptions::Editor_chkDisplayLineNumbers, &App::flgDisplayLineNumbers},
    {&KOVRINOptions::Text_chkDisplayInvisibleChars, &App::flgDisplayInvisibleChars},
    {&KOVRINOptions::Text_chkAutoIndent, &App::flgAutoIndent},
    {&KOVRINOptions::Editor_chkShowBorder, &App::flgShowBorder},
    {&KOVRINOptions::Editor_chkThickInsertionPoint, &App::flgThickInsertionPoint},
    {&KOVRINOptions::Editor_chkAutoCloseBrackets, &App::flgAutoCloseBrackets},
    {&KOVRINOptions::Editor_chkHighlightMatchingBrackets, &App::flgHighlightMatchingBrackets},
    {&KOVRINOptions::Text_chkAutoComplete, &App::flgAutoComplete},
    {&KOVRINOptions::Editor_chkDisplayRightMargin, &App::flgShowRightMargin},
    {&KOVRINOptions::Text_chkSaveAsUnix, &App::flgSaveAsUnix},
    {&KOVRINOptions::Editor_chkGroupExplorerVariables, &App::flgGroupExplorerVariables},
};

void storeFlag(App &app, const KOVRINOptions &window, const FlagRow &row)
{
    app.*row.flag = (window.*row.control)()->isChecked();
}

// A swatch and the colour it shows, in load order.
struct ColorRow {
    ColorPicker *(KOVRINOptions::*control)() const;
    QColor App::*color;
};

const ColorRow kColorRows[] = {
    {&KOVRINOptions::Colors_pickerBorderColor, &App::colorBorderColor},
    {&KOVRINOptions::Colors_pickerBackColor, &App::colorBackColor},
    {&KOVRINOptions::Colors_pickerCaretColor, &App::colorCaretColor},
    {&KOVRINOptions::Colors_pickerDirtyLinesColor, &App::colorDirtyLinesColor},
    {&KOVRINOptions::Colors_pickerTextColor, &App::colorTextColor},
    {&KOVRINOptions::Colors_pickerLineNumberColor, &App::colorLineNumberColor},
    {&KOVRINOptions::Colors_pickerGutterBackColor, &App::colorGutterColor},
    {&KOVRINOptions::Colors_pickerGutterSeparationColor, &App::colorGutterDividerColor},
    {&KOVRINOptions::Colors_pickerTextSelColor, &App::colorTextSelectedColor},
};

// The order in which the store writes the colours: border, background, changed lines, caret,
// text, line numbers, gutter, gutter divider, selection.
constexpr int kColorStoreOrder[] = {0, 1, 3, 2, 4, 5, 6, 7, 8};

// The store writes the right-margin flag last.
constexpr int kRightMarginFlagRow = 10;

std::function<void(const KOVRINOptions::EditorWindowVisitor &)> &editorWindows()
{
    static std::function<void(const KOVRINOptions::EditorWindowVisitor &)> walk;
    return walk;
}

// The narrowest code explorer the store keeps.
constexpr int kMinimumCodeExplorerWidth = 130;

} // namespace

void KOVRINOptions::setEditorWindowsHook(std::function<void(const EditorWindowVisitor &)> walk)
{
    editorWindows() = std::move(walk);
}

void KOVRINOptions::LoadOptions()
{
    const App &app = theApp();
    usePortName = app.usePortName;
    useKovrinType = app.useKovrinType;
    useLanguage = app.useLanguage;
    useFontName = app.useFontName;
    useFontSize = app.useFontSize;

    for (const FlagRow &row : kFlagRows)
        (this->*row.control)()->setChecked(app.*row.flag);

    LoadKovrinType();
    moptLanguage.at(GetOptLanguageIndex(useLanguage))->setChecked(true);

    mText_txtTabWidth->setText(app.useTabWidth);
    mEditor_txtCodeExplorerWidth->setText(app.useCodeExplorerWidth);
    // The slider keeps 0 to 100; a stored value outside shows (and is stored back) clamped.
    mEditor_sliderLeftMargin->setValue(app.numLeftMargin);
    mEditor_txtRightMarginPixels->setText(app.useRightMargin);

    for (const ColorRow &row : kColorRows)
        (this->*row.control)()->setSelectedColor(app.*row.color);

    LoadSyntaxDefinitions();
    LoadTestLanguage();
    LoadOemLanguages();

    LoadPortName();
    RefreshFont(useFontName, useFontSize);
}

// Lists "None" and every definition of the syntax folder by the name inside its file, and
// selects the row of the working name. "None" goes in unselected: selecting it raises the
// pop-up's Change, which would switch highlighting off although a later row may match.
void KOVRINOptions::LoadSyntaxDefinitions()
{
    App &app = theApp();
    useSyntaxName = app.useSyntaxName;
    useSyntaxFilename = app.useSyntaxFilename;
    useSyntaxDefinition = app.useSyntaxDefinition;
    mColors_btnSyntaxColors->setEnabled(useSyntaxDefinition != nullptr);

    {
        const QSignalBlocker quiet(mColors_popSyntax);
        mColors_popSyntax->clear();
        mColors_popSyntax->AddRow(QStringLiteral("None"));
    }

    const QFileInfo folder = CrossPlatform::Path(QStringLiteral("syntax"));
    if (!folder.filePath().isEmpty() && folder.isDir()) {
        const QFileInfoList items =
            QDir(folder.absoluteFilePath())
                .entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &item : items) {
            if (item.isHidden() ||
                item.fileName().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
                continue;
            const std::shared_ptr<HighlightDefinition> definition =
                app.LoadSyntaxDefinitionFromFolderItem(item);
            if (!definition)
                continue;
            mColors_popSyntax->AddRow(definition->Name());
            const int row = mColors_popSyntax->count() - 1;
            mColors_popSyntax->setItemData(row, item.absoluteFilePath());
            if (definition->Name().compare(useSyntaxName, Qt::CaseInsensitive) == 0) {
                mColors_popSyntax->setCurrentIndex(row);
                useSyntaxFilename = item.absoluteFilePath();
                // The syntax-colours window needs a definition to work on.
                mColors_btnSyntaxColors->setEnabled(useSyntaxDefinition != nullptr);
            }
        }
    }

    if (mColors_popSyntax->currentIndex() < 0) {
        mColors_popSyntax->setCurrentIndex(0);
        mColors_btnSyntaxColors->setEnabled(false);
    }
}

// The test-language box shows only in test mode; checking it from here raises its Action,
// which re-captions this window (registered as the open one by now).
void KOVRINOptions::LoadTestLanguage()
{
    const int mode = theApp().numTestLanguage;
    if (mode == 0) {
        mchkTestLanguage->hide();
        return;
    }
    mchkTestLanguage->show();
    mchkTestLanguage->setChecked(mode > 0);
}

// An OEM edition allows only its own languages. The selected radio stays selected, also when
// it ends up disabled.
void KOVRINOptions::LoadOemLanguages()
{
    const App &app = theApp();
    if (!app.flgOemVersion)
        return;
    for (QRadioButton *radio : moptLanguage)
        radio->setEnabled(false);
    EnableLanguages(app.oemLanguages);
}

void KOVRINOptions::SaveOptions()
{
    App &app = theApp();
    app.usePortName = usePortName;
    app.useKovrinType = useKovrinType;
    app.useLanguage = useLanguage;

    const FlagRow &rightMargin = kFlagRows[kRightMarginFlagRow];
    for (const FlagRow &row : kFlagRows) {
        if (&row != &rightMargin)
            storeFlag(app, *this, row);
    }
    storeFlag(app, *this, rightMargin);

    app.useFontName = mText_popFontName->currentText();
    app.useFontSize = mText_popFontSize->currentText();
    app.useTabWidth = mText_txtTabWidth->text();

    if (SyntaxValues::leadingNumber(mEditor_txtCodeExplorerWidth->text()) <
        kMinimumCodeExplorerWidth)
        mEditor_txtCodeExplorerWidth->setText(QString::number(kMinimumCodeExplorerWidth));
    app.useCodeExplorerWidth = mEditor_txtCodeExplorerWidth->text();

    app.numLeftMargin = mEditor_sliderLeftMargin->value();
    app.useRightMargin = mEditor_txtRightMarginPixels->text();

    for (const int i : kColorStoreOrder) {
        const ColorRow &row = kColorRows[i];
        app.*row.color = (this->*row.control)()->SelectedColor();
    }

    app.useSyntaxName = useSyntaxName;
    app.useSyntaxFilename = useSyntaxFilename;
    app.useSyntaxDefinition = useSyntaxDefinition;

    if (const auto &walk = editorWindows()) {
        walk([](OptionsCaller &window) {
            window.LoadOptionsSerialPort();
            window.SetSize();
        });
    }
    // Without a calling editor (a window closed before any opener set one) the settings are
    // stored all the same; only the reload has nobody to go to.
    if (OptionsCaller *caller = calledByForm())
        caller->LoadOptionsDocumentSettings();
}
