/*
 * Checks the text that ConfigurationReport() builds from a ConfigurationInputs value. Its inputs
 * are plain values and two callbacks, one resolving folders and files and one naming the OEM
 * maker, so a test can fix everything that would differ between machines. fixedInputs() supplies
 * the common set, each test alters a few members, and most results are compared with a golden
 * file. The last test looks at the calls to the file callback instead of the text.
 */
#include "editor/ConfigurationReport.h"

#include "InfoWindowFixture.h"

namespace
{

using ostrel::test::editorFixture;

// Fixed inputs: the report is compared with golden files byte for byte.
ConfigurationInputs fixedInputs()
{
    ConfigurationInputs in;
    in.applicationName = "Ostrel";
    in.version = "1.0.0";
    in.osVersion = "Debian GNU/Linux 12 (bookworm) 6.1.0";
    in.q2Version = "2.0.5 (GCC 12.2.0, Qt 6.4.2)";
    in.buildEnvironment = "GCC 12.2.0, Qt 6.4.2";
    in.buildDate = QDateTime(QDate(2026, 12, 21), QTime(15, 10, 8));
    in.kovrinType = "08M2";
    in.portName = "USB0";
    // Stands in for the program's path lookup and touches no disk. The kind "temporary" with an
    // empty name is the folder itself; with ".bas" it is "/tmp/ostrel-Ab12/ostrelQx.bas".
    in.file = [](const QString &kind, const QString &name) -> QFileInfo {
        if (kind == "temporary")
            return QFileInfo(name.isEmpty() ? QString("/tmp/ostrel-Ab12")
                                            : "/tmp/ostrel-Ab12/ostrelQx" + name);
        if (kind == "compiler_tests")
            return QFileInfo("/opt/ostrel/compiler_tests");
        if (kind == "documents")
            return QFileInfo("/home/ann/Documents");
        if (kind == "settings")
            return QFileInfo(); // nothing resolvable: the row shows <NIL>
        // An empty kind is the program folder; kinds not handled above, such as "compiler", get
        // the compiler folder.
        return QFileInfo(kind.isEmpty() ? QString("/opt/ostrel") : "/opt/ostrel/compiler_mac");
    };
    return in;
}

QString golden(const char *name)
{
    return QString::fromUtf8(ostrel::test::readFile(editorFixture(name)));
}

TEST(ConfigurationReport, StandardEditionMatchesItsGoldenFile)
{
    EXPECT_EQ(ConfigurationReport(fixedInputs()), golden("report_standard.txt"));
}

TEST(ConfigurationReport, OemEditionNamesItsMakerAndDropsTheRemovedConversion)
{
    ConfigurationInputs in = fixedInputs();
    in.oemEdition = true;
    in.oemFullTitle = "Example Board Studio";
    in.oemManufacturer = [] { return std::optional<QString>("Example Boards Ltd"); };
    // The second entry has a blank in front and is all lower case, so the golden file also covers
    // how such entries are matched.
    in.oemRemoveMenuBarItems = "File_OemOpen, wizards_converttoq2,Help_About";
    in.specialEditionText = "Made for the example school.";
    EXPECT_EQ(ConfigurationReport(in), golden("report_oem.txt"));

    // An OEM file that cannot be opened or names no maker leaves the maker rows out.
    in.oemManufacturer = [] { return std::optional<QString>(); };
    const QString report = ConfigurationReport(in);
    EXPECT_FALSE(report.contains("OEM Manufacturer"));
    EXPECT_TRUE(report.contains("Application : Example Board Studio (Ostrel)\n"));
}

TEST(ConfigurationReport, CompilerTestsShowForNoAndTheTemporarySettingAsStored)
{
    ConfigurationInputs in = fixedInputs();
    in.openCompilerTests = "No";
    // The folder need not exist, since the setting is reported as it is stored.
    in.macTempPath = "/no/such/folder";
    EXPECT_EQ(ConfigurationReport(in), golden("report_compilertests.txt"));
}

TEST(ConfigurationReport, ResolvesTheTemporaryFolderTenTimesInRowOrder)
{
    ConfigurationInputs in = fixedInputs();
    QStringList asked;
    // The wrapper below replaces in.file, so the first callback is copied; calling in.file from
    // inside the wrapper would recurse without end.
    const auto real = in.file;
    in.file = [&](const QString &kind, const QString &name) {
        asked << kind + ":" + name;
        return real(kind, name);
    };
    ConfigurationReport(in);
    // Entries read "kind:name", so ":" alone is the program folder. Ten of the fourteen are
    // "temporary": two for the folder and the four extensions twice over.
    EXPECT_EQ(asked, QStringList({"temporary:", ":", "compiler:", "documents:", "temporary:",
                                  "settings:", "temporary:.bas", "temporary:.err", "temporary:.asm",
                                  "temporary:.lst", "temporary:.bas", "temporary:.err",
                                  "temporary:.asm", "temporary:.lst"}));
}

} // namespace
