/*
 * Changes colours and font styles inside a loaded syntax definition and checks that the field
 * takes them over. Each test looks up a highlight context by name, alters it and calls
 * DefinitionChanged, which is what makes the field notice. The colour test then waits for the
 * highlighting to finish and reads both the painted frame and the stored words, while the bold
 * test reads the width reported during the call itself.
 */
#include "ViewFixture.h"

#include "syntax/HighlightContext.h"

namespace
{

using namespace editfieldview;

// Gives the first context of that name, or null if there is none, which callers must check before
// they alter it.
std::shared_ptr<HighlightContext> contextNamed(const HighlightDefinition &definition,
                                               const QString &name)
{
    for (const auto &context : definition.Contexts())
        if (context->Name() == name)
            return context;
    return nullptr;
}

// Counts exact matches only, so blended pixels at the edges of letters do not add to the result.
int pixelsOf(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

// Indentation is ignored; the result is a zero-based line index, or -1 if no line starts that way.
int lineStarting(CodeEditField &field, const QString &start)
{
    const QStringList lines = field.Text().split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed().startsWith(start))
            return i;
    return -1;
}

class DefinitionChangedTest : public ViewTest
{
protected:
    void restyle()
    {
        // Cleared before the call, or the flag left by an earlier highlighting would end the wait
        // at once.
        highlighted = false;
        field->DefinitionChanged();
        ostrel::test::runEventsUntil([this] { return highlighted; });
        ASSERT_TRUE(highlighted);
        repaintAll();
    }
};

TEST_F(DefinitionChangedTest, EveryLineTakesTheNewStylesAndTheFoldsStay)
{
    loadProgram();
    field->setEnableLineFoldings(true);
    const int forLine = lineStarting(*field, QStringLiteral("for counter"));
    ASSERT_GE(forLine, 0);
    field->ToggleLineFold(forLine);
    const int hidden = field->lines()->invisibleLines();
    ASSERT_GT(hidden, 0);
    repaintAll();
    const QColor magenta(0xFF, 0x00, 0xFF);
    // The colour must be absent at first, or finding it later would prove nothing.
    ASSERT_EQ(pixelsOf(field->frame(), magenta), 0);

    const auto command = contextNamed(*field->SyntaxDefinition(), QStringLiteral("Command"));
    ASSERT_TRUE(command);
    command->setHighlightColor(0xFF00FF);
    command->setUnderline(true);
    restyle();

    EXPECT_GT(pixelsOf(field->frame(), magenta), 0);
    EXPECT_EQ(field->lines()->invisibleLines(), hidden);
    EXPECT_TRUE(field->lines()->getLine(forLine)->folded);
    // A line far below the screen is restyled too, not only the lines shown.
    const int gotoLine = lineStarting(*field, QStringLiteral("goto main"));
    // Read from the line table, because a line off the screen leaves no pixels to count.
    const auto words = field->lines()->getLine(gotoLine)->words;
    bool seen = false;
    for (const auto &word : words) {
        if (word.Type == TextSegment::Text && word.TextColor == 0xFF00FF) {
            seen = true;
            EXPECT_TRUE(word.Underline);
        }
    }
    // Without this the loop would also pass if no word had the new colour.
    EXPECT_TRUE(seen);
}

TEST_F(DefinitionChangedTest, BoldWidensTheLongestLineAtOnce)
{
    loadProgram();
    float measured = -1;
    QObject::connect(field->events(), &CodeEditFieldEvents::MaxLineLengthChanged,
                     [&](float pixels) { measured = pixels; });
    // The longest line is the comment on the first line.
    ASSERT_EQ(field->lines()->LongestLineIdx(), 0);
    const auto comment = contextNamed(*field->SyntaxDefinition(), QStringLiteral("Comment"));
    ASSERT_TRUE(comment);
    // Italic is switched off so that both measurements differ in weight alone.
    comment->setItalic(false);
    field->DefinitionChanged();
    // Set by the signal inside the call, with no events run in between; a value still at -1 would
    // mean that no width was reported.
    const float plain = measured;
    ASSERT_GT(plain, 0);
    comment->setBold(true);
    field->DefinitionChanged();
    EXPECT_GT(measured, plain);
}

} // namespace
