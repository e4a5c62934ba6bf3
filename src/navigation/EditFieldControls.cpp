/*
 * Paints the strip and turns mouse presses into label jumps. The two are coupled: drawStrip
 * measures both areas with the font it draws in and leaves their widths in SelectionInfoWidth and
 * SymbolsWidth, which the mouse rule and the menu position read afterwards. The setters store a
 * value and schedule a repaint. The label shown comes from the owner window's LabelStripHost side,
 * but the menu's entries come from the GetSymbols handler, so the two sources have to agree. A
 * chosen entry performs the jump itself, and SymbolSelected is called after it.
 */
#include "navigation/EditFieldControls.h"

#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "editfield/EditFieldGlobals.h"
#include "navigation/DynamicLabelListMenuItem.h"
#include "navigation/MenuPresenter.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace
{

constexpr int kNote = 64;

// One source shared by all strips, made on first use and empty until setPictureSource fills it.
std::function<std::shared_ptr<QImage>(const QString &)> &pictureSource()
{
    static std::function<std::shared_ptr<QImage>(const QString &)> source;
    return source;
}

std::shared_ptr<QImage> picture(const QString &name)
{
    // A missing source, a missing picture and a null image all come out as nullptr, so callers
    // need a single test.
    auto image = pictureSource() ? pictureSource()(name) : nullptr;
    return image && !image->isNull() ? image : nullptr;
}

QString checkSyntaxHint()
{
    return Foreign::Foreign(11670, QStringLiteral("Use Check Syntax to create label list"));
}

} // namespace

EditFieldControls::EditFieldControls(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fieldInfo"));
    setFocusPolicy(Qt::NoFocus);
}

void EditFieldControls::setPictureSource(
    std::function<std::shared_ptr<QImage>(const QString &)> source)
{
    // Strips already on screen are not repainted here; they pick up the new source at their next
    // paint.
    pictureSource() = std::move(source);
}

void EditFieldControls::setTextSelectionInfo(const QString &value)
{
    // The area widths are measured again only when the scheduled paint runs; until then a press is
    // judged by the old ones.
    mTextselectioninfo = value;
    update();
}

void EditFieldControls::setcurrentSymbol(const std::optional<DocumentSymbol> &value)
{
    mCurrentsymbol = value;
    update();
}

QString EditFieldControls::caretText(int line, int column, int length)
{
    QString text = QString::number(line) + QLatin1Char(':') + QString::number(column);
    if (length > 0)
        text += QStringLiteral(" (") + QString::number(length) + QLatin1Char(')');
    return text;
}

QString EditFieldControls::Text() const
{
    // The cast gives null both when the window has gone and when it is no LabelStripHost; either
    // way the hint is shown.
    const auto *host = dynamic_cast<const LabelStripHost *>(calledByForm.data());
    const LabelDict labels = host ? host->labelDict() : nullptr;
    if (!labels)
        return checkSyntaxHint();
    if (labels->empty())
        return Foreign::Foreign(11780, QStringLiteral("<No labels defined>"));
    // The list's first label, wherever the caret is.
    return labels->begin()->second;
}

std::shared_ptr<QImage> EditFieldControls::ImageForSymbol(const QString &type) const
{
    Q_UNUSED(type);
    return nullptr;
}

void EditFieldControls::drawStrip(QPainter &g, int W, int H)
{
    // An unreadable background leaves a plain fill, an unreadable knob is 0 pixels wide.
    if (const auto back = picture(QStringLiteral("plasticBack")))
        g.drawImage(QRect(0, 0, W, H), *back, back->rect());
    else
        g.fillRect(QRect(0, 0, W, H), palette().window());

    QFont font = this->font();
    font.setPointSize(10);
    g.setFont(font);
    g.setPen(QColor(68, 68, 68));
    const QFontMetricsF metrics(font);
    // Centres the text by its ascent, one pixel higher: H 20 and ascent 10 give baseline 14.
    const int baseline = int((H + metrics.ascent()) / 2 - 1);

    g.drawText(QPointF(5, baseline), mTextselectioninfo);
    // Five pixels of margin on each side of the text: 30 pixels of text make the area 40 wide.
    SelectionInfoWidth = int(metrics.horizontalAdvance(mTextselectioninfo) + 10);

    const auto knob = EditFieldGlobals::loadMaskedPicture(picture(QStringLiteral("knobImage")));
    const int knobWidth = knob ? knob->width() : 0;
    const QString text = Text();
    // Five pixels before the text, five between text and knob, five after the knob: text 100 and
    // knob 12 make 127.
    SymbolsWidth = int(metrics.horizontalAdvance(text) + 10 + knobWidth + 5);

    // A current symbol has no picture of any type, so it is drawn as without one.
    const auto symbolPicture = mCurrentsymbol ? ImageForSymbol(mCurrentsymbol->Type) : nullptr;
    if (symbolPicture) {
        SymbolsWidth += symbolPicture->width() + 2;
        g.drawImage(QPoint(SelectionInfoWidth + 5, int((H - symbolPicture->height()) / 2.0)),
                    *symbolPicture);
        g.drawText(QPointF(SelectionInfoWidth + 5 + symbolPicture->width() + 4, baseline), text);
    } else {
        g.drawText(QPointF(SelectionInfoWidth + 5, baseline), text);
    }

    // Placed back from the second separator: with widths 40 and 127 and a knob of 12 it starts at
    // 150 and ends 5 short of the separator at 167.
    if (knob)
        g.drawImage(QPoint(SelectionInfoWidth + SymbolsWidth - knobWidth - 5,
                           int((H - knob->height()) / 2.0 + 1)),
                    *knob);

    g.setPen(QColor(204, 204, 204));
    g.drawLine(SelectionInfoWidth, 0, SelectionInfoWidth, H);
    g.drawLine(SelectionInfoWidth + SymbolsWidth, 0, SelectionInfoWidth + SymbolsWidth, H);
}

void EditFieldControls::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    drawStrip(g, width(), height());
}

bool EditFieldControls::Event_MouseDown(int x, int y)
{
    Q_UNUSED(y);
    // With widths 40 and 127 a press at x 40 to 167 counts. Before the first paint both widths are
    // 0, so only x 0 passes.
    if (x < SelectionInfoWidth || x > SelectionInfoWidth + SymbolsWidth)
        return false;
    return showSymbolMenu();
}

void EditFieldControls::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A press outside the label area, or one answered with a message instead of a menu, goes on to
    // the default handling.
    if (!Event_MouseDown(at.x(), at.y()))
        QWidget::mousePressEvent(event);
}

bool EditFieldControls::showSymbolMenu()
{
    const LabelDict labels = GetSymbols ? GetSymbols() : nullptr;
    // Keeps no list (-1) apart from an empty one (0): only the empty list adds the note that no
    // labels are defined.
    const int count = labels ? int(labels->size()) : -1;
    if (count <= 0) {
        const QString text =
            count == 0 ? Foreign::Foreign(11669, QStringLiteral("No Labels Defined")) +
                             CrossPlatform::lineBreak() + CrossPlatform::lineBreak() + checkSyntaxHint()
                       : checkSyntaxHint();
        CrossPlatform::Say(text, kNote, Foreign::Foreign(11671, QStringLiteral("Find Label")));
        return false;
    }

    QMenu menu;
    for (const auto &[line, label] : *labels) {
        Q_UNUSED(line);
        // The menu owns its entries, so the chosen one stays valid until this method returns.
        menu.addAction(new DynamicLabelListMenuItem(calledByForm, label, &menu));
    }
    // The strip can be destroyed while the menu or the jump runs; after that no member may be
    // touched, so this guard is tested first.
    const QPointer<EditFieldControls> self(this);
    QAction *chosen = MenuPresenter::current().exec(menu, mapToGlobal(QPoint(SelectionInfoWidth, 0)));
    // The jump runs once the menu is gone; it may show a message and the window may close.
    if (auto *entry = qobject_cast<DynamicLabelListMenuItem *>(chosen)) {
        entry->Event_Action();
        if (!self)
            return true;
        // Entries carry no symbol: the current symbol becomes none.
        setcurrentSymbol(std::nullopt);
        if (SymbolSelected)
            SymbolSelected(mCurrentsymbol);
    }
    return true;
}
