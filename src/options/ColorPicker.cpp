/*
 * The setter and the colour chooser both write the one stored colour that painting reads. The
 * setter only schedules a paint, while a confirmed choice paints immediately and then signals.
 */
#include "options/ColorPicker.h"

#include "app/Foreign.h"
#include "platformgui/ColorChooser.h"

#include <QMouseEvent>
#include <QPainter>

ColorPicker::ColorPicker(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The fill covers every pixel, so nothing behind needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorPicker::setSelectedColor(const QColor &color)
{
    mSelectedColor = color;
    update();
}

void ColorPicker::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Event_Paint(g);
}

void ColorPicker::Event_Paint(QPainter &g)
{
    const QRect area = rect();
    g.fillRect(area, mSelectedColor);
    g.setPen(QPen(QColor(0, 0, 0), 1));
    g.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's size, so a 20 by 10 swatch needs a 19
    // by 9 outline to stay inside.
    g.drawRect(area.adjusted(0, 0, -1, -1));
}

void ColorPicker::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
    // The swatch does not claim the mouse: no drag or release handling follows.
    event->ignore();
}

bool ColorPicker::Event_MouseDown(int, int)
{
    const QColor chosen = platform::ColorChooser::current().chooseColor(
        mSelectedColor, Foreign::Foreign(11674, QStringLiteral("Choose Color")));
    if (!chosen.isValid())
        return false;
    // Going through rgb() drops any transparency, so the stored colour is opaque.
    mSelectedColor = chosen.rgb();
    repaint();
    emit ColorChanged();
    return false;
}
