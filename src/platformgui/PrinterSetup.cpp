/*
 * Carries a printer's name and page layout between printers and a line of text. SetupString writes
 * the fields separated by semicolons, and setSetupString reads them back, checking every part
 * before it accepts any. applyTo hands the result to a printer, where an empty name or an invalid
 * layout means that part is left alone. The two size queries measure the printable area, one in
 * points and one in device units.
 */
#include "platformgui/PrinterSetup.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QUrl>

#include <cmath>

namespace platform
{

namespace
{

// Written as the first field and compared whole on reading, so a change to the line's format needs
// a new value here.
const QString Version = QStringLiteral("page-setup/1");

// Larger than any paper a printer takes (5 m), so a damaged number cannot make a layout that
// overflows the device's integer coordinates.
constexpr double LargestSide = 14400.0;

QString number(double v)
{
    return QString::number(v, 'g', 10);
}

// Encoding the value turns any ";" in it into "%3B", so a printer name cannot break the line into
// extra fields. The commas inside sizes and margins become "%2C" and are decoded before they are
// split.
QString field(const QString &key, const QString &value)
{
    return key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

bool readNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// The standard paper named key, or Custom.
QPageSize::PageSizeId sizeOfKey(const QString &key)
{
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto size = QPageSize::PageSizeId(id);
        if (size != QPageSize::Custom && QPageSize::key(size) == key)
            return size;
    }
    // Also the answer for an unknown name, so the caller must check whether the text really said
    // "Custom".
    return QPageSize::Custom;
}

} // namespace

// The name is kept only for native output; a printer writing PDF gives a setup without one.
PrinterSetup::PrinterSetup(const QPrinter &printer)
    : mPrinterName(printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName()
                                                                     : QString()),
      mLayout(printer.pageLayout())
{
}

QString PrinterSetup::SetupString() const
{
    if (isDefault())
        return QString();
    // An A4 page gives
    // "page-setup/1;printer=Office;paper=A4;size=595%2C842;orientation=portrait;margins=36%2C36%2C36%2C36",
    // the margins running left, top, right, bottom. A setup with only a name stops after the
    // printer field.
    QStringList fields{Version, field(QStringLiteral("printer"), mPrinterName)};
    if (mLayout.isValid()) {
        const QPageSize size = mLayout.pageSize();
        const QSizeF points = size.size(QPageSize::Point);
        const QMarginsF m = mLayout.margins(QPageLayout::Point);
        fields << field(QStringLiteral("paper"), size.id() == QPageSize::Custom
                                                     ? QStringLiteral("Custom")
                                                     : size.key())
               << field(QStringLiteral("size"), number(points.width()) + QLatin1Char(',')
                                                    + number(points.height()))
               << field(QStringLiteral("orientation"),
                        mLayout.orientation() == QPageLayout::Landscape
                            ? QStringLiteral("landscape")
                            : QStringLiteral("portrait"))
               << field(QStringLiteral("margins"), QStringList{number(m.left()), number(m.top()),
                                                               number(m.right()),
                                                               number(m.bottom())}
                                                       .join(QLatin1Char(',')));
    }
    return fields.join(QLatin1Char(';'));
}

bool PrinterSetup::setSetupString(const QString &text)
{
    *this = PrinterSetup();
    if (text.isEmpty())
        return true;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.value(0) != Version)
        return false;

    QString printer, paper, size, orientation, margins;
    bool hasPrinter = false;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const qsizetype eq = fields[i].indexOf(QLatin1Char('='));
        // Refuses a field without "=" and one with an empty key. An empty value is allowed.
        if (eq <= 0)
            return false;
        const QString key = fields[i].left(eq);
        const QString value =
            QUrl::fromPercentEncoding(fields[i].mid(eq + 1).toLatin1());
        // Fields may come in any order, and a repeated key keeps its last value. An unknown key
        // refuses the whole line.
        QString *slot = key == QLatin1String("printer")       ? &printer
                        : key == QLatin1String("paper")       ? &paper
                        : key == QLatin1String("size")        ? &size
                        : key == QLatin1String("orientation") ? &orientation
                        : key == QLatin1String("margins")     ? &margins
                                                              : nullptr;
        if (!slot)
            return false;
        *slot = value;
        // A flag is needed because a setup without a printer name writes "printer=", whose value
        // is empty too.
        hasPrinter |= slot == &printer;
    }
    if (!hasPrinter)
        return false;

    // Built aside and copied over at the very end, so each failure below leaves this object at the
    // default set on entry.
    PrinterSetup read;
    read.mPrinterName = printer;
    // One layout field with a value makes all four necessary: a missing one fails its own check
    // below.
    const bool hasLayout =
        !paper.isEmpty() || !size.isEmpty() || !orientation.isEmpty() || !margins.isEmpty();
    if (hasLayout) {
        const QStringList sides = size.split(QLatin1Char(','));
        const QStringList edges = margins.split(QLatin1Char(','));
        if (sides.size() != 2 || edges.size() != 4)
            return false;
        double w = 0, h = 0;
        if (!readNumber(sides[0], w) || !readNumber(sides[1], h) || w <= 0 || h <= 0
            || w > LargestSide || h > LargestSide)
            return false;
        double m[4];
        for (int i = 0; i < 4; ++i)
            if (!readNumber(edges[i], m[i]) || m[i] < 0)
                return false;
        QPageLayout::Orientation o;
        if (orientation == QLatin1String("portrait"))
            o = QPageLayout::Portrait;
        else if (orientation == QLatin1String("landscape"))
            o = QPageLayout::Landscape;
        else
            return false;
        const QPageSize::PageSizeId id = sizeOfKey(paper);
        if (id == QPageSize::Custom && paper != QLatin1String("Custom"))
            return false;
        // The stored size shapes the page only for Custom; a standard paper takes its measures
        // from Qt.
        const QPageSize pageSize = id == QPageSize::Custom
                                       ? QPageSize(QSizeF(w, h), QPageSize::Point)
                                       : QPageSize(id);
        // The margins must leave something to print on the page as it lies.
        QSizeF page = pageSize.size(QPageSize::Point);
        // A4 is 595 by 842 points upright, so in landscape left and right margins are held against
        // 842, top and bottom against 595.
        if (o == QPageLayout::Landscape)
            page.transpose();
        if (m[0] + m[2] >= page.width() || m[1] + m[3] >= page.height())
            return false;
        read.mLayout = QPageLayout(pageSize, o, QMarginsF(m[0], m[1], m[2], m[3]),
                                   QPageLayout::Point);
        if (!read.mLayout.isValid())
            return false;
    }
    *this = read;
    return true;
}

void PrinterSetup::applyTo(QPrinter &printer) const
{
    // The printer is chosen before the layout, so that the layout is offered to the device that
    // will print it.
    if (!mPrinterName.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat
        && QPrinterInfo::availablePrinterNames().contains(mPrinterName))
        printer.setPrinterName(mPrinterName);
    if (!mLayout.isValid())
        return;
    // A refused layout is retried as paper and orientation alone, giving up its margins.
    if (!printer.setPageLayout(mLayout)) {
        printer.setPageSize(mLayout.pageSize());
        printer.setPageOrientation(mLayout.orientation());
    }
}

int PrinterSetup::PrintableWidth() const
{
    // A4 portrait with side margins of 36 points gives 595 - 72 = 523. A fraction is cut off, not
    // rounded.
    return mLayout.isValid() ? int(mLayout.paintRect(QPageLayout::Point).width()) : 0;
}

QRect PrinterSetup::PageArea(const QPrinter &printer)
{
    // paintRectPixels places the area by its margins from the paper's edge; only its width and
    // height are kept.
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    return QRect(0, 0, paint.width(), paint.height());
}

} // namespace platform
