// The window's printing: the page setup it prints with (kept as text in the window and, for
// windows opened later, in App until the program quits) and the page loop that hands the
// document to the edit control's printer page by page.
//
// The pages are drawn in points (1/72 inch) inside the printable area, whatever the
// printer's resolution.

#include "editor/KOVRINEditor.h"

#include "app/App.h"
#include "editfield/CodeEditField.h"
#include "editfield/CodeEditFieldPrinter.h"
#include "platformgui/PrinterSetup.h"
#include "text/DataRange.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace
{

bool showPrintDialog(QPrinter &printer)
{
    QPrintDialog d(&printer, nullptr);
    return d.exec() == QDialog::Accepted;
}

std::function<bool(QPrinter &)> &printDialog()
{
    static std::function<bool(QPrinter &)> dialog = showPrintDialog;
    return dialog;
}

// A printer set up as text says; text that does not read leaves the default setup.
void applySetupString(QPrinter &printer, const QString &text)
{
    platform::PrinterSetup setup;
    setup.setSetupString(text);
    setup.applyTo(printer);
}

} // namespace

void KOVRINEditor::setPrintDialog(std::function<bool(QPrinter &)> dialog)
{
    printDialog() = dialog ? std::move(dialog) : showPrintDialog;
}

bool KOVRINEditor::_mnuFile_Print_Action()
{
    print();
    return true;
}

void KOVRINEditor::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!PrinterSetupString.isEmpty())
        applySetupString(printer, PrinterSetupString);
    if (!printDialog()(printer))
        return;
    QPainter g;
    if (!g.begin(&printer))
        return;
    // Points, from the top left of the printable area.
    g.scale(printer.logicalDpiX() / 72.0, printer.logicalDpiY() / 72.0);
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    const int left = 0;
    const int top = 0;
    const int width = int(area.width());
    const int height = int(area.height());

    const auto P = mTestField->CodeEditFieldPrinter(&g);
    const int last = mTestField->LineCount() - 1;
    DataRange R(0, last);
    const bool numbers = mTestField->DisplayLineNumbers();
    const auto frame = [&] {
        g.save();
        g.setPen(QColor(0xCC, 0xCC, 0xCC));
        g.setBrush(Qt::NoBrush);
        g.drawRect(left, top, width, height);
        g.restore();
    };
    // Every call must print something (a whole line or more rows of a long one); a call that
    // makes no progress ends the job rather than looping on it.
    int before = -1;
    int beforeRows = 0;
    frame();
    int I = P->DrawBlock(left, top, width, height, &R, true, numbers);
    while (I < last && (I > before || P->ResumeRow() > beforeRows)) {
        before = I;
        beforeRows = P->ResumeRow();
        R = DataRange(I + 1, last - (I + 1));
        if (!printer.newPage())
            break;
        frame();
        I = P->DrawBlock(left, top, width, height, &R, true, numbers);
    }
    g.end();
}
