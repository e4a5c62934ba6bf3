// The window's printing: the page setup it prints with (kept as text in the window and, for
// windows opened later, in App until the program quits) and the page loop that hands the
// document to the edit control's printer page by page.
//
// The pages are drawn in points (1/72 inch) inside the printable area, whatever the
// printer's resolution: the edit control's font is sized in pixels, which a point matches.

#include "editor/KOVRINEditor.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "editfield/CodeEditField.h"
#include "editfield/CodeEditFieldPrinter.h"
#include "editor/PrintPages.h"
#include "platformgui/ModalWindows.h"
#include "platformgui/PrinterSetup.h"
#include "text/DataRange.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace
{

// A printer set up as text says; text that does not read leaves the default setup.
void applySetupString(QPrinter &printer, const QString &text)
{
    platform::PrinterSetup setup;
    setup.setSetupString(text);
    setup.applyTo(printer);
}

} // namespace

bool KOVRINEditor::_mnuFile_Print_Action()
{
    print();
    return true;
}

void KOVRINEditor::print()
{
    QPrinter printer(QPrinter::HighResolution);
    applySetupString(printer, PrinterSetupString);
    QPrintDialog dialog(&printer, nullptr);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    platform::ModalWindows::current().runModal(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    QPainter g;
    if (!g.begin(&printer)) {
        CrossPlatform::Say(Foreign::Foreign(12023, QStringLiteral("The print job could not be started.")), 48,
                           CrossPlatform::ApplicationName());
        return;
    }
    // Points, from the top left of the printable area.
    const double scale = printer.resolution() / 72.0;
    g.scale(scale, scale);
    const QRect device = platform::PrinterSetup::PageArea(printer);
    const int left = 0;
    const int top = 0;
    const int width = int(device.width() / scale);
    const int height = int(device.height() / scale);

    const auto P = mTestField->CodeEditFieldPrinter(&g);
    const bool numbers = mTestField->DisplayLineNumbers();
    PrintPages pages;
    pages.frame = [&] {
        g.save();
        g.setPen(QColor(0xCC, 0xCC, 0xCC));
        g.setBrush(Qt::NoBrush);
        g.drawRect(left, top, width, height);
        g.restore();
    };
    pages.drawBlock = [&](const DataRange &range) {
        return P->DrawBlock(left, top, width, height, &range, true, numbers);
    };
    pages.resumeRow = [&] { return P->ResumeRow(); };
    pages.newPage = [&] { return printer.newPage(); };
    pages.run(mTestField->LineCount() - 1);
    g.end();
}
