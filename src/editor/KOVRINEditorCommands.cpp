// The editor window's File > Open Samples and the OEM edition's three Help manuals.

#include "editor/KOVRINEditor.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"

void KOVRINEditor::BindCommands()
{
    bind(QStringLiteral("mnuFile_OemOpenSamples"), &KOVRINEditor::_mnuFile_OemOpenSamples_Action);
    bind(QStringLiteral("mnuHelp_OemManual1"), &KOVRINEditor::_mnuHelp_OemManual1_Action);
    bind(QStringLiteral("mnuHelp_OemManual2"), &KOVRINEditor::_mnuHelp_OemManual2_Action);
    bind(QStringLiteral("mnuHelp_OemManual3"), &KOVRINEditor::_mnuHelp_OemManual3_Action);
}

bool KOVRINEditor::_mnuFile_OemOpenSamples_Action()
{
    // Without a samples folder the dialog opens where it opened last. The setting holds the
    // last chosen file and the dialog opens in its folder: a closing "/" names the folder.
    const QFileInfo samples = CrossPlatform::Path(QStringLiteral("samples"));
    if (!samples.filePath().isEmpty() && samples.isDir())
        theApp().useLastSourceDirectory = samples.absoluteFilePath() + u'/';
    OpenThis(std::nullopt);
    return true;
}

namespace
{

// The OEM file names the manual; ShowPdf takes it as a file name inside the OEM manuals.
void showOemManual(const char *key)
{
    CrossPlatform::ShowPdf(Foreign::ForeignOem(QString::fromLatin1(key)),
                           QStringLiteral("oemdatasheets"));
}

} // namespace

bool KOVRINEditor::_mnuHelp_OemManual1_Action()
{
    showOemManual("[PDF_Manual1]");
    return true;
}

bool KOVRINEditor::_mnuHelp_OemManual2_Action()
{
    showOemManual("[PDF_Manual2]");
    return true;
}

bool KOVRINEditor::_mnuHelp_OemManual3_Action()
{
    showOemManual("[PDF_Manual3]");
    return true;
}
