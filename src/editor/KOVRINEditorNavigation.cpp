// The editor window's navigation: the label strip above the text, the Find submenu that drives
// the find and replace window, and the code explorer's jumps into the text.

#include "editfield/CodeEditField.h"
#include "editor/KOVRINEditor.h"
#include "navigation/CodeEditFieldSearch.h"
#include "navigation/EditFieldControls.h"
#include "navigation/FindWindow.h"
#include "navigation/Search.h"
#include "navigation/TreeNode.h"
#include "navigation/TreeView.h"

void KOVRINEditor::BindNavigation()
{
    mFieldInfo->setCalledByForm(this);
    mFieldInfo->GetSymbols = [this] { return mLabelDict; };

    connect(mTestField->events(), &CodeEditFieldEvents::SelChanged, this,
            &KOVRINEditor::TestField_SelChanged);
    connect(mTestField->events(), &CodeEditFieldEvents::HighlightingComplete, this,
            &KOVRINEditor::TestField_HighlightingComplete);
    connect(mCodeExplorer, &TreeView::LeafDoubleClicked, this,
            &KOVRINEditor::CodeExplorer_LeafDoubleClicked);

    bind(QStringLiteral("mnuFind_Find"), &KOVRINEditor::_mnuFind_Find_Action);
    bind(QStringLiteral("mnuFind_FindNext"), &KOVRINEditor::_mnuFind_FindNext_Action);
    bind(QStringLiteral("mnuFind_Replace"), &KOVRINEditor::_mnuFind_Replace_Action);
    bind(QStringLiteral("mnuFind_ReplaceFindNext"),
         &KOVRINEditor::_mnuFind_ReplaceFindNext_Action);
}

void KOVRINEditor::setLabelDict(LabelDict dict)
{
    mLabelDict = std::move(dict);
    hasLabelDict = mLabelDict != nullptr;
}

// ---- Label strip ---------------------------------------------------------------------------

void KOVRINEditor::TestField_SelChanged(int line, int column, int length)
{
    mFieldInfo->setTextSelectionInfo(EditFieldControls::caretText(line, column, length));
    // The symbol is looked up only on a change of line, and only while the text has symbols.
    if (line != lastLine && mTestField->SymbolCount() > 0)
        mFieldInfo->setcurrentSymbol(mTestField->CaretSymbol());
    lastLine = line;
}

// A text left without symbols leaves the strip none; otherwise it keeps its symbol until the
// caret changes line.
void KOVRINEditor::TestField_HighlightingComplete()
{
    if (mTestField->SymbolCount() == 0)
        mFieldInfo->setcurrentSymbol(std::nullopt);
}

// ---- Code explorer -------------------------------------------------------------------------

void KOVRINEditor::CodeExplorer_LeafDoubleClicked(TreeNode *node)
{
    if (!node)
        return;
    const int line = node->getTag().toInt();
    // CodeExplorer/Labels/main, CodeExplorer/Constants/LED = 5, CodeExplorer/Variables/w0/b1.
    QStringList parts = node->fullPath(QStringLiteral("/")).split(QLatin1Char('/'));
    // A top-level row, or a node cut off from the tree by a refill, has no kind and no name
    // below its folder: there is nothing to search for.
    if (parts.size() < 3)
        return;
    parts[2] = parts.last();
    if (const qsizetype blank = parts[2].indexOf(QLatin1Char(' ')); blank >= 0)
        parts[2] = parts[2].left(blank);
    parts[0] = parts[1].left(parts[1].size() - 1);
    if (parts[0].compare(QLatin1String("label"), Qt::CaseInsensitive) == 0) {
        parts[1] = parts[2];
        parts[2] = QStringLiteral(":");
    } else {
        parts[1] = QStringLiteral("symbol");
    }
    CodeEditFieldSearch field(*mTestField);
    Search::FindAnyFromCodeExplorer(field, node, line, parts[0], parts[1], parts[2]);
}

// ---- Find submenu --------------------------------------------------------------------------

bool KOVRINEditor::_mnuFind_Find_Action()
{
    FindWindow::showFind();
    return true;
}

bool KOVRINEditor::_mnuFind_FindNext_Action()
{
    FindWindow::shared()->findNext();
    return true;
}

bool KOVRINEditor::_mnuFind_Replace_Action()
{
    FindWindow::shared()->replace();
    return true;
}

bool KOVRINEditor::_mnuFind_ReplaceFindNext_Action()
{
    FindWindow::shared()->replaceAndFind();
    return true;
}
