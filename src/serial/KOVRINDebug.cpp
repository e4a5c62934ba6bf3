/*
 * Shows a chip's debug packets live in a modal table of bytes or words. Open() derives the packet
 * header and bit rate from the chip type and opens the port; SetVarNames() then builds the rows
 * and configures the decoder, so it has to follow. After that, incoming bytes pass through
 * PollSerial to the decoder, which updates both lists and calls back for each changed value. The
 * application-wide flgDebugShowWords decides which list is on screen, and both the drawing code
 * and the callback read it.
 */
#include "serial/KOVRINDebug.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "serial/DebugLayouts.h"
#include "serial/DebugLine.h"
#include "serial/DisconnectedTitle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>

namespace
{

// Name, decimal, hex and bits, in that order; ShowVarValue addresses the cells by these indexes.
constexpr int kColumns = 4;

// The framework's Val(): the number at the start of the text, 0 when there is none.
double LeadingNumber(const QString &text)
{
    // end moves past an optional sign, digits and one fraction. "16.5MHz" gives 16.5; "MHz" leaves
    // an empty text, whose conversion fails and gives 0. Leading blanks are not skipped, so
    // callers trim first.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        ++end;
        while (end < text.size() && text[end].isDigit())
            ++end;
    }
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

// Used to pad with zeros: "0" + "A" stays "0A", while "0" + "1F" is cut to "1F".
QString LastOf(const QString &text, int count)
{
    return text.right(count);
}

} // namespace

KOVRINDebug::KOVRINDebug(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KOVRINDebug"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(371, 299);
    setWindowTitle(QStringLiteral("Debug..."));

    lstVariables = new QTableWidget(0, kColumns, this);
    lstVariables->setObjectName(QStringLiteral("lstVariables"));
    lstVariables->setGeometry(0, 0, 371, 246);
    lstVariables->setSortingEnabled(false);
    lstVariables->verticalHeader()->hide();
    // List rows of one text line, not the table's taller default.
    lstVariables->verticalHeader()->setDefaultSectionSize(lstVariables->fontMetrics().height() + 4);
    lstVariables->setShowGrid(true);
    lstVariables->setSelectionMode(QAbstractItemView::SingleSelection);
    lstVariables->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstVariables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstVariables->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstVariables->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstVariables->horizontalHeader()->setSortIndicatorShown(false);
    lstVariables->horizontalHeader()->setStretchLastSection(true);
    lstVariables->horizontalHeader()->setHighlightSections(false);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(261, 258, 90, 28);
    // Neither default nor cancel button: Return presses nothing.
    btnClose->setAutoDefault(false);
    btnClose->setDefault(false);

    popMHz = new QComboBox(this);
    popMHz->setObjectName(QStringLiteral("popMHz"));
    popMHz->setGeometry(19, 258, 92, 28);
    {
        // These entries are provisional; Event_Open replaces them with the translated ones that
        // the chip type offers, or hides the box.
        const QSignalBlocker blocker(popMHz);
        popMHz->addItems({QStringLiteral("4MHz"), QStringLiteral("8MHz"), QStringLiteral("16MHz")});
        popMHz->setCurrentIndex(0);
    }

    chkDebugShowWords = new QCheckBox(QStringLiteral("Words"), this);
    chkDebugShowWords->setObjectName(QStringLiteral("chkDebugShowWords"));
    chkDebugShowWords->setGeometry(154, 262, 75, 20);

    setTabOrder(lstVariables, btnClose);
    setTabOrder(btnClose, popMHz);
    setTabOrder(popMHz, chkDebugShowWords);

    sp = makeSerialPort();
    sp->setBaud(CrossPlatform::BaudIndex(4800));

    connect(lstVariables->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &KOVRINDebug::lstVariables_SortColumn);
    connect(btnClose, &QPushButton::clicked, this, &KOVRINDebug::btnClose_Action);
    // activated: only the user's choice, never a selection made by the program.
    connect(popMHz, &QComboBox::activated, this, &KOVRINDebug::popMHz_Change);
    connect(chkDebugShowWords, &QCheckBox::clicked, this, &KOVRINDebug::chkDebugShowWords_Action);
    connect(sp.get(), &QIODevice::readyRead, this, &KOVRINDebug::sp_DataAvailable);
    connect(sp.get(), &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { sp_Error(int(error)); });

    // The decoder reports changes of both lists, but only those of the visible one may be drawn,
    // because row numbers of the two lists mean different variables. A change in the hidden list
    // is kept in its row and appears when the view is switched.
    decoder.setValueChanged([this](bool wordList, int row, int size, int value) {
        if (wordList == theApp().flgDebugShowWords)
            ShowVarValue(row, size, value);
    });
}

KOVRINDebug::~KOVRINDebug()
{
    // Covers a window that was opened but destroyed without passing through done().
    CloseSerialPort();
}

void KOVRINDebug::Open()
{
    Event_Open();
}

// The initial headings come from one text split at its spaces, so a translated heading must be a
// single word.
void KOVRINDebug::App_Foreign()
{
    setWindowTitle(Foreign::Foreign(1212, QStringLiteral("Debug...")));
    // The list's initial headings; SetVarNames replaces them before the window shows.
    lstVariables->setHorizontalHeaderLabels(
        Foreign::Foreign(11689, QStringLiteral("Name Decimal Binary  Hex"))
            .split(QLatin1Char(' '), Qt::SkipEmptyParts));
    btnClose->setText(Foreign::Foreign(1003, QStringLiteral("Close")));
    chkDebugShowWords->setText(Foreign::Foreign(11690, QStringLiteral("Words")));
}

void KOVRINDebug::Event_Open()
{
    App &app = theApp();
    App_Foreign();
    // Kept until SetVarNames hands it to the decoder; both steps read the chip type, which must
    // not change between them.
    header = DebugHeader(app.useKovrinType);

    const DebugLine line = DebugLineFor(app.useKovrinType);
    baseBaudRate = line.baseBaudRate;
    {
        const QSignalBlocker blocker(popMHz);
        if (line.clockEntries == 0) {
            popMHz->hide();
        } else {
            popMHz->clear();
            popMHz->addItem(Foreign::Foreign(11691, QStringLiteral("4MHz")));
            popMHz->addItem(Foreign::Foreign(11692, QStringLiteral("8MHz")));
            // A type with only two entries cannot offer 16 MHz, so a stored clock of 16 or more is
            // set back to 4 MHz; otherwise the port would open at a rate that the box cannot show.
            if (line.clockEntries == 3)
                popMHz->addItem(Foreign::Foreign(11693, QStringLiteral("16MHz")));
            else if (GetMHz(app.useDebugMHz) >= 16)
                app.useDebugMHz = Foreign::Foreign(11691, QStringLiteral("4MHz"));
        }
    }

    {
        const QSignalBlocker blocker(chkDebugShowWords);
        chkDebugShowWords->setChecked(app.flgDebugShowWords);
    }

    // isHidden() reports only the explicit hide() above. isVisible() would be false for every type
    // here, since the window itself is not shown yet.
    if (!popMHz->isHidden()) {
        // Only an entry that matches the stored clock is selected; the rate still follows
        // the stored text when none does.
        const QSignalBlocker blocker(popMHz);
        int match = -1;
        for (int i = 0; i < popMHz->count(); ++i) {
            if (popMHz->itemText(i).compare(app.useDebugMHz, Qt::CaseInsensitive) == 0)
                match = i;
        }
        // -1 clears the selection. A stored "32MHz" on a "28E" selects nothing, yet the port opens
        // at 4800 * 32 / 4 = 38400.
        popMHz->setCurrentIndex(match);
    }

    // Comes last because the rate depends on baseBaudRate and on the stored clock, which may have
    // been corrected above.
    OpenSerialPort(GetBaudRate());
}

void KOVRINDebug::SetVarNames()
{
    App &app = theApp();
    table.SetVarNames(DebugLayoutFor(app.useKovrinType), varNameList.get());
    // Must follow the table's SetVarNames, because the packet size includes the table's block
    // size. For "08G2" that is 64 header bytes and 56 data bytes, 120 in all.
    decoder.Configure(header);
    // The box follows the setting, which a calibration run may have changed after the
    // window was created.
    {
        const QSignalBlocker blocker(chkDebugShowWords);
        chkDebugShowWords->setChecked(app.flgDebugShowWords);
    }
    ShowVarNames();
}

int KOVRINDebug::GetMHz(const QString &text)
{
    // The unit is cut off in any letter case and with or without a space before it: "8 MHz"
    // becomes "8 " and, trimmed again, 8.
    QString clock = text.trimmed();
    const QString unit = Foreign::Foreign(11694, QStringLiteral("MHZ"));
    if (!unit.isEmpty() && clock.right(unit.size()).compare(unit, Qt::CaseInsensitive) == 0)
        clock.chop(unit.size());
    const double value = std::trunc(LeadingNumber(clock.trimmed()));
    // Only these clocks are accepted, after the fraction is dropped: "16.9MHz" counts as 16.
    for (int mhz : {4, 8, 16, 32, 64}) {
        if (value == mhz)
            return mhz;
    }
    // Anything else, an empty text included, counts as 4, the clock at which the base rate applies
    // unchanged.
    return 4;
}

int KOVRINDebug::GetBaudRate() const
{
    const App &app = theApp();
    // Types with a fixed rate ignore the stored clock, which may stem from another chip type.
    if (DebugLineFor(app.useKovrinType).clockEntries == 0)
        return baseBaudRate;
    // The rate grows with the clock: a base of 4800 gives 9600 at 8 MHz and 19200 at 16 MHz.
    // Event_Open must have set baseBaudRate before.
    return int(double(baseBaudRate) * GetMHz(app.useDebugMHz) / 4.0);
}

bool KOVRINDebug::OpenSerialPort(int baud)
{
    const bool open =
        CrossPlatform::OpenSerialPort(sp, theApp().usePortName, baud, QStringLiteral("Debug")) !=
        nullptr;
    if (open) {
        // DTR stays off; a pseudo-terminal has no modem lines, which is no failure here.
        sp->setDataTerminalReady(false);
        sp->clearError();
        // Takes off the mark that sp_Error added; a title without it stays as it is.
        setWindowTitle(DisconnectedTitle(windowTitle(), false));
    }
    return open;
}

void KOVRINDebug::CloseSerialPort()
{
    CrossPlatform::CloseSerialPort(sp);
}

void KOVRINDebug::sp_DataAvailable()
{
    PollSerial();
}

void KOVRINDebug::sp_Error(int error)
{
    // The device went away (the cable pulled, the line hung up): every further read fails at
    // once, so the port would report the error in a busy loop. Let go of it and keep the
    // window and what it shows, its title saying the port is lost; choosing a clock opens it
    // again.
    if ((error == QSerialPort::ReadError || error == QSerialPort::ResourceError) &&
        !sp->IsPortName.isEmpty()) {
        CloseSerialPort();
        setWindowTitle(DisconnectedTitle(windowTitle(), true));
    }
}

void KOVRINDebug::PollSerial()
{
    if (!sp->isOpen())
        return;
    const QByteArray bytes = sp->readAll();
    if (bytes.isEmpty())
        return;
    // Bytes that arrive before the table exists are dropped.
    if (table.maxB() < 0)
        return;
    // Changed cells have already been redrawn through the callback when Feed returns. The title is
    // set once per read even if several packets were completed, and not at all for a partial one.
    if (decoder.Feed(bytes) > 0)
        SetCountedTitle();
}

void KOVRINDebug::SetCountedTitle()
{
    // The base title is taken once, at the first packet, and cut at its first bracket: "Debugging
    // (Waiting)" becomes "Debugging", then "Debugging (1)" and so on.
    if (originalTitle.isEmpty()) {
        originalTitle = windowTitle();
        const qsizetype bracket = originalTitle.indexOf(QLatin1Char('('));
        if (bracket >= 0)
            originalTitle = originalTitle.left(bracket).trimmed();
    }
    setWindowTitle(originalTitle + QStringLiteral(" (") + QString::number(decoder.sampleCount()) +
                   QLatin1Char(')'));
}

// Drawing goes through this choice, so the flag must be set before the rows are redrawn.
const std::vector<DebugRow> &KOVRINDebug::ShownRows() const
{
    return theApp().flgDebugShowWords ? table.wRows : table.bRows;
}

void KOVRINDebug::ShowVarNames()
{
    // Drops the cells of the previous view. Afterwards table row r stands for index r of the shown
    // list, which the decoder's callback relies on.
    lstVariables->setRowCount(0);
    QStringList headings = {Foreign::Foreign(11587, QStringLiteral("Name")),
                            Foreign::Foreign(11106, QStringLiteral("Decimal")),
                            Foreign::Foreign(11108, QStringLiteral("Hex"))};
    // The word view's fourth heading is blank: its one-byte register rows still show bits.
    headings.append(theApp().flgDebugShowWords ? QStringLiteral(" ")
                                               : Foreign::Foreign(11107, QStringLiteral("Binary")));
    lstVariables->setHorizontalHeaderLabels(headings);
    ApplyColumnWidths();

    const std::vector<DebugRow> &rows = ShownRows();
    // The rows must exist before setItem, which does not place an item outside the table.
    lstVariables->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        lstVariables->setItem(r, 0, new QTableWidgetItem(rows[size_t(r)].name));
        // Empty items are put in now because ShowVarValue sets their text without testing for a
        // missing one.
        for (int c = 1; c < kColumns; ++c)
            lstVariables->setItem(r, c, new QTableWidgetItem());
    }
}

void KOVRINDebug::ApplyColumnWidths()
{
    // Three columns of 22 % each; the last one takes the rest.
    const int width = lstVariables->width() - 2 * lstVariables->frameWidth();
    // Integer arithmetic: an inner width of 369 gives 369 * 22 / 100 = 81 pixels a column and
    // leaves 126 for the last.
    for (int c = 0; c < kColumns - 1; ++c)
        lstVariables->horizontalHeader()->resizeSection(c, width * 22 / 100);
}

void KOVRINDebug::ShowVarValue(int row, int size, int value)
{
    if (row < 0 || row >= lstVariables->rowCount())
        return;
    const QString hex = QString::number(value, 16).toUpper();
    lstVariables->item(row, 1)->setText(QString::number(value));
    // A byte of 10 shows as "$0A" and "%00001010"; seven zeros suffice in front, since the number
    // has at least one digit. Size 0 leaves the bits cell blank.
    if (size == 0 || size == 1) {
        lstVariables->item(row, 2)->setText(QLatin1Char('$') + LastOf(QLatin1Char('0') + hex, 2));
        if (size == 1)
            lstVariables->item(row, 3)->setText(
                QLatin1Char('%') + LastOf(QStringLiteral("0000000") + QString::number(value, 2), 8));
    } else {
        // Words get four hex digits and no bits: 300 is 12C and shows as "$012C".
        lstVariables->item(row, 2)->setText(QLatin1Char('$') +
                                            LastOf(QStringLiteral("000") + hex, 4));
    }
}

void KOVRINDebug::ShowVarValues()
{
    // Until a packet has been decoded the rows hold -1, which is a marker and not a value to draw.
    if (decoder.sampleCount() <= 0)
        return;
    const std::vector<DebugRow> &rows = ShownRows();
    for (int r = 0; r < int(rows.size()); ++r)
        ShowVarValue(r, rows[size_t(r)].size, rows[size_t(r)].value);
}

void KOVRINDebug::lstVariables_SortColumn(int)
{
    // A heading click never sorts and marks no heading as sorted.
    lstVariables->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void KOVRINDebug::btnClose_Action()
{
    close();
}

void KOVRINDebug::popMHz_Change(int index)
{
    if (index < 0)
        return;
    // Stored first, because GetBaudRate reads it from there. Choosing the entry already selected
    // also arrives here, so it serves to reopen a lost port.
    theApp().useDebugMHz = popMHz->itemText(index);
    OpenSerialPort(GetBaudRate());
}

void KOVRINDebug::chkDebugShowWords_Action(bool checked)
{
    // Has to change before the redraw, which picks the list by this flag. Without rows, only the
    // setting changes.
    theApp().flgDebugShowWords = checked;
    if (table.maxB() >= 0) {
        ShowVarNames();
        // ShowVarNames leaves the value cells empty and the decoder reports only changes, so a
        // variable that stays constant would remain blank without this.
        ShowVarValues();
    }
}

void KOVRINDebug::done(int result)
{
    // Every way out (Close, the close box, Esc) ends here.
    if (!closed) {
        // Set before the cleanup, so that a second call of done() does not run it again.
        closed = true;
        Event_Close();
    }
    QDialog::done(result);
}

void KOVRINDebug::Event_Close()
{
    // Runs before QDialog::done, so the port is released by the time exec() returns to the caller.
    CloseSerialPort();
}
