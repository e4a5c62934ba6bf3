/*
 * Checks the tables that say where each variable lies in a chip's debug data block. Build() turns
 * a layout into a byte list and a word list; two tests print these and compare the text with
 * golden files, and another walks the rows and checks the rules that tie both lists together. The
 * remaining test covers the lookup by chip type. The golden files catch a changed number, while
 * the rule checks tell whether the numbers fit each other.
 */
#include "serial/DebugLayouts.h"
#include "serial/DebugLine.h"
#include "serial/DebugVariableTable.h"

#include "SerialTestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

using ostrel::test::allChipTypes;
using ostrel::test::expectGolden;

namespace
{

// The fixed widths are part of the golden text: the row number is padded to two places, the name
// to ten on the right and the positions to three. Changing one of them breaks the comparison for
// all layouts.
QByteArray Dump(const std::vector<DebugRow> &rows, char list)
{
    QByteArray text;
    for (size_t i = 0; i < rows.size(); ++i) {
        const DebugRow &r = rows[i];
        text += QStringLiteral("%1 %2 %3 size %4 msb %5 lsb %6\n")
                    .arg(QLatin1Char(list))
                    .arg(i, 2)
                    .arg(r.name, -10)
                    .arg(r.size)
                    .arg(r.msbPtr, 3)
                    .arg(r.lsbPtr, 3)
                    .toUtf8();
    }
    return text;
}

// A layout is named after its first chip type, and the one without types is the default. Later
// changes to that order would therefore look for another golden file.
QString FileNameOf(const DebugLayout &layout)
{
    QString name = layout.chipTypes.empty() ? QStringLiteral("default")
                                            : QLatin1String(layout.chipTypes[0]);
    // A slash would be read as a subfolder, so "28Q2 / 40Q2" becomes "28Q2-40Q2".
    name.replace(QStringLiteral(" / "), QStringLiteral("-"));
    return QStringLiteral("layouts/") + name + QStringLiteral(".txt");
}

DebugVariableTable Build(const DebugLayout &layout)
{
    DebugVariableTable table;
    // No variable names are passed, so the rows keep their plain names such as b0 and w0, which
    // the rule checks below compare.
    table.SetVarNames(layout, nullptr);
    return table;
}

// A golden dump per layout: every row of both lists with its name, size and positions.
TEST(DebugLayouts, EachLayoutMatchesItsGoldenDump)
{
    for (const DebugLayout &layout : DebugLayouts()) {
        const DebugVariableTable table = Build(layout);
        QByteArray text = QStringLiteral("data %1 bytes %2 words %3\n")
                              .arg(layout.dataSize)
                              .arg(table.bRows.size())
                              .arg(table.wRows.size())
                              .toUtf8();
        text += Dump(table.bRows, 'b') + Dump(table.wRows, 'w');
        expectGolden(FileNameOf(layout), text);
    }
}

// Every accepted chip type with its layout, header, packet size, rates and clock choice.
TEST(DebugLayouts, ChipTypesMatchTheirGoldenSummary)
{
    QByteArray text;
    for (const QString &chip : allChipTypes()) {
        const DebugLayout &layout = DebugLayoutFor(chip);
        const DebugLine line = DebugLineFor(chip);
        const QByteArray header = DebugHeader(chip);
        const DebugVariableTable table = Build(layout);
        // The file name is cut back to the bare layout name: mid(8) drops "layouts/" and
        // chopped(4) drops ".txt". The packet size is the header plus the data block.
        text += QStringLiteral("%1 layout %2 header %3 packet %4 base %5 clocks %6 rows %7/%8\n")
                    .arg(chip, -12)
                    .arg(FileNameOf(layout).mid(8).chopped(4), -12)
                    .arg(header.size())
                    .arg(header.size() + layout.dataSize)
                    .arg(line.baseBaudRate)
                    .arg(line.clockEntries)
                    .arg(table.bRows.size())
                    .arg(table.wRows.size())
                    .toUtf8();
    }
    expectGolden(QStringLiteral("layouts/chip-types.txt"), text);
}

TEST(DebugLayouts, ChipTypesCompareIgnoringCaseAndWhole)
{
    // Equal addresses show that both spellings lead to the same layout object, not merely to equal
    // ones.
    EXPECT_EQ(&DebugLayoutFor("08g2lp"), &DebugLayoutFor("08G2LP"));
    EXPECT_EQ(&DebugLayoutFor("28q2 / 40q2"), &DebugLayoutFor("28Q2 / 40Q2"));
    // A shortened type and one with a trailing space match nothing and get the default layout,
    // known by its empty type list.
    EXPECT_TRUE(DebugLayoutFor("40Q").chipTypes.empty());
    EXPECT_TRUE(DebugLayoutFor("08G2 ").chipTypes.empty());
    EXPECT_EQ(DebugHeader("14g2").size(), 64);
    EXPECT_EQ(DebugHeader("18G2").size(), 65);
    // The escape ends before Z, which is no hex digit, so the literal is the two bytes F0 and Z.
    EXPECT_EQ(DebugHeader("18G2").right(2), QByteArray("\xF0Z"));
}

// Walks every layout: positions inside the block, no two rows sharing a byte except the
// words over their two bytes, register and system rows alike in both lists, the word w(k)
// over b(2k) and b(2k+1).
TEST(DebugLayouts, InvariantsHoldInEveryLayout)
{
    for (const DebugLayout &layout : DebugLayouts()) {
        SCOPED_TRACE(FileNameOf(layout).toStdString());
        const DebugVariableTable table = Build(layout);
        // The last general byte has an odd number, so the count of bytes is even and they pair up
        // into words without a rest.
        EXPECT_EQ(layout.lastGeneralByte % 2, 1);
        for (const auto *rows : {&table.bRows, &table.wRows}) {
            for (const DebugRow &r : *rows) {
                // Positions count from 1, so the last valid one equals dataSize.
                EXPECT_GE(r.lsbPtr, 1) << r.name.toStdString();
                EXPECT_LE(r.lsbPtr, layout.dataSize) << r.name.toStdString();
                EXPECT_GE(r.msbPtr, 1) << r.name.toStdString();
                EXPECT_LE(r.msbPtr, layout.dataSize) << r.name.toStdString();
                // Only rows of size 2 have two separate positions; in the others both pointers
                // name the same byte.
                if (r.size != 2) {
                    EXPECT_EQ(r.msbPtr, r.lsbPtr) << r.name.toStdString();
                }
                EXPECT_EQ(r.value, -1);
            }
        }

        // Each byte belongs to one row of the byte list at most.
        QSet<int> used;
        for (const DebugRow &r : table.bRows) {
            // A row of size 2 takes up two bytes and a smaller one takes one. Only the byte list
            // is walked, as the word list covers the same bytes again.
            for (int p : r.size == 2 ? QList<int>{r.msbPtr, r.lsbPtr} : QList<int>{r.lsbPtr}) {
                EXPECT_FALSE(used.contains(p)) << "byte " << p << " twice, " << r.name.toStdString();
                used.insert(p);
            }
        }

        // The word list is the byte list with each pair b(2k), b(2k+1) replaced by w(k).
        const int generalBytes = layout.lastGeneralByte + 1;
        const size_t registers = layout.registers.size();
        // Apart from the general variables both lists have the same number of rows. With
        // lastGeneralByte 27 that takes 28 rows off the byte list and 14 off the word list. It is
        // an assertion because the loops below use one list's indexes on the other.
        ASSERT_EQ(table.bRows.size() - size_t(generalBytes), table.wRows.size() - size_t(generalBytes / 2));
        for (size_t i = 0; i < registers; ++i) {
            EXPECT_EQ(table.bRows[i].name, table.wRows[i].name);
            EXPECT_EQ(table.bRows[i].lsbPtr, table.wRows[i].lsbPtr);
            EXPECT_EQ(table.bRows[i].msbPtr, table.wRows[i].msbPtr);
        }
        // The registers come first in both lists, so the general rows start at that offset. For k
        // = 3 the rows are b6, b7 and w3: w3 has its low byte at the position of b6, firstGeneral
        // + 6, and its high byte at that of b7.
        for (int k = 0; k < generalBytes / 2; ++k) {
            const DebugRow &low = table.bRows[registers + size_t(2 * k)];
            const DebugRow &high = table.bRows[registers + size_t(2 * k + 1)];
            const DebugRow &word = table.wRows[registers + size_t(k)];
            EXPECT_EQ(low.name, QStringLiteral("b%1").arg(2 * k));
            EXPECT_EQ(low.lsbPtr, layout.firstGeneral + 2 * k);
            EXPECT_EQ(word.name, QStringLiteral("w%1").arg(k));
            EXPECT_EQ(word.lsbPtr, low.lsbPtr);
            EXPECT_EQ(word.msbPtr, high.lsbPtr);
            EXPECT_EQ(word.size, 2);
        }
        // The rows after the general variables start at different indexes in the two lists but
        // must agree one by one from there on.
        const size_t tailB = registers + size_t(generalBytes);
        const size_t tailW = registers + size_t(generalBytes / 2);
        for (size_t i = 0; tailB + i < table.bRows.size(); ++i) {
            EXPECT_EQ(table.bRows[tailB + i].name, table.wRows[tailW + i].name);
            EXPECT_EQ(table.bRows[tailB + i].lsbPtr, table.wRows[tailW + i].lsbPtr);
            EXPECT_EQ(table.bRows[tailB + i].msbPtr, table.wRows[tailW + i].msbPtr);
        }
        // The system rows open this tail. Their low bytes lie side by side from systemBase, and
        // the high bytes follow eight positions later: row 2 uses systemBase + 2 and systemBase +
        // 10. A ninth row would share a byte with the first, which the check for used bytes above
        // would report.
        for (size_t k = 0; k < layout.systemRows.size(); ++k) {
            const DebugRow &row = table.bRows[tailB + k];
            EXPECT_EQ(row.size, 2);
            EXPECT_EQ(row.lsbPtr, layout.systemBase + int(k));
            EXPECT_EQ(row.msbPtr, layout.systemBase + 8 + int(k));
        }
    }
}

} // namespace
