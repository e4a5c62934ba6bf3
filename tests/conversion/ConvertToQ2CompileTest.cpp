// The converted programs compile: the fake compiler, which keeps to the active conditional
// block and refuses an IO_ name that no symbol line of it declares, accepts every golden for
// each of its targets. And the header's texts follow the language, its names never.

#include "ConversionTestSupport.h"
#include "ConvertToQ2Probe.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "conversion/ConvertToQ2.h"

#include "../../tools/fakecompiler/Q2Source.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

using namespace ostrel::test;

namespace
{

// The exit code starts at -1 so that an unset result can't pass for success, which is 0.
struct Compiled {
    int exitCode = -1;
    QByteArray report;
};

// Each call overwrites compiled.bas in the given folder, so one folder serves many runs. The
// report is the compiled.err file found beside the program after the run.
Compiled compile(const ConversionFolder &folder, const QByteArray &program)
{
    const QString path = folder.write("compiled.bas", program);
    QProcess compiler;
    compiler.start(QStringLiteral(OSTREL_FAKEQ2COMPILER),
                   {"-a", "-p", "-l", "-s", path});
    EXPECT_TRUE(compiler.waitForFinished(30000));
    return {compiler.exitCode(), readFile(folder.path("compiled.err"))};
}

// The targets a converted program is written for: those of its define lines, or its one
// directive's.
QStringList targetsOf(const QString &text)
{
    // Both the selected define, indented by two spaces, and the ones commented out with "' " are
    // matched. For example "  #define for28Q2" followed by "' #define for40Q2" gives 28Q2 and
    // 40Q2. A program without define lines gives an empty list.
    QStringList targets;
    // The multiline option lets ^ and $ match at each line; without it only a text made of a
    // single define line would match.
    static const QRegularExpression define(QStringLiteral("^(?:  |' )#define for(\\w+)$"),
                                           QRegularExpression::MultilineOption);
    for (auto match = define.globalMatch(text); match.hasNext();)
        targets.append(match.next().captured(1));
    return targets;
}

// Each golden program, with each target selected in turn.
void expectEveryTargetCompiles(const QString &name, const QByteArray &program)
{
    ConversionFolder folder;
    const QString text = QString::fromUtf8(program);
    const QStringList targets = targetsOf(text);
    // No define lines means there is nothing to select, so the program is compiled once as it
    // stands.
    if (targets.isEmpty()) {
        const Compiled result = compile(folder, program);
        EXPECT_EQ(result.exitCode, 0) << name.toStdString() << ": " << result.report.toStdString();
        return;
    }
    for (const QString &target : targets) {
        const Compiled result =
            compile(folder, fakecompiler::withFirstDefine(text, target).toUtf8());
        EXPECT_EQ(result.exitCode, 0)
            << name.toStdString() << " for " << target.toStdString() << ": "
            << result.report.toStdString();
    }
}

TEST(ConvertToQ2Compile, EveryGoldenCompilesForEachOfItsTargets)
{
    int goldens = 0;
    // Goldens are found by scanning the folder, so a new .bq2 file is compiled here without being
    // registered. The pattern *.$$$ adds the debug output of that ending, but not the .$$1 one.
    QDirIterator it(conversionFixture(QString()), {"*.bq2", "*.$$$"}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        expectEveryTargetCompiles(QFileInfo(path).fileName(), goldenText(QFileInfo(path).fileName()));
        ++goldens;
    }
    // Without a lower limit, a wrong or empty fixture folder would let the test pass with nothing
    // compiled.
    EXPECT_GE(goldens, 20);
}

TEST(ConvertToQ2Compile, TheFakeCompilerRefusesWhatNoActiveBlockDeclares)
{
    ConversionFolder folder;
    // Passing with 28Q2 selected shows that io_OUT1 matches IO_out1 whatever the case, and that
    // IO_ names in comments and quoted texts are not counted as uses.
    const QByteArray program = "  #define for28Q2\n' #define for40Q2\n"
                               "#ifdef for28Q2\n  symbol IO_out1 = B.1 ; Output\n#endif\n"
                               "#ifdef FOR40q2\n  symbol IO_in1 = D.1\n#endif\n"
                               "high io_OUT1 ' IO_in1 in a comment\nserout IO_out1, (\"IO_x\")\n";
    EXPECT_EQ(compile(folder, program).exitCode, 0);
    const Compiled wrongBlock = compile(folder, program + "low IO_in1\n");
    EXPECT_EQ(wrongBlock.exitCode, 1);
    EXPECT_TRUE(wrongBlock.report.contains("line 11: undeclared symbol IO_in1"));
    // With 40Q2 selected the declaration of IO_out1 drops out, and its first use is refused, spelt
    // as in the program.
    const Compiled other =
        compile(folder, fakecompiler::withFirstDefine(QString::fromUtf8(program), "40Q2").toUtf8());
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(other.report.contains("undeclared symbol io_OUT1"));
    // No IO_ name is used here, so the refusal comes from the missing #endif.
    EXPECT_EQ(compile(folder, "#ifdef x\nhigh 1\n").exitCode, 1);
}

// A stub language whose texts are the id in brackets.
class StubLanguage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook is set before the language is chosen, so that the choice already finds the
        // stub's texts.
        Foreign::setLanguageTableHook([](int, int id) {
            return QStringLiteral("[") + QString::number(id) + QStringLiteral("]");
        });
        Foreign::SetLanguage(QStringLiteral("German"), 0, nullptr);
    }
    void TearDown() override
    {
        // The language is set through static calls and outlives the fixture, so it is put back to
        // English for the tests that run afterwards.
        Foreign::setLanguageTableHook({});
        Foreign::SetLanguage(QStringLiteral("English"), 0, nullptr);
    }
};

// The pin list comes from the caller and not from the program, which uses just output 1. This
// gives header lines for pins that "high 1" alone would not bring in.
QByteArray convertWithPins(const char *switches, const char *pins)
{
    ConversionFolder folder;
    const QString path = folder.write("p.bas", "high 1\n");
    conversion::ConvertToQ2 q;
    EXPECT_TRUE(conversion::ConvertToQ2Probe::convertWithPins(q, QLatin1String(switches), path,
                                                              QLatin1String(pins)));
    return readFile(folder.path("p.bq2"));
}

TEST_F(StubLanguage, DescriptionsAndForAreTranslatedNamesAndMapsNever)
{
    // Descriptions show up as ids in brackets, while names such as IO_inpin3 and values such as
    // pinC.3 stay as they are. A translated name would break the program that refers to it.
    const QByteArray text = convertWithPins("-28Q2", " GX3 AX1 ");
    EXPECT_TRUE(text.contains("\nsymbol IO_inpin3   = pinC.3     ; [11767], [11774], Pin 3\n"));
    EXPECT_TRUE(text.contains("\nsymbol IO_out1     = B.1        ; [10930], [11775], Pin 1\n"));
    EXPECT_TRUE(text.contains("\nsymbol IO_adc1     = 1          ; [11412] 1\n"));
    EXPECT_TRUE(text.contains("\nlet adcsetup = %00000010 ' [11812] KOVRIN-28Q2    (18F25K22)\n"));
    EXPECT_TRUE(text.contains("\n' [11756] [11779] "));
    EXPECT_TRUE(text.endsWith("\nhigh IO_out1\n"));
}

TEST(ConvertToQ2TestLanguage, EveryIdPrefixFallsInACommentAndTheProgramsCompile)
{
    App app;
    // Test language 1 puts an id starting with "<" before the texts, which makes each one easy to
    // find in the output.
    app.numTestLanguage = 1;
    for (const char *switches : {"-20Q2", "-28Q2", "-40Q2", "-28Q2-40Q2", "", "-NOHUMAN-40Q2"}) {
        const QByteArray text = convertWithPins(switches, " GXS PC3 DX1 IR0 OR0 AX1 AX7 WX1 WX3 SX2 IXS ");
        int prefixes = 0;
        for (const QByteArray &line : text.split('\n')) {
            const qsizetype prefix = line.indexOf('<');
            if (prefix < 0)
                continue;
            ++prefixes;
            // The first comment sign must stand before the "<", otherwise the id would be read as
            // program code. The source "high 1" contains no "<" of its own.
            const qsizetype start = QString::fromUtf8(line).indexOf(QRegularExpression("['`;]"));
            EXPECT_TRUE(start >= 0 && start < prefix) << switches << ": " << line.toStdString();
        }
        // Guards against a pass in which no text carried an id and the loop checked nothing.
        EXPECT_GE(prefixes, 12) << switches;
        expectEveryTargetCompiles(QString::fromUtf8(switches), text);
    }
}

} // namespace
