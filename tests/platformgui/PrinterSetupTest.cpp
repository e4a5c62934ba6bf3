/*
 * Checks that a printer name and page layout survive two journeys: through the one-line text of
 * SetupString and setSetupString, and through a QPrinter with applyTo and the constructor that
 * reads a printer back. Damaged text has to be refused and leave a default setup. The printer
 * tests use PDF output, so they need no device.
 */
#include "platformgui/PrinterSetup.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <gtest/gtest.h>

using platform::PrinterSetup;

namespace
{

QPageLayout layout(QPageSize size, QPageLayout::Orientation o, QMarginsF m)
{
    return QPageLayout(size, o, m, QPageLayout::Point);
}

PrinterSetup a4Landscape()
{
    PrinterSetup s;
    // The name holds ';' and '=', which separate the fields of the text form, and a "%20" that
    // looks like an escape. It comes back unchanged only if the writer escapes it and the reader
    // undoes that exactly once.
    s.setPrinterName(QStringLiteral("Office; 2nd=floor %20"));
    s.setPageLayout(layout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                           QMarginsF(10.5, 20, 30, 40.25)));
    return s;
}

} // namespace

TEST(PrinterSetup, TextGivesBackNameAndLayout)
{
    PrinterSetup custom;
    custom.setPageLayout(layout(QPageSize(QSizeF(300.5, 400), QPageSize::Point),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    PrinterSetup nameOnly;
    nameOnly.setPrinterName(QStringLiteral("Laser"));

    // The third setup has a name but no valid layout, so the text must also be able to say that a
    // layout is absent.
    for (const PrinterSetup &s : {a4Landscape(), custom, nameOnly}) {
        const QString text = s.SetupString();
        EXPECT_FALSE(text.contains(QLatin1Char('\n')));
        PrinterSetup back;
        ASSERT_TRUE(back.setSetupString(text)) << text.toStdString();
        EXPECT_EQ(back.PrinterName(), s.PrinterName());
        EXPECT_EQ(back.PageLayout().isValid(), s.PageLayout().isValid());
        if (s.PageLayout().isValid()) {
            EXPECT_TRUE(back.PageLayout().isEquivalentTo(s.PageLayout())) << text.toStdString();
        }
        EXPECT_EQ(back.SetupString(), text);
    }
    EXPECT_EQ(PrinterSetup().SetupString(), QString());
}

TEST(PrinterSetup, UnreadableTextLeavesTheDefaultSetup)
{
    const QString good = a4Landscape().SetupString();
    // Most entries change one thing in a good text. A replace() that finds nothing returns the
    // good text, which would be accepted and fail the test, so the entries also pin the spelling
    // of the fields. A left margin of 900 is refused because landscape A4 is only 842 points wide.
    const QString damaged[] = {
        QStringLiteral("garbage"),
        QString(good).replace(QStringLiteral("page-setup/1"), QStringLiteral("page-setup/2")),
        good.left(good.size() / 2),
        QString(good).replace(QStringLiteral("landscape"), QStringLiteral("sideways")),
        QString(good).replace(QStringLiteral("paper=A4"), QStringLiteral("paper=Napkin")),
        QString(good).replace(QStringLiteral("margins=10.5"), QStringLiteral("margins=-1")),
        QString(good).replace(QStringLiteral("margins=10.5"), QStringLiteral("margins=nan")),
        QString(good).replace(QStringLiteral("margins=10.5"), QStringLiteral("margins=900")),
        good + QStringLiteral(";colour=blue"),
        QStringLiteral("page-setup/1;printer=;paper=Custom;size=1e300,5;orientation=portrait;"
                       "margins=0,0,0,0"),
        QStringLiteral("page-setup/1;paper=A4"),
    };
    for (const QString &text : damaged) {
        // Starts from a filled setup, so isDefault() below proves that a refused text also
        // discards the earlier values.
        PrinterSetup s = a4Landscape();
        EXPECT_FALSE(s.setSetupString(text)) << text.toStdString();
        EXPECT_TRUE(s.isDefault()) << text.toStdString();
    }
    PrinterSetup s = a4Landscape();
    // Empty text is the written form of a default setup, so it is accepted, yet it still clears
    // what was there.
    EXPECT_TRUE(s.setSetupString(QString()));
    EXPECT_TRUE(s.isDefault());
}

TEST(PrinterSetup, AppliesToAFilePrinterWithoutTurningItIntoADevicePrinter)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    a4Landscape().applyTo(printer);
    // The setup names a printer, and giving a QPrinter a device name can switch it from PDF to
    // native output.
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(10.5, 20, 30, 40.25));

    // What the printer holds reads back as the same setup (a file printer has no name).
    const PrinterSetup back(printer);
    EXPECT_EQ(back.PrinterName(), QString());
    EXPECT_TRUE(back.PageLayout().isEquivalentTo(a4Landscape().PageLayout()));
}

TEST(PrinterSetup, PageAreaIsThePrintableRectInDeviceUnitsAtTheOrigin)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(144);
    printer.setPageLayout(
        layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 72, 36, 72)));
    // A4 is 595 x 842 points; at twice 72 dpi the device units are half points.
    const QRect area = PrinterSetup::PageArea(printer);
    // The area starts at the origin, not at the margin offset, which would be (72, 144) in device
    // units here.
    EXPECT_EQ(area.topLeft(), QPoint(0, 0));
    // 523 printable points make 1046 units and 698 make 1396. The tolerance of 2 units is one
    // point, for rounding.
    EXPECT_NEAR(area.width(), (595 - 72) * 2, 2);
    EXPECT_NEAR(area.height(), (842 - 144) * 2, 2);
    // PrintableWidth stays in points whatever the resolution, and is 0 without a valid layout.
    EXPECT_EQ(PrinterSetup(printer).PrintableWidth(), 595 - 72);
    EXPECT_EQ(PrinterSetup().PrintableWidth(), 0);
}
