// Wizards > Ring Tone Tunes on an editor window: the tune wizard opens modally for that
// window, and its Copy with Yes replaces the window's selection as one undo step.
#include "EditorFixture.h"

#include "editfield/CodeEditField.h"
#include "wizards/TuneWizard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ostrel::test;

// A Ring Tones menu command runs here with the file choice, the message answer and the dialog
// clicks all scripted beforehand, then the clipboard and the field are checked.
class RingTonesMenuTest : public EditorFixture
{
};

TEST_F(RingTonesMenuTest, CopyWithYesReplacesTheSelectionOfTheWindow)
{
    app->useKovrinType = QStringLiteral("08G2");
    KOVRINEditor *window = newWindow();
    CodeEditField *field = window->TestField();
    field->setText(QStringLiteral("main:\nold\n"));
    // Offset 6 is just past "main:" and its newline, so the three selected characters are "old"
    // and the final newline stays outside.
    field->setSelStart(6);
    field->setSelLength(3);

    const QString tune = path(QStringLiteral("demo.rtttl"));
    QFile file(tune);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Demo:d=4,o=5,b=100:8c,8d#6,e.,p,2g");
    file.close();
    scriptFileChoices({tune});
    scriptAnswers({6});
    // The clicks run while the dialog is open, so they must be queued before the menu action. The
    // cast is unchecked; the list of shown windows confirms the type afterwards.
    scriptModalWindows({[](QDialog &dialog) {
        auto &wizard = static_cast<TuneWizard &>(dialog);
        wizard.btnImportTune->click();
        wizard.btnCopy->click();
    }});

    ASSERT_TRUE(window->runMenuAction(QStringLiteral("mnuWizards_RingTones")));
    EXPECT_EQ(shownModalWindows(), QStringList{QStringLiteral("TuneWizard")});
    const QString lines = QStringLiteral("' Demo\ntune 0,8,($60,$43,$24,$2C,$E7)");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines);
    // One newline was already there, the other comes with the insertion; the clipboard text has
    // neither.
    EXPECT_EQ(field->Text(), QStringLiteral("main:\n") + lines + QStringLiteral("\n\n"));
    field->Undo();
    EXPECT_EQ(field->Text(), QStringLiteral("main:\nold\n"));
}
