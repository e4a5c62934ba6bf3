/*
 * Runs ConvertToQ2 with three hooks in place of the converter, the source of its switches and the
 * opening of the result. The first hook records the .bas file it is handed, may write a .bq2
 * beside it and returns whether it converted; the third records what is opened. Tests set the
 * fixture's members to steer the hooks, then check the stored options, the chip type question and
 * the opened file. The run folder has to be empty after each command.
 */
#include "programming/ConvertToQ2Command.h"

#include "ProgrammingFixture.h"

using namespace ostrel::test;

namespace
{

class ConvertToQ2CommandTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        Kovrin::setQ2Hooks({
            [this](const QString &options, const QString &path) {
                handedOptions = options;
                handedPath = path;
                // Read inside the hook, because the command has emptied the run folder by the time
                // it returns.
                handedBytes = readFile(path);
                // Chopping 4 characters removes ".bas". The check comes before the write below, so
                // it tells whether an older result was still there when the converter started.
                resultBefore = QFileInfo::exists(path.chopped(4) + ".bq2");
                QFile out(path.chopped(4) + ".bq2");
                if (write && out.open(QIODevice::WriteOnly))
                    out.write("converted\n");
                return converted;
            },
            [this] { return switches; },
            [this](const QFileInfo &file, bool disabled) {
                opened << file.absoluteFilePath();
                // The opened file is gone after the command too, so its content has to be taken
                // here.
                openedBytes = readFile(file.absoluteFilePath());
                openedDisabled = disabled;
            },
        });
    }
    // The hooks capture this fixture, so they are replaced with empty ones before it is destroyed.
    void TearDown() override { Kovrin::setQ2Hooks({}); }

    bool converted = true;
    bool write = true;
    bool resultBefore = false;
    QString switches = "-28Q2-40Q2";
    QString handedOptions, handedPath;
    QByteArray handedBytes, openedBytes;
    QStringList opened;
    bool openedDisabled = false;
};

TEST_F(ConvertToQ2CommandTest, OffersTheTargetsChipType)
{
    // The question names the chips found in the switches, but the type stored is the whole pair:
    // "-28Q2" asks about 28Q2 and stores "28Q2 / 40Q2". Switches that name no chip, such as "-x",
    // fall back to the pair. Answer 6 changes the type and 7 keeps it. Nothing is asked when the
    // type already fits, whatever its case.
    const struct {
        const char *switches, *before;
        QList<int> answers;
        const char *question, *after;
    } cases[] = {
        {"-28Q2-40Q2 -x", "08G2", {6}, "Do you want to change KOVRIN Mode to 28Q2 / 40Q2 ?",
         "28Q2 / 40Q2"},
        {"-28Q2", "08G2", {6}, "Do you want to change KOVRIN Mode to 28Q2 ?", "28Q2 / 40Q2"},
        {"-40Q2", "08G2", {7}, "Do you want to change KOVRIN Mode to 40Q2 ?", "08G2"},
        {"-x", "08G2", {7}, "Do you want to change KOVRIN Mode to 28Q2 / 40Q2 ?", "08G2"},
        {"-20Q2", "08G2", {6}, "Do you want to change KOVRIN Mode to 20Q2 ?", "20Q2"},
        {"-20q2", "20Q2", {}, nullptr, "20Q2"},
        {"-28Q2", "28q2 / 40q2", {}, nullptr, "28q2 / 40q2"},
        {"-28Q2", "20Q2", {6}, "Do you want to change KOVRIN Mode to 28Q2 ?", "28Q2 / 40Q2"},
    };
    for (const auto &c : cases) {
        clearMessages();
        switches = c.switches;
        app.useKovrinType = c.before;
        scriptAnswers(c.answers);
        Kovrin::ConvertToQ2(&editor);
        const QList<ShownMessage> shown = shownMessages();
        if (c.question) {
            ASSERT_EQ(shown.size(), 1) << c.switches << " " << c.before;
            EXPECT_EQ(shown[0].text, c.question);
            EXPECT_EQ(shown[0].code, 36);
            EXPECT_EQ(shown[0].title, "Converted to KOVRIN-Q2");
        } else {
            EXPECT_TRUE(shown.isEmpty()) << c.switches << " " << c.before;
        }
        EXPECT_EQ(app.useKovrinType, c.after) << c.switches << " " << c.before;
    }
}

TEST_F(ConvertToQ2CommandTest, HandsTheDocumentWithLfLineEndsAndOpensTheResult)
{
    const struct {
        const char *document, *bytes;
    } cases[] = {{"a\r\nb\rc\n", "a\nb\nc\n"}, {"", ""}, {"x", "x"}};
    // CR LF counts as one line break and a lone CR as one too. No break is added at the end, so
    // "x" stays one byte and an empty document gives an empty file. The editor's own text keeps
    // its line ends.
    for (const auto &c : cases) {
        editor.text = c.document;
        opened.clear();
        Kovrin::ConvertToQ2(&editor);
        EXPECT_EQ(handedBytes, QByteArray(c.bytes)) << c.document;
        EXPECT_TRUE(handedPath.endsWith(".bas"));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], handedPath.chopped(4) + ".bq2");
        EXPECT_EQ(openedBytes, "converted\n");
        EXPECT_TRUE(openedDisabled);
        EXPECT_TRUE(runFolderEntries().isEmpty());
        EXPECT_EQ(editor.text, c.document);
    }
}

TEST_F(ConvertToQ2CommandTest, KeepsTheSwitchesTrimmedOnlyAfterAConversion)
{
    app.useQ2ConvertOptions = "-20Q2 -old";
    switches = "  -28Q2 -new \t";
    scriptAnswers({7});
    Kovrin::ConvertToQ2(&editor);
    // The converter is handed the options stored earlier; the new switches replace them only after
    // it returns.
    EXPECT_EQ(handedOptions, "-20Q2 -old");
    EXPECT_EQ(app.useQ2ConvertOptions, "-28Q2 -new");

    clearMessages();
    // write stays true, so a result is written, yet the false return keeps it from being opened
    // and the switches from being stored.
    converted = false;
    switches = "-20Q2 -cancelled";
    opened.clear();
    Kovrin::ConvertToQ2(&editor);
    EXPECT_EQ(app.useQ2ConvertOptions, "-28Q2 -new");
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(runFolderEntries().isEmpty());
}

TEST_F(ConvertToQ2CommandTest, TakesOnlyAResultThisRunWrote)
{
    // A result left behind is removed before the run; a true without a result of this run
    // (the version report) stores, asks and opens nothing.
    const struct {
        const char *options;
        bool converted, write, opens, stores;
    } cases[] = {
        {"-ABOUT -28Q2", true, false, false, false},
        {"-28Q2", true, true, true, true},
        {"-28Q2", false, true, false, false},
        {"-NOPOPUP-20Q2", false, true, true, false},
        {"-nopopup", false, false, false, false},
        {"-NOPOPUP -POPUP", false, true, false, false},
        {"-NOPOPUP -ABOUT", false, true, false, false},
    };
    for (const auto &c : cases) {
        clearMessages();
        opened.clear();
        app.useQ2ConvertOptions = c.options;
        app.useKovrinType = "08G2";
        converted = c.converted;
        write = c.write;
        switches = "-40Q2";
        QFile stale(basPath().chopped(4) + ".bq2");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("old\n");
        stale.close();
        // The type 08G2 never fits "-40Q2", so the question comes up exactly when the switches are
        // stored. Answering 7 keeps the type.
        scriptAnswers({7});
        Kovrin::ConvertToQ2(&editor);
        // With write false, an old file still in place would be taken for this run's result.
        EXPECT_FALSE(resultBefore) << c.options;
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.options;
        if (c.opens) {
            EXPECT_EQ(openedBytes, "converted\n") << c.options;
        }
        EXPECT_EQ(app.useQ2ConvertOptions, c.stores ? "-40Q2" : c.options) << c.options;
        EXPECT_EQ(shownMessages().size(), c.stores ? 1 : 0) << c.options;
        EXPECT_TRUE(runFolderEntries().isEmpty()) << c.options;
    }
}

TEST_F(ConvertToQ2CommandTest, IsRefusedWithTheMessageWhileAChipOperationRuns)
{
    Kovrin::globals().locked = "Compilation";
    Kovrin::globals().compilerReportDesc = "Compilation";
    Kovrin::ConvertToQ2(&editor);
    // An empty path shows that the converter hook never ran.
    EXPECT_TRUE(handedPath.isEmpty());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "Convert to Q2 Error\n\nCannot perform Convert to Q2 as Compilation is in progress");
    EXPECT_EQ(shownMessages()[0].code, 16);
    EXPECT_EQ(shownMessages()[0].title, "Convert to Q2 Error");
    // The running operation keeps its lock and its own report texts.
    EXPECT_EQ(Kovrin::globals().locked, "Compilation");
    EXPECT_EQ(Kovrin::globals().compilerReportDesc, "Compilation");
}

} // namespace
