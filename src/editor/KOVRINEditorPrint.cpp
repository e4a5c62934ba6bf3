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
#include "text/DataRange.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace
{

bool showPrintDialog(QPrinter &printer)
{
    QPrintDialog d(&printer, nullptr);
    return d.exec() == QDialog::Accepted;
}

bool showPageSetupDialog(QPrinter &printer)
{
    QPageSetupDialog d(&printer, nullptr);
    return d.exec() == QDialog::Accepted;
}

std::function<bool(QPrinter &)> &printDialog()
{
    static std::function<bool(QPrinter &)> dialog = showPrintDialog;
    return dialog;
}

std::function<bool(QPrinter &)> &pageSetupDialog()
{
    static std::function<bool(QPrinter &)> dialog = showPageSetupDialog;
    return dialog;
}

// A page setup as text: "size=<key>;orientation=<0|1>;margins=<l>,<t>,<r>,<b>" in points.
QString setupString(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    return QStringLiteral("size=%1;orientation=%2;margins=%3,%4,%5,%6")
        .arg(layout.pageSize().key())
        .arg(layout.orientation() == QPageLayout::Landscape ? 1 : 0)
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom());
}

// Parts that do not read are left as the printer has them.
void applySetupString(QPrinter &printer, const QString &setup)
{
    for (const QString &part : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("size")) {
            for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
                const auto size = QPageSize::PageSizeId(id);
                if (QPageSize::key(size) == value) {
                    printer.setPageSize(QPageSize(size));
                    break;
                }
            }
        } else if (key == QLatin1String("orientation")) {
            printer.setPageOrientation(value == QLatin1String("1") ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
        } else if (key == QLatin1String("margins")) {
            const QStringList v = value.split(QLatin1Char(','));
            bool ok = v.size() == 4;
            double m[4] = {0, 0, 0, 0};
            for (int i = 0; ok && i < 4; ++i)
                m[i] = v[i].toDouble(&ok);
            if (ok)
                printer.setPageMargins(QMarginsF(m[0], m[1], m[2], m[3]), QPageLayout::Point);
        }
    }
}

} // namespace

void KOVRINEditor::setPrintDialog(std::function<bool(QPrinter &)> dialog)
{
    printDialog() = dialog ? std::move(dialog) : showPrintDialog;
}

void KOVRINEditor::setPageSetupDialog(std::function<bool(QPrinter &)> dialog)
{
    pageSetupDialog() = dialog ? std::move(dialog) : showPageSetupDialog;
}

bool KOVRINEditor::_mnuFile_PageSetup_Action()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!PrinterSetupString.isEmpty())
        applySetupString(printer, PrinterSetupString);
    if (!pageSetupDialog()(printer))
        return true;
    PrinterSetupString = setupString(printer);
    theApp().PrinterSetupString = PrinterSetupString;
    mTestField->setRightMarginAtPixel(
        int(printer.pageLayout().paintRect(QPageLayout::Point).width()));
    return true;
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
