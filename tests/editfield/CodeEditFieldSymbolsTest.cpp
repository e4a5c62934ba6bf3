// The symbols the control hands out: counted per line, in document offsets, the symbol a line
// belongs to by climbing the blocks, and nothing from lines that are gone.

#include "ViewFixture.h"

namespace editfieldview
{
namespace
{

class SymbolsTest : public ViewTest
{
protected:
    void load(const QString &text)
    {
        field->setText(text);
        highlighted = false;
        field->setSyntaxDefinition(kovrinDefinition());
        ostrel::test::runEventsUntil([this] { return highlighted; });
        ASSERT_TRUE(highlighted);
    }
    QStringList names()
    {
        QStringList n;
        if (const auto all = field->DocumentSymbols())
            for (const DocumentSymbol &s : *all)
                n.append(s.Name);
        n.sort();
        return n;
    }
};

TEST_F(SymbolsTest, NoneBeforeAnyLineWithSymbols)
{
    field->setText(fixtureProgram());
    EXPECT_EQ(field->SymbolCount(), 0);
    EXPECT_FALSE(field->DocumentSymbols());
    EXPECT_FALSE(field->SymbolAtLine(4));
    EXPECT_FALSE(field->CaretSymbol());
}

TEST_F(SymbolsTest, DocumentOffsetsAndTheLinesOwnSymbol)
{
    load(fixtureProgram());
    EXPECT_EQ(field->SymbolCount(), 4);
    EXPECT_EQ(names(), (QStringList{"LED", "counter", "flash:", "main:"}));
    const auto all = *field->DocumentSymbols();
    for (const DocumentSymbol &s : all)
        EXPECT_EQ(field->Text().mid(s.Offset, s.Name.size()), s.Name) << s.Name.toStdString();
    const auto own = field->SymbolAtLine(1);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Name, "LED");
    EXPECT_EQ(own->Offset, offsetOfLine(1) + 7);
    // A line in no block and without symbols: the climb ends with nothing.
    EXPECT_FALSE(field->SymbolAtLine(3));
    // Inside the for block: the label on the line above its first line names it.
    EXPECT_EQ(field->SymbolAtLine(8)->Name, "main:");
}

TEST_F(SymbolsTest, TheSymbolOfANestedBlockClimbsToTheOuterLabel)
{
    load(QStringLiteral("main:\n"
                        "for b0 = 1 to 3\n"
                        "\thigh 1\n"
                        "\tif b1 = 1 then\n"
                        "\t\tlow 1\n"
                        "\tendif\n"
                        "next b0\n"));
    const auto s = field->SymbolAtLine(4);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Name, "main:");
    EXPECT_EQ(s->Offset, 0);
    field->changeSelection(offsetOfLine(5), 0, false);
    EXPECT_EQ(field->CaretSymbol()->Name, "main:");
}

TEST_F(SymbolsTest, ABlockOnTheFirstLineWithoutSymbolsHasNone)
{
    load(QStringLiteral("for b0 = 1 to 3\n\thigh 1\nnext b0\n"));
    EXPECT_FALSE(field->SymbolAtLine(1));
}

TEST_F(SymbolsTest, RemovedLinesGiveNoSymbolsBeforeTheirMessageArrives)
{
    load(fixtureProgram());
    // Five lines: the table's message about their symbols waits in its queue.
    field->Remove(0, offsetOfLine(5), false);
    EXPECT_EQ(names(), (QStringList{"flash:"}));
    EXPECT_EQ(field->SymbolCount(), 1);
    EXPECT_FALSE(field->SymbolAtLine(0));
}

} // namespace
} // namespace editfieldview
