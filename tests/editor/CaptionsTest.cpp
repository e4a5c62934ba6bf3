// The window's captions: every item, button, the label and the heading against a golden table
// of ids and English texts, the title's forms, the OEM texts, and a language change that
// captions one window of two.

#include "EditorFixture.h"

#include "FileContents.h"
#include "app/Foreign.h"
#include "editor/KOVRINEditor_ToolBar.h"
#include "navigation/TreeView.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QWindow>

namespace
{

// One nonblank line of captions.txt, cut at each "|". The kind decides where caption() looks the
// text up; the id matters only in test-language mode, where it stands in front of the English
// text.
struct GoldenCaption {
    QString kind, name;
    int id;
    QString english;
};

QList<GoldenCaption> golden()
{
    QList<GoldenCaption> rows;
    const QString text = QString::fromUtf8(
        ostrel::test::readFile(QStringLiteral(OSTREL_FIXTURES "/editor/captions.txt")));
    // A line must have at least four fields, since f[0] to f[3] are read without a look at the
    // length. A caption cannot contain "|" itself, because the split would cut it there.
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('|'));
        rows.append({f[0], f[1], f[2].toInt(), f[3]});
    }
    return rows;
}

class CaptionsTest : public EditorFixture
{
protected:
    // The caption of a golden row in window w.
    static QString caption(KOVRINEditor *w, const GoldenCaption &row)
    {
        // Menu items are static and shared by the windows, so w plays no part in this branch.
        if (row.kind == QLatin1String("menu"))
            return KOVRINEditor::menuItem(row.name)->text();
        if (row.kind == QLatin1String("button"))
            return w->MainToolBar()->findChild<QAction *>(row.name)->text();
        // A row that is neither a menu item nor a button is the line label or, under whatever
        // other name, the explorer's heading.
        return row.name == QLatin1String("lblGotoLineNumber") ? w->lblGotoLineNumber()->text()
                                                               : w->CodeExplorer()->Heading();
    }
};

TEST_F(CaptionsTest, EveryCaptionHasItsIdAndEnglishText)
{
    const QList<GoldenCaption> rows = golden();
    // An empty or shortened table would let the loops below pass without checking much, so the
    // count is fixed here and has to change together with the fixture.
    ASSERT_EQ(rows.size(), 65);
    // A button a removal list took off is captioned all the same.
    app->useRemoveToolBarItems = QStringLiteral("Save");
    KOVRINEditor *window = newWindow();
    for (const GoldenCaption &row : rows)
        EXPECT_EQ(caption(window, row), row.english) << row.name.toStdString();
    EXPECT_EQ(KOVRINEditor::menuItem(QStringLiteral("mnuFile_Quit"))->text(),
              QStringLiteral("E&xit"));
    EXPECT_EQ(window->MainToolBar()->ToolItemCircuit->text(), QStringLiteral("Circuit"));

    // In test-language mode each text carries its id.
    app->numTestLanguage = 1;
    // The window already has its plain captions, so it is captioned again for the mode to show.
    // The Save button, whose id is 1004, then reads "<1004>Save".
    window->App_Foreign();
    for (const GoldenCaption &row : rows)
        EXPECT_EQ(caption(window, row),
                  QLatin1Char('<') + QString::number(row.id) + QLatin1Char('>') + row.english)
            << row.name.toStdString();
    EXPECT_EQ(window->MainToolBar()->ToolItemCircuit->text(), QStringLiteral("Circuit"));
    EXPECT_EQ(KOVRINEditor::menuItem(QStringLiteral("mnuView_Refresh"))->text(),
              QStringLiteral("Refresh"));
    // Texts that are not translated carry none; the product title is translated.
    EXPECT_EQ(window->Title(), QStringLiteral("New 1 - <11624>Ostrel"));
    // Outside an OEM edition the item shows its own name in brackets, without the "mnu".
    EXPECT_EQ(KOVRINEditor::menuItem(QStringLiteral("mnuFile_OemOpen"))->text(),
              QStringLiteral("[File_OemOpen]"));
}

TEST_F(CaptionsTest, TitleForms)
{
    KOVRINEditor *window = newWindow();
    window->newCount = 3;
    window->App_Foreign();
    EXPECT_EQ(window->Title(), QStringLiteral("New 3 - Ostrel"));
    // A count of zero gives the same title as a count of one.
    window->newCount = 0;
    window->App_Foreign();
    EXPECT_EQ(window->Title(), QStringLiteral("New 1 - Ostrel"));
    window->fileDescription = QFileInfo(path(QStringLiteral("blink[*].bas")));
    window->App_Foreign();
    EXPECT_EQ(window->Title(), QStringLiteral("blink[*].bas - Ostrel"));
    // The shown title keeps the name's "[*]" and marks a change before " - ".
    ASSERT_NE(window->windowHandle(), nullptr);
    // Qt takes "[*]" in a window title as the place for its modified mark, so a file name with
    // those characters would lose them if it were passed on as it is. The native window's title is
    // what the user sees.
    window->setWindowModified(false);
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("blink[*].bas - Ostrel"));
    window->setWindowModified(true);
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("blink[*].bas* - Ostrel"));
    // The window is still marked as modified. The name has a " - " of its own, and the mark must
    // come before the last one, ahead of the product name.
    window->fileDescription = QFileInfo(path(QStringLiteral("a - b.bas")));
    window->App_Foreign();
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("a - b.bas* - Ostrel"));
    window->fileDescription = QFileInfo(path(QStringLiteral("blink[*].bas")));

    app->numTestLanguage = 1;
    window->App_Foreign();
    EXPECT_EQ(window->Title(), QStringLiteral("blink[*].bas - <11624>Ostrel"));

    // An OEM title replaces the product's, and the OEM texts carry no id.
    QTemporaryDir program;
    ostrel::test::setProgramFolder(program.path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(OSTREL_FIXTURES "/oem/oem.ini"),
                            program.filePath(QStringLiteral("oem.ini"))));
    app->useLanguage = QStringLiteral("English");
    app->flgOemVersion = true;
    // The "{0}" is filled from Foreign::arg()[0]: "Acme {0}Studio" with "Chip " becomes "Acme Chip
    // Studio".
    app->oemEditorTitle = QStringLiteral("Acme {0}Studio");
    Foreign::arg()[0] = QStringLiteral("Chip ");
    window->App_Foreign();
    EXPECT_EQ(window->Title(), QStringLiteral("blink[*].bas - Acme Chip Studio"));
    EXPECT_EQ(KOVRINEditor::menuItem(QStringLiteral("mnuFile_OemOpen"))->text(),
              QStringLiteral("Open Brand"));
    EXPECT_EQ(KOVRINEditor::menuItem(QStringLiteral("mnuHelp_OemManual2"))->text(),
              QStringLiteral("[Help_OemManual2]"));
    // With an empty OEM title the product's title returns, and with it the id, although the OEM
    // flag and the test language are both still on.
    app->oemEditorTitle.clear();
    window->App_Foreign();
    EXPECT_EQ(window->Title(), QStringLiteral("blink[*].bas - <11624>Ostrel"));
}

TEST_F(CaptionsTest, ALanguageChangeCaptionsTheWindowItCameFrom)
{
    // Only language 6, which is how German arrives here, gets a text made from the id; other
    // languages get a null string.
    Foreign::setLanguageTableHook([](int language, int id) {
        return language == 6 ? QStringLiteral("de%1").arg(id) : QString();
    });
    KOVRINEditor *a = newWindow();
    KOVRINEditor *b = newWindow();
    // Taken before the change, so that the later comparison does not depend on the number in B's
    // title.
    const QString bTitle = b->Title();
    Foreign::SetLanguage(QStringLiteral("German"), 1, a);
    EXPECT_EQ(a->Title(), QStringLiteral("New 1 - de11624"));
    EXPECT_EQ(a->lblGotoLineNumber()->text(), QStringLiteral("de11744"));
    EXPECT_EQ(a->CodeExplorer()->Heading(), QStringLiteral("de11640"));
    EXPECT_EQ(a->MainToolBar()->ToolItemSave->text(), QStringLiteral("de1004"));
    // The menus are shared; the other window's own texts stay.
    EXPECT_EQ(KOVRINEditor::menuItem(QStringLiteral("mnuFile"))->text(),
              QStringLiteral("de1000"));
    EXPECT_EQ(b->Title(), bTitle);
    EXPECT_EQ(b->lblGotoLineNumber()->text(), QStringLiteral("Go to line:"));
    EXPECT_EQ(b->CodeExplorer()->Heading(), QStringLiteral("Code Explorer"));
    EXPECT_EQ(b->MainToolBar()->ToolItemSave->text(), QStringLiteral("Save"));
    // The hook is global to Foreign and would reach later tests. Only EXPECT checks stand above,
    // so this line runs even when one of them fails.
    Foreign::setLanguageTableHook(nullptr);
}

} // namespace
