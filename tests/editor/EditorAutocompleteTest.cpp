// Completion in a real editor window: its vocabulary answers the edit control, and only Tab
// without Option completes.

#include "TypingFixture.h"

#include "editfield/SuggestionWindow.h"

#include <QListWidget>

namespace
{

class EditorAutocompleteTest : public TypingFixture
{
protected:
    // Completion is switched on in the application's settings; the first test asserts that the
    // field took it over.
    void prepareApp() override { app->flgAutoComplete = true; }
    void TearDown() override
    {
        // Suggestion windows still open are deleted before the base fixture takes the editor down.
        // The loop walks a copy of the widget list, so deleting inside it is allowed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<SuggestionWindow *>(w))
                delete w;
        TypingFixture::TearDown();
    }

    SuggestionWindow *list() const { return field->findChild<SuggestionWindow *>(); }
    // Needs an open list, since list() is null otherwise; the tests assert that first.
    QListWidget *rows() const { return list()->findChild<QListWidget *>(); }
};

} // namespace

TEST_F(EditorAutocompleteTest, TheWindowsWordsCompleteWithTabAndTheListChoosesTheRest)
{
    ASSERT_TRUE(field->EnableAutocomplete);
    // Both "readadc" and "readadc10" begin with "reada", so the first Tab fills in their common
    // part and opens no list. The second Tab cannot add more and offers the two.
    type(s("reada"));
    press(field, Qt::Key_Tab, s("\t"));
    EXPECT_EQ(field->Text(), s("readadc"));
    EXPECT_EQ(list(), nullptr);

    press(field, Qt::Key_Tab, s("\t"));
    ASSERT_NE(list(), nullptr);
    ASSERT_EQ(rows()->count(), 2);
    EXPECT_EQ(rows()->item(0)->text(), s("readadc"));
    EXPECT_EQ(rows()->item(1)->text(), s("readadc10"));
    // The list opens on its first row, so one step down reaches "readadc10".
    press(rows(), Qt::Key_Down, QString());
    press(rows(), Qt::Key_Return, s("\r"));
    EXPECT_EQ(field->Text(), s("readadc10"));
    EXPECT_EQ(QApplication::focusWidget(), field);

    // Escape leaves the text as it was and gives the focus back.
    press(field, Qt::Key_Space, s(" "));
    type(s("go"));
    press(field, Qt::Key_Tab, s("\t"));
    ASSERT_NE(list(), nullptr);
    press(rows(), Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(field->Text(), s("readadc10 go"));
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(EditorAutocompleteTest, OptionTabAndWordsWithoutCompletionsTypeATab)
{
    type(s("got"));
    press(field, Qt::Key_Tab, s("\t"), Qt::AltModifier);
    EXPECT_EQ(field->Text(), s("got\t"));
    // No word of the vocabulary begins with "zzq", so Tab falls back to typing itself.
    type(s("zzq"));
    press(field, Qt::Key_Tab, s("\t"));
    EXPECT_EQ(field->Text(), s("got\tzzq\t"));
    EXPECT_EQ(list(), nullptr);
}
