/*
 * Checks how the options window picks a KOVRIN chip type and how a firmware report leads to a
 * decision. The window tests set values on the shared app object, build a PageOptions, compare its
 * list, working type and description, then close it and read the stored type back. That order
 * matters: the window takes the settings when it is made and hands its choice back at close. The
 * decision tests call DecideFirmwareReport directly with a report text, the rows and the current
 * row, so they need no window.
 */
#include "OptionsFixture.h"
#include "OptionsPageAccess.h"

#include "app/CrossPlatform.h"
#include "options/FirmwareDecision.h"
#include "programming/ChipTypes.h"

namespace
{

using namespace ostrel::test;

QStringList rowsOf(const PopupMenu &pop)
{
    QStringList rows;
    for (int i = 0; i < pop.count(); ++i)
        rows << pop.itemText(i);
    return rows;
}

// Builds the unfiltered rows in the order OfferedKovrinTypes gives them. The row numbers used by
// the firmware tests are positions in this list.
QStringList allRows()
{
    QStringList rows;
    for (const QString &type : Kovrin::OfferedKovrinTypes())
        rows << "KOVRIN-" + type;
    return rows;
}

TEST_F(OptionsTest, TheChipListFollowsTheEditionsAllowedTypes)
{
    // The list is searched as text, so the junk has no digits that could spell a type.
    QString junk;
    // Each number becomes letters, 0 to a and 9 to j, so 42 adds "xec, ". The 10000 words come to
    // 68890 characters, which puts the one real type of the last case at the far end of a very
    // long text.
    for (int i = 0; i < 10000; ++i) {
        QString word = QString::number(i);
        for (QChar &c : word)
            c = QChar('a' + c.digitValue());
        junk += "x" + word + ", ";
    }
    struct Case {
        QString allowed;
        QStringList rows;
        bool enabled;
        QString selected;
    };
    // An empty allowed text offers every type. "08G2" must not let in the shorter type "08" that
    // it begins with, and a single row or none leaves the popup disabled. The third case shows
    // that letter case and a prefix don't matter and that rows keep the offered order, not the
    // typed one. In the last case the stored 08G2 has no row, so the first row is taken and
    // replaces it at close.
    const QList<Case> cases = {
        {"", allRows(), true, "KOVRIN-08G2"},
        {"08G2", {"KOVRIN-08G2"}, false, "KOVRIN-08G2"},
        {"kovrin-20q2 08G2", {"KOVRIN-08G2", "KOVRIN-20Q2"}, true, "KOVRIN-08G2"},
        {"18M9", {}, false, ""},
        {junk + "20Q2", {"KOVRIN-20Q2"}, false, "KOVRIN-20Q2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.allowed.left(40).toStdString());
        app->oemAllowedKovrin = c.allowed;
        app->useKovrinType = "08G2";
        PageOptions *window = PageOptions::make();
        PopupMenu *pop = window->Mode_popKovrinType();
        EXPECT_EQ(rowsOf(*pop), c.rows);
        EXPECT_EQ(OptionControls::ownEnabled(pop), c.enabled);
        EXPECT_EQ(pop->currentText(), c.selected);
        // "KOVRIN-" is 7 characters long, so "KOVRIN-20Q2" leaves "20Q2".
        const QString type = c.selected.isEmpty() ? "08G2" : c.selected.mid(7);
        // An empty list keeps the loaded type; otherwise the selected row gives it.
        EXPECT_EQ(window->workingKovrinType(), type);
        EXPECT_EQ(window->Mode_lblPicDescription()->text(),
                  c.selected.isEmpty() ? "" : CrossPlatform::GetPicMicroName(type));
        window->close();
        flushDeletes();
        EXPECT_EQ(app->useKovrinType, type);
    }
}

TEST_F(OptionsTest, TheStoredTypeFindsItsRowInAnyCaseAndAPairShowsAllItsParts)
{
    // The stored text differs from its row in letter case; after loading, the working type has the
    // row's spelling.
    app->useKovrinType = "28q2 / 40Q2";
    PageOptions *window = PageOptions::make();
    EXPECT_EQ(window->Mode_popKovrinType()->currentText(), "KOVRIN-28Q2 / 40Q2");
    EXPECT_EQ(window->workingKovrinType(), "28Q2 / 40Q2");
    EXPECT_EQ(window->Mode_lblPicDescription()->text().split('\n').size(), 6);
    EXPECT_TRUE(window->Mode_lblPicDescription()->text().startsWith("PIC18F25K22 ( 28Q2 )"));

    // The user's choice is the working type, and the settings take it at close.
    window->Mode_popKovrinType()->setListIndex(0);
    EXPECT_EQ(window->workingKovrinType(), "08");
    EXPECT_EQ(window->Mode_lblPicDescription()->text(), CrossPlatform::GetPicMicroName("08"));
    window->close();
    flushDeletes();
    EXPECT_EQ(app->useKovrinType, "08");
}

TEST_F(OptionsTest, AStoredTypeTheListLacksSelectsTheFirstRow)
{
    app->useKovrinType = "99Z";
    PageOptions *window = PageOptions::make();
    EXPECT_EQ(window->Mode_popKovrinType()->ListIndex(), 0);
    EXPECT_EQ(window->workingKovrinType(), "08");
    window->close();
}

TEST_F(OptionsTest, FirmwareReportDecisions)
{
    using D = FirmwareDecision;
    const D nothing{D::Nothing};
    const D show{D::Show};
    const QStringList rows = allRows();
    // Positions in allRows(): a type added to the offered list ahead of one of these shifts it,
    // and the expected rows must follow.
    const int g08 = 2, q1pair = 17, q2pair = 18, q20 = 13;
    struct Case {
        const char *what;
        QString report;
        bool autoChange;
        QStringList rows;
        int current;
        D decision;
    };
    // Ask comes with the row to change to, and needs auto change on and a row, other than the
    // current one, that names the reported chip. A pair row matches by either half, so 40Q1 finds
    // row 17 and 40Q2 is already covered by row 18. Any other text that isn't empty is just shown.
    const QList<Case> cases = {
        {"empty report", "", true, rows, g08, nothing},
        {"another chip",
         "Found KOVRIN-28Q1 Firmware Version 4.A",
         true,
         rows,
         g08,
         {D::Ask, q1pair}},
        {"other half of the selected pair", "Found KOVRIN-40Q2 Firmware Version B.3", true, rows,
         q2pair, show},
        {"auto change off", "Found KOVRIN-28Q1 Firmware Version 4.A", false, rows, g08, show},
        {"the selected chip, other case", "found kovrin-08g2 Firmware Version 4.A", true, rows, g08,
         show},
        {"lower case finds its row",
         "FOUND Kovrin-20q2 Firmware Version C.1",
         true,
         rows,
         g08,
         {D::Ask, q20}},
        {"a chip the list lacks", "Found KOVRIN-99Z Firmware Version 1.0", true, rows, g08, show},
        {"the edition does not allow it",
         "Found KOVRIN-28Q1 Firmware Version 4.A",
         true,
         {"KOVRIN-08G2"},
         0,
         show},
        {"only the first matching row",
         "Found KOVRIN-28Q1 Firmware Version 4.A",
         true,
         {"KOVRIN-08", "KOVRIN-28Q1 / 40Q1", "KOVRIN-28q1 / 40q1"},
         0,
         {D::Ask, 1}},
        {"an empty list", "Found KOVRIN-08G2 Firmware Version 4.A", true, {}, -1, show},
        {"no blank after the chip", "Found KOVRIN-40Q1", true, rows, g08, {D::Ask, q1pair}},
        {"other text", "Found something else", true, rows, g08, show},
        {"a bare prefix", "Found KOVRIN-", true, rows, g08, show},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecideFirmwareReport(c.report, c.autoChange, c.rows, c.current), c.decision)
            << c.what;
}

TEST_F(OptionsTest, ATranslatedFirmwareReportIsOfferedTheChangeAsAnEnglishOne)
{
    const QStringList rows = allRows();
    const FirmwareDecision ask{FirmwareDecision::Ask, 17};
    // In this mode the texts carry their number as a tag, and the chip must still be found behind
    // "<11597>Found".
    app->numTestLanguage = 1;
    EXPECT_EQ(
        DecideFirmwareReport("<11597>Found KOVRIN-28Q1 <11598>Firmware Version 4.A", true, rows, 2),
        ask);
    app->numTestLanguage = 0;

    // Just the word with id 11597 gets a translation; the others come back as null strings.
    Foreign::setLanguageTableHook(
        [](int, int id) { return id == 11597 ? QStringLiteral("Gefunden") : QString(); });
    Foreign::SetLanguage("German", 0, nullptr);
    EXPECT_EQ(DecideFirmwareReport("Gefunden KOVRIN-28Q1 Firmware-Version 4.A", true, rows, 2),
              ask);
    // The English words are not the current language's.
    EXPECT_EQ(DecideFirmwareReport("Found KOVRIN-28Q1 Firmware Version 4.A", true, rows, 2).kind,
              FirmwareDecision::Show);
    // The hook outlives the test body, so it is cleared for the tests that follow.
    Foreign::setLanguageTableHook({});
}

} // namespace
