// The Colors page's choice of the syntax definition and its Colors button, which opens the
// syntax-colours window on the working definition.
//
// Rows of Colors_popSyntax: "None" without a tag, then one row per definition whose tag
// (item data) is the absolute path of its file.

#include "options/KOVRINOptions.h"

#include "app/App.h"
#include "editfield/CodeEditField.h"
#include "options/SyntaxColors.h"
#include "syntax/HighlightDefinition.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>

namespace
{

QString tagOf(const PopupMenu &menu, int row)
{
    return menu.itemData(row).toString();
}

// Every edit control that shows this definition object takes up its new styles.
void restyleEditControls(const std::shared_ptr<HighlightDefinition> &definition)
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        auto *field = qobject_cast<CodeEditField *>(widget);
        if (field && field->SyntaxDefinition() == definition)
            field->DefinitionChanged();
    }
}

} // namespace

void KOVRINOptions::BindSyntaxEvents()
{
    connect(mColors_popSyntax, &QComboBox::currentIndexChanged, this,
            &KOVRINOptions::Colors_popSyntax_Change);
    connect(mColors_btnSyntaxColors, &QPushButton::clicked, this,
            &KOVRINOptions::Colors_btnSyntaxColors_Action);
}

void KOVRINOptions::Colors_popSyntax_Change(int index)
{
    if (index < 0)
        return;
    const QString text = mColors_popSyntax->itemText(index);
    if (text.compare(useSyntaxName, Qt::CaseInsensitive) == 0)
        return;
    useSyntaxName = text;
    const QString tag = tagOf(*mColors_popSyntax, index);
    if (!tag.isEmpty()) {
        // Read afresh: edits of an earlier object of this file that were not saved are gone.
        const QFileInfo file(tag);
        useSyntaxFilename = file.absoluteFilePath();
        useSyntaxDefinition = theApp().LoadSyntaxDefinitionFromFolderItem(file);
    } else {
        useSyntaxFilename.clear();
        useSyntaxDefinition = nullptr;
    }
    mColors_btnSyntaxColors->setEnabled(useSyntaxDefinition != nullptr);
    const bool folding = useSyntaxDefinition && useSyntaxDefinition->SupportsCodeBlocks();
    mEditor_chkEnableCollapsingBlocks->setChecked(folding);
    OptionsCaller *caller = calledByForm();
    CodeEditField *field = caller ? caller->TestField() : nullptr;
    if (!field)
        return;
    field->setSyntaxDefinition(useSyntaxDefinition);
    field->setEnableLineFoldings(folding);
    // Takes effect when the editor window is active again.
    field->setFocus();
}

void KOVRINOptions::Colors_btnSyntaxColors_Action()
{
    // The syntax-colours window edits a definition; without one the press does nothing.
    if (!useSyntaxDefinition)
        return;
    const std::shared_ptr<HighlightDefinition> edited = useSyntaxDefinition;
    bool changed = false;
    bool saved = false;
    QString savedName;
    QString savedFile;
    {
        SyntaxColors window(this);
        changed = window.show(edited);
        saved = window.didSaveXmlFile;
        savedName = window.lastSaveXmlName;
        savedFile = window.lastSaveXmlFileName;
    }
    if (!changed)
        return;
    // The edit controls showing the edited object restyle their lines; every other setting
    // of the calling editor stays as this window has made it.
    restyleEditControls(edited);
    if (!saved)
        return;
    const int selected = mColors_popSyntax->currentIndex();
    const QString selectedText = selected >= 0 ? mColors_popSyntax->itemText(selected) : QString();
    if (selectedText.compare(edited->Name(), Qt::CaseInsensitive) == 0)
        return;
    useSyntaxName = savedName;
    useSyntaxFilename = savedFile;
    mColors_popSyntax->setCurrentIndex(-1);
    // Every row of the saved name refers to the saved file; the last one is selected.
    for (int row = 0; row < mColors_popSyntax->count(); ++row) {
        if (mColors_popSyntax->itemText(row).compare(useSyntaxName, Qt::CaseInsensitive) != 0)
            continue;
        mColors_popSyntax->setItemData(row, savedFile);
        mColors_popSyntax->setCurrentIndex(row);
    }
    if (mColors_popSyntax->currentIndex() < 0) {
        mColors_popSyntax->AddRow(useSyntaxName);
        const int added = mColors_popSyntax->count() - 1;
        mColors_popSyntax->setItemData(added, savedFile);
        mColors_popSyntax->setCurrentIndex(added);
    }
}
