/*
 * Shows the contexts of a highlight definition as a tree in a modal window, where their text
 * colour, background and bold, italic and underline flags can be changed. show() fills the tree
 * and runs the window. Each row carries a shared pointer to its context, and edits are written
 * straight into that context, so they are in the caller's definition at once and closing the
 * window does not undo them. The result member records that something was edited, while
 * btnSave_Action reports a written file separately through didSaveXmlFile and the two lastSave
 * strings.
 */
#include "options/SyntaxColors.h"

#include "options/OptionControls.h"

#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "platformgui/ColorChooser.h"
#include "platformgui/ModalWindows.h"
#include "platformgui/ScreenSize.h"
#include "syntax/HighlightContext.h"
#include "syntax/HighlightDefinition.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

// Lets a QVariant carry the shared pointer, which is how a row holds its context. It has to stand
// at global scope, ahead of the code that stores or reads such a value.
Q_DECLARE_METATYPE(std::shared_ptr<HighlightContext>)

namespace
{

// Set on the name cell only; contextOf and SwatchDelegate both look for the context there,
// whichever column they are dealing with.
constexpr int ContextRole = Qt::UserRole + 1;
// The order is shared with the heading text and the widths table in definitionColors_Open. A new
// column needs a change in all three, and in ColumnCount.
enum Column { NameColumn = 0, ColorColumn, BackColumn, BoldColumn, ItalicColumn, UnderlineColumn };
constexpr int ColumnCount = 6;
// proposedFileName searches for this text and also writes it out again in its own literal, so the
// two spellings must stay in step.
const QLatin1String ModifiedMarker("(Modified)");

// Contexts keep colours as 0xRRGGBB without alpha. The mask drops anything above that and the
// opaque alpha is put in: 0xFF8000 becomes 0xFFFF8000.
QColor colorOf(int rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | quint32(rgb & 0xFFFFFF)));
}

// A heading row exactly one list row high.
class HeadingRow final : public QHeaderView
{
public:
    HeadingRow() : QHeaderView(Qt::Horizontal) {}
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        // fitHeight counts the heading as one more row of RowHeight; a height chosen by the style
        // would make the list too tall or too short for its rows.
        size.setHeight(SyntaxColors::RowHeight);
        return size;
    }
};

// Rows one list row high, and the two colour swatches painted from the row's context each
// time they are drawn.
class SwatchDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The list is set to uniform row heights and fitHeight multiplies by RowHeight, so the
        // font or style must not decide the height.
        size.setHeight(SyntaxColors::RowHeight);
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const int column = index.column();
        // Reading the context at every paint means a changed colour needs no update of the row's
        // data, only a repaint of the viewport.
        const auto context = index.siblingAtColumn(NameColumn)
                                 .data(ContextRole)
                                 .value<std::shared_ptr<HighlightContext>>();
        // The name, the check boxes and rows without a context are left to the standard drawing.
        if ((column != ColorColumn && column != BackColumn) || !context) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The cell's own background (the selection's too) first, then the swatch.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, view);

        const QRect area = option.rect;
        // One pixel right of the centre in the 40-pixel columns, as the swatch always sat.
        const int x = area.left() + (area.width() - 18) / 2;
        const int y = area.top() + 2;
        // In a 40-pixel cell starting at 200, x is 200 + 22 / 2 = 211, so the square takes the
        // pixels 211 to 230.
        const QRect square(x, y, 20, 20);
        // The painter is shared with the other cells, so the pen and brush set here must be put
        // back.
        painter->save();
        if (column == ColorColumn) {
            painter->fillRect(square, colorOf(context->HighlightColor()));
        } else if (context->HasBackgroundColor()) {
            painter->fillRect(square, colorOf(context->BackgroundColor()));
        } else {
            // No background: the square's top-left to bottom-right diagonal.
            painter->setPen(QPen(option.palette.color(QPalette::Text), 1));
            painter->drawLine(x, y, x + 19, y + 19);
        }
        painter->setPen(QPen(QColor(0, 0, 0), 1));
        painter->setBrush(Qt::NoBrush);
        // A one-pixel outline is drawn one pixel wider and higher than its rectangle. Shrinking 20
        // to 19 puts it on the square's own outermost pixels.
        painter->drawRect(square.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

// Layout must come first: it creates the list and buttons that the other two calls set up.
SyntaxColors::SyntaxColors(QWidget *parent) : QDialog(parent)
{
    Layout();
    definitionColors_Open();
    App_Foreign();
}

SyntaxColors::~SyntaxColors() = default;

void SyntaxColors::Layout()
{
    setObjectName(QStringLiteral("SyntaxColors"));
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);

    mDefinitionColors = new QTreeWidget(this);
    mDefinitionColors->setObjectName(QStringLiteral("definitionColors"));
    mDefinitionColors->setHeader(new HeadingRow);
    mDefinitionColors->setItemDelegate(new SwatchDelegate(mDefinitionColors));
    mDefinitionColors->setColumnCount(ColumnCount);
    mDefinitionColors->setUniformRowHeights(true);
    mDefinitionColors->setSelectionMode(QAbstractItemView::SingleSelection);
    mDefinitionColors->setDragEnabled(false);
    mDefinitionColors->setSortingEnabled(false);
    mDefinitionColors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mDefinitionColors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No frame: the rows then fill the list's height exactly, as the height formula expects.
    mDefinitionColors->setFrameShape(QFrame::NoFrame);
    mDefinitionColors->setFont(OptionControls::smallSystemFont());
    // Mouse presses in the list are delivered to its viewport, not to the tree widget, so the
    // filter has to sit there for eventFilter to see them.
    mDefinitionColors->viewport()->installEventFilter(this);

    mBtnOk = new QPushButton(this);
    mBtnOk->setObjectName(QStringLiteral("btnOk"));
    mBtnOk->setDefault(true);
    mBtnSave = new QPushButton(this);
    mBtnSave->setObjectName(QStringLiteral("btnSave"));
    // An auto-default button becomes the default while it has the focus; switching that off keeps
    // Return on OK.
    mBtnSave->setAutoDefault(false);
    QWidget::setTabOrder(mDefinitionColors, mBtnOk);
    QWidget::setTabOrder(mBtnOk, mBtnSave);

    // Started by collapsing a row. As a single-shot timer it is restarted by every further
    // collapse, so several in quick succession lead to one refit, 5 ms after the last.
    mSizeTimer = new QTimer(this);
    mSizeTimer->setObjectName(QStringLiteral("sizeTimer"));
    mSizeTimer->setSingleShot(true);
    mSizeTimer->setInterval(5);

    connect(mDefinitionColors, &QTreeWidget::itemExpanded, this,
            &SyntaxColors::definitionColors_ExpandRow);
    connect(mDefinitionColors, &QTreeWidget::itemCollapsed, this,
            &SyntaxColors::definitionColors_CollapseRow);
    connect(mDefinitionColors, &QTreeWidget::itemChanged, this,
            &SyntaxColors::definitionColors_CellAction);
    connect(mDefinitionColors->header(), &QHeaderView::sectionClicked, this,
            &SyntaxColors::definitionColors_SortColumn);
    connect(mBtnOk, &QPushButton::clicked, this, &SyntaxColors::btnOk_Action);
    connect(mBtnSave, &QPushButton::clicked, this, &SyntaxColors::btnSave_Action);
    connect(mSizeTimer, &QTimer::timeout, this, &SyntaxColors::sizeTimer_Action);

    // The height of 300 holds only until the list is filled and fitHeight works out the real one.
    setFixedSize(WindowWidth, 300);
}

void SyntaxColors::definitionColors_Open()
{
    const QString headings =
        Foreign::Foreign(11587, QStringLiteral("Name")) + QStringLiteral("\tColor\tBack\tB\tI\tU");
    mDefinitionColors->setHeaderLabels(headings.split(QLatin1Char('\t')));
    QHeaderView *header = mDefinitionColors->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // Keeps a larger minimum width of the style from getting in the way of the 24-pixel columns.
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    // Indexed by Column. The first entry is not used, because the name column stretches over what
    // the other five leave: the window's width less 152 pixels.
    const int widths[] = {0, 40, 40, 24, 24, 24};
    for (int column = ColorColumn; column < ColumnCount; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, widths[column]);
    }
    header->setSortIndicatorShown(false);
}

void SyntaxColors::App_Foreign()
{
    mBtnOk->setText(Foreign::Foreign(10000, QStringLiteral("OK")));
    mBtnSave->setText(Foreign::Foreign(11667, QStringLiteral("Save XML")));
}

// Returns whether a style was edited, after the modal loop has ended. The caller's own object is
// edited, not a copy, so the caller has to refresh whatever displays it when this returns true.
bool SyntaxColors::show(std::shared_ptr<HighlightDefinition> definitionToEdit)
{
    // The window edits a definition; without one there is nothing to show.
    if (!definitionToEdit)
        return false;
    didSaveXmlFile = false;
    definition = std::move(definitionToEdit);
    showDefinition();
    setWindowTitle(definition->Name());
    platform::ModalWindows::current().runModal(*this);
    return result;
}

void SyntaxColors::showDefinition()
{
    ShowContexts(definition->Contexts(), nullptr);
}

// Gives null for a null row and for a row without a stored context; callers must test for it.
std::shared_ptr<HighlightContext> SyntaxColors::contextOf(const QTreeWidgetItem *row)
{
    if (!row)
        return nullptr;
    return row->data(NameColumn, ContextRole).value<std::shared_ptr<HighlightContext>>();
}

// Adds one level of contexts, under parent or at the top when parent is null. Deeper levels come
// through the signal: expanding a folder row raises itemExpanded, definitionColors_ExpandRow calls
// back here with the sub-contexts, and so on until a level has no folders.
void SyntaxColors::ShowContexts(const QList<std::shared_ptr<HighlightContext>> &contexts,
                                QTreeWidgetItem *parent)
{
    for (const auto &context : contexts) {
        auto *row = new QTreeWidgetItem;
        row->setText(NameColumn, context->Name());
        row->setData(NameColumn, ContextRole, QVariant::fromValue(context));
        // Without Qt::ItemIsEditable the names cannot be typed over, while the check boxes still
        // answer the mouse.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const bool folder = !context->Contexts().isEmpty();
        // A folder row has no children yet at this point, and loses them again when collapsed, so
        // its expand indicator must be forced or it could not be opened.
        row->setChildIndicatorPolicy(folder ? QTreeWidgetItem::ShowIndicator
                                            : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        {
            // Filling is no change of the user's: the check boxes raise nothing.
            const QSignalBlocker quiet(mDefinitionColors);
            if (parent)
                parent->addChild(row);
            else
                mDefinitionColors->addTopLevelItem(row);
            // Were signals not blocked, each of these would reach definitionColors_CellAction,
            // which sets result, and show() would report an edit the user never made. The block
            // ends before the row is expanded, because that step needs its signal.
            row->setCheckState(BoldColumn, context->Bold() ? Qt::Checked : Qt::Unchecked);
            row->setCheckState(ItalicColumn, context->Italic() ? Qt::Checked : Qt::Unchecked);
            row->setCheckState(UnderlineColumn, context->Underline() ? Qt::Checked : Qt::Unchecked);
        }
        // A folder's expansion adds its sub-contexts below it at once.
        if (folder)
            row->setExpanded(true);
    }
    fitHeight();
}

// Counts rows whose ancestors are all expanded. A folder with three plain children next to one
// plain row gives 5 when open and 2 when closed.
int SyntaxColors::shownRowCount() const
{
    int count = 0;
    // A std::function rather than auto, so that the lambda can call itself by name.
    std::function<void(QTreeWidgetItem *)> visit = [&](QTreeWidgetItem *row) {
        ++count;
        if (row->isExpanded())
            for (int i = 0; i < row->childCount(); ++i)
                visit(row->child(i));
    };
    for (int i = 0; i < mDefinitionColors->topLevelItemCount(); ++i)
        visit(mDefinitionColors->topLevelItem(i));
    return count;
}

void SyntaxColors::fitHeight()
{
    // The extra row is the heading: five shown rows need six times RowHeight, plus the strip for
    // the buttons.
    int height = RowHeight * (shownRowCount() + 1) + ButtonStrip;
    // The whole window stays on the screen, so OK and Save XML can always be reached; the
    // list scrolls instead.
    const int frame = isVisible() ? frameGeometry().height() - geometry().height() : 0;
    // The title bar and borders can only be measured once the window is visible; before that they
    // count as 0.
    const int available = platform::ScreenSize::current().availableHeight() - frame;
    // The cap is skipped when the screen reports too little room for even one row above the
    // buttons, since the window would then shrink to something unusable.
    const bool capped = available > ButtonStrip + RowHeight && height > available;
    if (capped)
        height = available;
    mDefinitionColors->setVerticalScrollBarPolicy(capped ? Qt::ScrollBarAsNeeded
                                                         : Qt::ScrollBarAlwaysOff);
    // The changed size leads to resizeEvent, where placeControls moves the list and buttons to
    // match.
    setFixedSize(WindowWidth, height);
}

// The buttons hang from the bottom edge: 26 pixels high, starting 40 above it, which leaves 14
// below. Save XML ends at 133 and OK starts at 145.
void SyntaxColors::placeControls()
{
    const int h = height();
    mDefinitionColors->setGeometry(0, 0, WindowWidth, h - ButtonStrip);
    mBtnSave->setGeometry(53, h - 40, 80, 26);
    mBtnOk->setGeometry(145, h - 40, 80, 26);
}

void SyntaxColors::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

// takeChildren only detaches the rows, so they have to be deleted here. The contexts survive this,
// as the definition holds them too.
void SyntaxColors::definitionColors_ExpandRow(QTreeWidgetItem *row)
{
    // The children are built afresh from the contexts, with the flags they hold now.
    qDeleteAll(row->takeChildren());
    const auto context = contextOf(row);
    if (context)
        ShowContexts(context->Contexts(), row);
    else
        fitHeight();
}

void SyntaxColors::definitionColors_CollapseRow(QTreeWidgetItem *row)
{
    // The row's children are dropped, not hidden; definitionColors_ExpandRow builds them again
    // from the contexts, so no edit is lost.
    qDeleteAll(row->takeChildren());
    mSizeTimer->start();
}

void SyntaxColors::sizeTimer_Action()
{
    fitHeight();
}

// Takes the sort indicator off all sections; the rows stay in the order of the definition's
// contexts.
bool SyntaxColors::definitionColors_SortColumn(int)
{
    mDefinitionColors->header()->setSortIndicator(-1, Qt::AscendingOrder);
    return true;
}

// Reached by the user's toggles, since filling the list blocks the signal. The flag goes into the
// shared context immediately.
void SyntaxColors::definitionColors_CellAction(QTreeWidgetItem *row, int column)
{
    const auto context = contextOf(row);
    if (!context)
        return;
    const bool checked = row->checkState(column) == Qt::Checked;
    if (column == BoldColumn)
        context->setBold(checked);
    else if (column == ItalicColumn)
        context->setItalic(checked);
    else if (column == UnderlineColumn)
        context->setUnderline(checked);
    result = true;
}

bool SyntaxColors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mDefinitionColors->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The position is relative to the viewport, which is what itemAt and columnAt expect. A
        // press below the last row finds no item and takes the normal route.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (QTreeWidgetItem *row = mDefinitionColors->itemAt(at))
            return definitionColors_CellClick(row, mDefinitionColors->columnAt(at.x()));
    }
    return QDialog::eventFilter(watched, event);
}

// The return value goes back through eventFilter: true swallows the press, false lets the list
// handle it.
bool SyntaxColors::definitionColors_CellClick(QTreeWidgetItem *row, int column)
{
    const auto context = contextOf(row);
    if (!context)
        return true;
    // The lambda holds its own shared pointer to the context, so it stays valid even if the row is
    // rebuilt before the chooser opens, and the call is dropped if the window is destroyed first.
    if (column == ColorColumn || column == BackColumn) {
        // The chooser opens once the list has finished with the press.
        QTimer::singleShot(0, this, [this, context, column] { chooseColor(context, column); });
    }
    // The list goes on with the press: the row is selected, a check box toggles.
    return false;
}

void SyntaxColors::chooseColor(const std::shared_ptr<HighlightContext> &context, int column)
{
    const bool text = column == ColorColumn;
    const int start = text ? context->HighlightColor() : context->BackgroundColor();
    const QString prompt = context->Name() + (text ? QStringLiteral(" highlight color")
                                                   : QStringLiteral(" back color"));
    const QColor chosen = platform::ColorChooser::current().chooseColor(colorOf(start), prompt);
    // An invalid colour means nothing was chosen: the context and result stay untouched.
    if (!chosen.isValid())
        return;
    // Drops the alpha to get back to the form contexts store: 0xFFFF8000 becomes 0xFF8000.
    const int rgb = int(chosen.rgb() & 0xFFFFFF);
    if (text)
        context->setHighlightColor(rgb);
    else
        context->setBackgroundColor(rgb); // black removes the background
    // Confirming counts as a change, the same colour too.
    result = true;
    mDefinitionColors->viewport()->update();
}

void SyntaxColors::btnOk_Action()
{
    close();
}

// QDialog calls this for Escape. It ends the window just as OK does, and edits already made stay
// in the definition.
void SyntaxColors::reject()
{
    close();
}

// Every change is already in the contexts: closing only closes. QDialog's own handler would
// turn the close back into reject().
void SyntaxColors::closeEvent(QCloseEvent *event)
{
    event->accept();
}

// Cuts the name at an existing marker before adding one, so repeated saves don't pile them up:
// both "Basic" and "Basic (modified) 2" give "Basic (Modified).xml".
QString SyntaxColors::proposedFileName(const QString &definitionName)
{
    QString stem = definitionName;
    const int marker = stem.indexOf(ModifiedMarker, 0, Qt::CaseInsensitive);
    if (marker >= 0)
        stem.truncate(marker);
    return stem.trimmed() + QStringLiteral(" (Modified).xml");
}

// Removes one ".xml" ending in any letter case: "Basic.XML" gives "Basic", and "Basic.txt" stays
// as it is.
QString SyntaxColors::nameFromFileName(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return fileName.left(fileName.size() - 4);
    return fileName;
}

void SyntaxColors::btnSave_Action()
{
    if (!definition)
        return;
    const QString chosen =
        CrossPlatform::FileXmlSaveAsDialogue(proposedFileName(definition->Name()));
    // An empty path means no file was chosen, and the definition keeps its name.
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    const QString name = nameFromFileName(file.fileName());
    // The file carries the new name; a failed write gives the old one back, so neither the
    // window's report nor the definition names a file that was never written.
    const QString previousName = definition->Name();
    definition->setName(name);
    if (!definition->SaveAsXml(file)) {
        definition->setName(previousName);
        CrossPlatform::MsgBox(Foreign::Foreign(11668, QStringLiteral("Error saving")), 0,
                              QString());
        return;
    }
    // Set only after a successful write. With several saves the strings describe the last one, and
    // a later failure leaves them alone.
    didSaveXmlFile = true;
    lastSaveXmlFileName = file.absoluteFilePath();
    lastSaveXmlName = name;
}
