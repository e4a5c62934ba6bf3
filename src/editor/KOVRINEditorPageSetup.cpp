// File > Page Setup: the platform's page-setup dialog, opened on the window's last setup.
// A confirmed setup becomes the window's and, for windows opened later, App's; the right
// margin marker moves to the page's printable width.

#include "editor/KOVRINEditor.h"

#include "app/App.h"
#include "editfield/CodeEditField.h"
#include "platformgui/ModalWindows.h"
#include "platformgui/PrinterSetup.h"

#include <QPageSetupDialog>
#include <QPrinter>

bool KOVRINEditor::_mnuFile_PageSetup_Action()
{
    QPrinter printer(QPrinter::HighResolution);
    // A setup string that does not read opens the dialog on the default setup.
    platform::PrinterSetup start;
    start.setSetupString(PrinterSetupString);
    start.applyTo(printer);

    // No parent: an application-modal dialog rather than a sheet on this window.
    QPageSetupDialog dialog(&printer, nullptr);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    platform::ModalWindows::current().runModal(dialog);
    if (dialog.result() != QDialog::Accepted)
        return true;

    const platform::PrinterSetup chosen(printer);
    PrinterSetupString = chosen.SetupString();
    theApp().PrinterSetupString = PrinterSetupString;
    mTestField->setRightMarginAtPixel(chosen.PrintableWidth());
    return true;
}
