/*
 * Checks the names that a variable table gives its byte and word rows. SetVarNames takes a chip's
 * layout and an optional list of user names and fills both lists; a user's name for a word also
 * reaches the two bytes beneath it. Build sets up one table with its list, and the tests then read
 * names by fixed row numbers, so they depend on the order of the layout.
 */
#include "serial/DebugVariableTable.h"

#include "SerialTestSupport.h"

#include <gtest/gtest.h>

namespace
{

QStringList Names(const std::vector<DebugRow> &rows)
{
    QStringList names;
    for (const DebugRow &r : rows)
        names << r.name;
    return names;
}

struct Built {
    DebugVariableTable table;
    VarNameList names;
};

// Returning the object by pointer keeps names at the address that was given to the table. withList
// false passes null instead of an empty list; both leave the chip's names in place.
std::unique_ptr<Built> Build(const QString &chip, const QList<QPair<QString, QString>> &names,
                             bool withList = true)
{
    auto built = std::make_unique<Built>();
    for (const auto &[key, value] : names)
        built->names.insert(key, value);
    built->table.SetVarNames(DebugLayoutFor(chip), withList ? &built->names : nullptr);
    return built;
}

TEST(VarNameList, KeysIgnoreLetterCase)
{
    VarNameList list;
    list.insert("B1", "counter");
    EXPECT_TRUE(list.contains("b1"));
    EXPECT_EQ(list.value("b1"), "counter");
    EXPECT_EQ(list.value("W1"), "");
    // The same key in other capitals replaces the entry, so the size stays 1.
    list.insert("b1", "other");
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(list.value("B1"), "other");
}

TEST(DebugVariableTable, WithoutNamesThe08G2ListsShowTheChipNames)
{
    const auto built = Build("08G2", {}, false);
    QStringList bytes = {"dirsc", "outpinsc", "bptr"};
    for (int i = 0; i <= 27; ++i)
        bytes << QStringLiteral("b%1").arg(i);
    const QStringList system = {"task", "s_w1", "s_w2", "s_w3", "s_w4", "s_w5", "s_w6", "time"};
    bytes << system;
    QStringList words = {"dirsc", "outpinsc", "bptr"};
    for (int i = 0; i <= 13; ++i)
        words << QStringLiteral("w%1").arg(i);
    words << system;
    EXPECT_EQ(Names(built->table.bRows), bytes);
    EXPECT_EQ(Names(built->table.wRows), words);
}

// In the 08G2 layout b0 is byte row 3, b1 byte row 4 and w0 word row 3.
TEST(DebugVariableTable, UserNamesReplaceTheChipNames)
{
    struct Case {
        const char *what;
        QList<QPair<QString, QString>> names;
        QString b0, b1, w0;
    };
    const Case cases[] = {
        {"a word names both its bytes", {{"w0", "Sensor"}}, "Sensor (LSB)", "Sensor (MSB)", "Sensor"},
        {"a byte's own name wins", {{"b1", "high"}, {"w0", "reading"}}, "reading (LSB)", "high",
         "reading"},
        {"keys in capitals are found", {{"B0", "first"}, {"W0", "pair"}}, "first", "pair (MSB)",
         "pair"},
        {"no names", {}, "b0", "b1", "w0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto built = Build("08G2", c.names);
        EXPECT_EQ(built->table.bRows[3].name, c.b0);
        EXPECT_EQ(built->table.bRows[4].name, c.b1);
        EXPECT_EQ(built->table.wRows[3].name, c.w0);
    }
}

TEST(DebugVariableTable, OnlyMarkedSystemRowsTakeUserNames)
{
    const auto g2 = Build("08G2", {{"s_w1", "steps"}, {"dirsc", "never"}});
    // Three rows, b0 to b27 and task come before s_w1, so it is byte row 3 + 28 + 1 = 32; among
    // the words it is 3 + 14 + 1 = 18. It fills a single row in the byte list too, so its name
    // carries no half mark.
    EXPECT_EQ(g2->table.bRows[32].name, "steps");
    EXPECT_EQ(g2->table.wRows[18].name, "steps");
    EXPECT_EQ(g2->table.bRows[0].name, "dirsc");

    const auto q2 = Build("20Q2", {{"timer3", "never"}, {"flags", "never"}, {"s_w2", "kept"}});
    EXPECT_EQ(q2->table.bRows[70].name, "timer3");
    EXPECT_EQ(q2->table.bRows[7].name, "flags");
    EXPECT_EQ(q2->table.bRows[69].name, "kept");
}

TEST(DebugVariableTable, ByteHalvesTakeTheTranslatedMarks)
{
    ostrel::test::resetTestDoubles();
    App app;
    // Set before Build, because the marks are written into the row names there.
    app.numTestLanguage = 1;
    const auto built = Build("08", {{"w6", "last"}});
    // b12 and b13 (byte rows 14 and 15) lie under w6.
    EXPECT_EQ(built->table.bRows[14].name, "last <11695>(LSB)");
    EXPECT_EQ(built->table.bRows[15].name, "last <11696>(MSB)");
}

} // namespace
