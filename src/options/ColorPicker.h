#pragma once
// A colour swatch: a filled rectangle with a one-pixel black outline. A press opens the
// colour chooser on the swatch's colour; a confirmed choice (the same colour too) becomes the
// swatch's colour, is drawn at once and raises ColorChanged. Cancelling changes nothing.

#include <QColor>
#include <QWidget>

class ColorPicker : public QWidget
{
    Q_OBJECT

public:
    explicit ColorPicker(QWidget *parent = nullptr);
    Q_DISABLE_COPY(ColorPicker)

    QColor SelectedColor() const { return mSelectedColor; }
    // Stores the colour for the next paint; raises nothing.
    void setSelectedColor(const QColor &color);

signals:
    void ColorChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    void Event_Paint(QPainter &g);
    bool Event_MouseDown(int x, int y);

private:
    QColor mSelectedColor = QColor(0, 0, 0);
};
