/*
 * Makes the main toolbar's buttons from a table and, for the editor window, acts on a pressed
 * button. After construction a button is recognised by its object name, which also gives the name
 * of a replacement picture. HandleToolbar() compares that name with the known ones and either
 * works on the window and its edit control directly or runs the matching menu item.
 */
#include "editor/KOVRINEditor_ToolBar.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "editfield/CodeEditField.h"
#include "editor/EmbeddedPictures.h"
#include "editor/File.h"
#include "editor/KOVRINEditor.h"

#include <QAction>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

// The constructor refers to these rows by position, 0 to 12, so inserting or moving a row means
// renumbering the button() calls there.
const QList<KOVRINEditor_ToolBar::ButtonRow> &KOVRINEditor_ToolBar::table()
{
    static const QList<ButtonRow> rows = {
        {"ToolItemNew", "New", "New1"},         {"ToolItemOpen", "Open", "Open"},
        {"ToolItemSave", "Save", "Save"},       {"ToolItemUndo", "Undo", "Undo"},
        {"ToolItemRedo", "Redo", "Redo"},       {"ToolItemCut", "Cut", "Cut"},
        {"ToolItemCopy", "Copy", "Copy"},       {"ToolItemPaste", "Paste", "Paste"},
        {"ToolItemPrint", "Print", "Print1"},   {"ToolItemCircuit", "Circuit", "Circuit"},
        {"ToolItemOptions", "Options", "Options"}, {"ToolItemSyntax", "Syntax", "Syntax"},
        {"ToolItemProgram", "Program", "Run"},
    };
    return rows;
}

// C++ initialises members in the order the class declares them, not the order written here, so the
// declarations decide the order of the buttons. The list that button() appends to must be declared
// ahead of them.
KOVRINEditor_ToolBar::KOVRINEditor_ToolBar(QWidget *parent)
    : QToolBar(parent), ToolItemNew(button(0)), ToolItemOpen(button(1)), ToolItemSave(button(2)),
      ToolItemUndo(button(3)), ToolItemRedo(button(4)), ToolItemCut(button(5)),
      ToolItemCopy(button(6)), ToolItemPaste(button(7)), ToolItemPrint(button(8)),
      ToolItemCircuit(button(9)), ToolItemOptions(button(10)), ToolItemSyntax(button(11)),
      ToolItemProgram(button(12))
{
    setObjectName(QStringLiteral("MainToolBar"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

QAction *KOVRINEditor_ToolBar::button(int row)
{
    const ButtonRow &b = table().at(row);
    auto *action = new QAction(QString::fromLatin1(b.caption), this);
    action->setObjectName(QString::fromLatin1(b.name));
    action->setEnabled(true);
    // With an empty tool tip, Qt falls back on the action's text.
    action->setToolTip(QString());
    // If there is no picture of that name, the button has its caption alone.
    if (const EmbeddedPictures::Picture picture =
            EmbeddedPictures::byName(QString::fromLatin1(b.picture)))
        action->setIcon(QIcon(QPixmap::fromImage(*picture)));
    addAction(action);
    mItems.append(action);
    return action;
}

void KOVRINEditor_ToolBar::Remove(int i)
{
    if (i < 0 || i >= mItems.size())
        return;
    // The action leaves the toolbar and the list but is not deleted, so its ToolItem pointer
    // remains valid while the toolbar lives. Later positions move down: after Remove(3), what was
    // at 4 is at 3.
    removeAction(mItems.takeAt(i));
}

// ---- The window's side ---------------------------------------------------------------------

void KOVRINEditor::HandleToolbar(QAction *item)
{
    // A null item gives an empty name, which matches no button and ends in the message below.
    const QString name = item ? item->objectName() : QString();
    const auto is = [&name](const char *button) {
        return name.compare(QLatin1String(button), Qt::CaseInsensitive) == 0;
    };
    CodeEditField &field = *mTestField;
    if (is("ToolItemNew"))
        NewThis();
    else if (is("ToolItemOpen"))
        OpenThis(std::nullopt);
    else if (is("ToolItemSave"))
        File::Save(this);
    else if (is("ToolItemUndo"))
        field.Undo();
    else if (is("ToolItemRedo"))
        field.Redo();
    else if (is("ToolItemCut")) {
        // The copy must come first, because the next line replaces the selection with nothing.
        field.Copy();
        field.setSelText(QString());
    } else if (is("ToolItemCopy"))
        field.Copy();
    else if (is("ToolItemPaste"))
        field.Paste();
    else if (is("ToolItemPrint"))
        print();
    // The same commands as the menu items of the same meaning.
    else if (is("ToolItemOptions"))
        runMenuAction(QStringLiteral("mnuFile_Options"));
    else if (is("ToolItemSyntax"))
        runMenuAction(QStringLiteral("mnuKOVRIN_CheckSyntax"));
    else if (is("ToolItemProgram"))
        runMenuAction(QStringLiteral("mnuKOVRIN_Program"));
    else
        CrossPlatform::Say(QStringLiteral("Not Handled HandleToolbarItemName(\"") + name +
                               QStringLiteral("\")"),
                           48, Foreign::Foreign(11623, QStringLiteral("Internal Error")));
}

void KOVRINEditor::LoadToolbarIcons()
{
    for (int i = 0; i < mMainToolBar->Count(); ++i) {
        QAction *item = mMainToolBar->Item(i);
        // Dropping the 8 letters of "ToolItem" and lowering the rest turns "ToolItemSave" into
        // "oem-save".
        const QString base = QStringLiteral("oem-") + item->objectName().mid(8).toLower();
        // An empty path means no such file was found, and the button keeps the icon it has.
        const QFileInfo file = CrossPlatform::FindOemImageFile(base, QString(), QString());
        if (file.filePath().isEmpty())
            continue;
        // The reader refuses a picture too large to allocate; a file that does not read as a
        // picture leaves the button without one.
        QImageReader reader(file.absoluteFilePath());
        const QImage picture = reader.read();
        item->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    }
}
