#pragma once
// A page setup that outlives the printer it was made on: the printer's name and its page
// layout, kept as one line of text between uses of the print and page-setup dialogs.

#include <QPageLayout>
#include <QRect>
#include <QString>

class QPrinter;

namespace platform
{

class PrinterSetup
{
public:
    // The default setup: no printer chosen, the printer's own page layout.
    PrinterSetup() = default;
    // What printer is set to now.
    explicit PrinterSetup(const QPrinter &printer);

    QString PrinterName() const { return mPrinterName; }
    void setPrinterName(const QString &name) { mPrinterName = name; }
    // An invalid layout means the printer's own.
    QPageLayout PageLayout() const { return mLayout; }
    void setPageLayout(const QPageLayout &layout) { mLayout = layout; }
    bool isDefault() const { return mPrinterName.isEmpty() && !mLayout.isValid(); }

    // One versioned line; empty for the default setup.
    QString SetupString() const;
    // Reads a line SetupString made. Text that does not read as a whole (damaged, from
    // another version, a layout that cannot exist) leaves the default setup and gives false;
    // an empty text is the default setup and gives true.
    bool setSetupString(const QString &text);

    // Gives printer this setup. A printer name is applied only to a printer that prints to
    // a device and only when that printer is still installed: Qt would otherwise turn the
    // job into a PDF file. A layout the printer refuses keeps at least its paper and
    // orientation.
    void applyTo(QPrinter &printer) const;

    // The printable width of the layout in points (1/72 inch); 0 for the default setup.
    int PrintableWidth() const;

    // The printable area of printer in its device units, with the painter's origin (the
    // top left of the printable area) at (0, 0).
    static QRect PageArea(const QPrinter &printer);

private:
    QString mPrinterName;
    QPageLayout mLayout;
};

} // namespace platform
