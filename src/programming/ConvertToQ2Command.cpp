#include "programming/ConvertToQ2Command.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "conversion/Q2Wizard.h"
#include "programming/ErrorReport.h"
#include "programming/KovrinDriver.h"
#include "programming/KovrinEditorHost.h"
#include "programming/KovrinGlobals.h"
#include "programming/TemporaryFiles.h"

#include <QFile>

namespace Kovrin
{

namespace
{

Q2Hooks &hooks()
{
    static Q2Hooks h;
    return h;
}

// Holds the lock while the conversion uses the temporary files, and removes them at the end.
class ConversionGuard
{
public:
    ConversionGuard(QFileInfo source, QFileInfo result, const QString &title)
        : source_(std::move(source)), result_(std::move(result))
    {
        globals().locked = title;
    }
    ~ConversionGuard()
    {
        DeleteFile(source_);
        // A folder in the result's place is not the conversion's to remove.
        if (!result_.isDir())
            DeleteFile(result_);
        globals().locked.clear();
    }
    ConversionGuard(const ConversionGuard &) = delete;
    ConversionGuard &operator=(const ConversionGuard &) = delete;

private:
    QFileInfo source_;
    QFileInfo result_;
};

// Asks whether to switch to the conversion's target; Yes stores it.
void offerTarget(const QString &switches)
{
    App &app = theApp();
    const QString title = Foreign::Foreign(11604, QStringLiteral("Converted to KOVRIN-Q2"));
    const int yesNoQuestion = 36;
    if (switches.contains(QLatin1String("-20Q2"), Qt::CaseInsensitive)) {
        if (app.useKovrinType.compare(QLatin1String("20Q2"), Qt::CaseInsensitive) == 0)
            return;
        if (CrossPlatform::MsgBox(
                Foreign::Foreign(11603, QStringLiteral("Do you want to change KOVRIN Mode to 20Q2 ?")),
                yesNoQuestion, title) == 6)
            app.useKovrinType = QStringLiteral("20Q2");
        return;
    }
    if (app.useKovrinType.compare(QLatin1String("28Q2 / 40Q2"), Qt::CaseInsensitive) == 0)
        return;
    const bool has28 = switches.contains(QLatin1String("-28Q2"), Qt::CaseInsensitive);
    const bool has40 = switches.contains(QLatin1String("-40Q2"), Qt::CaseInsensitive);
    QString name = QStringLiteral("28Q2 / 40Q2");
    if (has28 && !has40)
        name = QStringLiteral("28Q2");
    else if (has40 && !has28)
        name = QStringLiteral("40Q2");
    if (CrossPlatform::MsgBox(
            Foreign::Foreign(11605, QStringLiteral("Do you want to change KOVRIN Mode to")) + u' ' +
                name + QStringLiteral(" ?"),
            yesNoQuestion, title) == 6)
        app.useKovrinType = QStringLiteral("28Q2 / 40Q2");
}

// The switches that convert without the conversion window ("-ABOUT" wins over them).
bool isDirectConversion(const QString &options)
{
    const auto has = [&options](const char *name) {
        return options.contains(QLatin1String(name), Qt::CaseInsensitive);
    };
    return has("-NOPOPUP") && !has("-POPUP") && !has("-ABOUT");
}

} // namespace

void setQ2Hooks(Q2Hooks h)
{
    hooks() = std::move(h);
}

void ConvertToQ2(KovrinEditorHost *editorHost)
{
    const EditorRef editor(editorHost);
    if (!editor)
        return;
    const QString title = Foreign::Foreign(11602, QStringLiteral("Convert to Q2"));
    if (!globals().locked.isEmpty()) {
        RefuseWhileLocked(title);
        return;
    }
    const QFileInfo source = CrossPlatform::File(QStringLiteral("temporary"), QStringLiteral(".bas"));
    const QFileInfo result = CrossPlatform::File(QStringLiteral("temporary"), QStringLiteral(".bq2"));
    ConversionGuard guard(source, result, title);

    if (!source.filePath().isEmpty())
        WriteTemporarySource(source, ToLfLineEnds(editor->Text()).toUtf8(), nullptr);
    if (!FileWasSavedOkay(source, title))
        return;
    // A result left from an earlier conversion must not pass for this run's: the result counts
    // only when this run wrote it.
    QFile::remove(result.absoluteFilePath());
    const bool stale = QFileInfo::exists(result.absoluteFilePath());
    const QString options = theApp().useQ2ConvertOptions;
    const auto run = hooks().run ? hooks().run : Q2Wizard::Run;
    const bool ran = run(options, source.absoluteFilePath());
    const QFileInfo written(result.absoluteFilePath());
    const bool wrote = !stale && written.isFile();
    if (!ran || !wrote) {
        // The direct conversion returns false though it wrote the result: open it, and only
        // that (nothing stored, no question).
        if (wrote && isDirectConversion(options) && hooks().openUntitled)
            hooks().openUntitled(result, true);
        return;
    }
    const QString switches = (hooks().switches ? hooks().switches() : Q2Wizard::switches()).trimmed();
    theApp().useQ2ConvertOptions = switches;
    offerTarget(switches);
    if (hooks().openUntitled)
        hooks().openUntitled(result, true);
}

} // namespace Kovrin
