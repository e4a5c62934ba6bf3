/*
 * Builds a plain-text report row by row from a ConfigurationInputs value, and fills such a value
 * from the running program. ConfigurationReport drives one ReportWriter from top to bottom; the
 * writer appends each row to a single string and turns file lookups into absolute paths or <NIL>.
 * A path is looked up just as its row is written, so moving a row also moves its lookup.
 * ConfigurationInputs::current reads plain values at once but hands over the OEM maker and the
 * file lookup as functions, which run only when the report reaches them.
 */
#include "editor/ConfigurationReport.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/Settings.h"
#include "app/Special_Edition.h"
#include "conversion/Q2Wizard.h"
#include "platform/BuildInformation.h"

namespace
{

// Shared by the writer, which returns it for a lookup without a path, and commandLineForm, which
// must recognise it to keep it out of MacStrip.
const QString kNil = QStringLiteral("<NIL>");

// A path in the form command lines take it; <NIL> stays as it is.
QString commandLineForm(const QString &path)
{
    return path == kNil ? path : CrossPlatform::MacStrip(path);
}

class ReportWriter
{
public:
    // Keeps a reference, not a copy, so the inputs must outlive the writer.
    explicit ReportWriter(const ConfigurationInputs &in) : in_(in) {}

    void line(const QString &text) { text_ += text + CrossPlatform::lineBreak(); }
    // Only the label goes through Foreign, by its id; the value follows unchanged after one space,
    // as in "Version : 1.2".
    void labelled(int id, const char *label, const QString &value)
    {
        line(Foreign::Foreign(id, QLatin1String(label)) + u' ' + value);
    }
    void translated(int id, const char *text) { line(Foreign::Foreign(id, QLatin1String(text))); }
    void blank() { line(QString()); }

    // The absolute path of a logical folder, or <NIL>.
    QString folder(const QString &kind) const { return path(in_.file(kind, QString())); }
    // The absolute path of this run's temporary file with that extension, or <NIL>.
    QString temporaryFile(const QString &extension) const
    {
        return path(in_.file(QStringLiteral("temporary"), extension));
    }

    QString text() const { return text_; }

private:
    static QString path(const QFileInfo &file)
    {
        // Emptiness is tested on the path as given, before it is made absolute; a relative path is
        // resolved against the current directory.
        return file.filePath().isEmpty() ? kNil : file.absoluteFilePath();
    }
    const ConfigurationInputs &in_;
    QString text_;
};

// Writes four bare paths without labels. Each call looks them up afresh, so the two calls in a
// report make eight lookups.
void compilationFiles(ReportWriter &w, bool converted)
{
    for (const char *extension : {".bas", ".err", ".asm", ".lst"}) {
        const QString path = w.temporaryFile(QLatin1String(extension));
        w.line(converted ? commandLineForm(path) : path);
    }
}

} // namespace

QString ConfigurationReport(const ConfigurationInputs &in)
{
    ReportWriter w(in);
    if (!in.specialEditionText.isEmpty()) {
        w.labelled(11484, "This is a Special Edition of", in.applicationName);
        w.blank();
        w.line(in.specialEditionText);
        w.blank();
    }
    // An OEM edition shows its own title with the application name in parentheses, "Title (Name)";
    // other editions show the name alone.
    if (in.oemEdition)
        w.labelled(11485, "Application :",
                   in.oemFullTitle + QStringLiteral(" (") + in.applicationName + u')');
    else
        w.labelled(11485, "Application :", in.applicationName);
    w.labelled(11486, "Version :", in.version);
    w.labelled(11487, "Platform :", in.osVersion);
    w.blank();

    // The function is tested before the call because calling an empty std::function throws.
    // Without a maker, both the row and its blank line are left out.
    if (in.oemEdition && in.oemManufacturer) {
        if (const std::optional<QString> maker = in.oemManufacturer()) {
            w.labelled(11814, "OEM Manufacturer :", *maker);
            w.blank();
        }
    }
    // A substring search that ignores case: the wizard's version is left out when the list of
    // removed menu items mentions its command.
    if (!in.oemRemoveMenuBarItems.contains(QLatin1String("Wizards_ConvertToQ2"),
                                           Qt::CaseInsensitive)) {
        w.labelled(11488, "Q2 Conversion Wizard Version :", in.q2Version);
        w.blank();
    }
    w.labelled(11489, "Build Environment :", in.buildEnvironment);
    w.labelled(11490, "Build Date :",
               in.buildDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    w.blank();
    // Part of every report that support readers compare; the storage kind never changes.
    w.labelled(11492, "TextStorageType :", QStringLiteral("1"));
    w.blank();
    w.labelled(11493, "Current Mode :", in.kovrinType);
    w.labelled(11494, "Current Port :", in.portName);
    w.blank();
    if (!in.macTempPath.isEmpty())
        w.labelled(11496, "User supplied MacTempPath :", in.macTempPath);
    else
        w.translated(11495, "No user supplied MacTempPath");
    w.blank();
    w.translated(11497, "MacStripped Paths ...");
    w.blank();
    // The same folder is looked up again for the raw paths below, so one report asks for it twice,
    // besides the lookups for the example files.
    w.labelled(11498, "Temporary Path :", commandLineForm(w.folder(QStringLiteral("temporary"))));
    w.blank();
    w.translated(11499, "Raw ( internal ) paths ...");
    w.blank();
    // An empty kind asks for the application's own folder.
    w.labelled(11500, "Application Path :", w.folder(QString()));
    w.labelled(11501, "Compiler Path :", w.folder(QStringLiteral("compiler")));
    w.labelled(11502, "Documents Path :", w.folder(QStringLiteral("documents")));
    w.labelled(11498, "Temporary Path :", w.folder(QStringLiteral("temporary")));
    w.labelled(11503, "Settings Path :", w.folder(QStringLiteral("settings")));
    w.blank();
    w.translated(11504, "MacStripped compilation file details ( example filenames only ) ...");
    w.blank();
    compilationFiles(w, true);
    w.blank();
    w.translated(11505, "Compilation file details ( internal - example filenames only ) ...");
    w.blank();
    compilationFiles(w, false);
    if (!in.openCompilerTests.isEmpty()) {
        // Untranslated, and shown for "No" too: only an empty setting hides them.
        w.blank();
        w.line(QStringLiteral("Compiler Tests Enabled : ") + in.openCompilerTests);
        w.line(QStringLiteral("Compiler Tests Path : ") +
               w.folder(QStringLiteral("compiler_tests")));
    }
    return w.text();
}

// The result is a snapshot: its texts are copies, and neither lambda captures anything, so it
// holds no reference to app or build and can outlive this call.
ConfigurationInputs ConfigurationInputs::current()
{
    const platform::BuildInformation &build = platform::BuildInformation::current();
    const App &app = theApp();
    ConfigurationInputs in;
    in.applicationName = CrossPlatform::ApplicationName();
    in.specialEditionText = Special_Edition::Special_Edition_Text();
    in.oemEdition = app.flgOemVersion;
    if (in.oemEdition)
        in.oemFullTitle = Foreign::ForeignOem(app.oemFullTitle);
    in.version = build.versionText();
    in.osVersion = CrossPlatform::GetOsVersionString();
    // The section is chosen before the read, and the file is closed before the text is resolved. A
    // failed open returns early, with nothing to close.
    in.oemManufacturer = []() -> std::optional<QString> {
        if (!Settings::OpenOemFile(QString()))
            return std::nullopt;
        Settings::SetSection(QStringLiteral("Text"));
        const QString maker = Settings::ReadString(QStringLiteral("Manufacturer"), QString());
        Settings::CloseOemFile();
        return Foreign::ForeignOem(maker);
    };
    in.oemRemoveMenuBarItems = app.oemRemoveMenuBarItems;
    in.q2Version = Q2Wizard::Version();
    in.buildEnvironment = build.buildEnvironment();
    in.buildDate = build.buildDate();
    in.kovrinType = app.useKovrinType;
    in.portName = app.usePortName;
    in.macTempPath = app.useMacTempPath;
    in.openCompilerTests = app.secretOpenCompilerTests;
    in.file = [](const QString &kind, const QString &name) {
        return CrossPlatform::File(kind, name);
    };
    return in;
}
