/*
 * A colour swatch is checked here by its pixels and by what a click on it does. The fixture stands
 * in for the colour dialog: scriptColorChoices queues answers before a press, and colorChoices
 * lists what the dialog was asked. An event filter counts paints, which lets a test compare the
 * moment of drawing with that of the signal.
 */
#include "OptionsFixture.h"

#include "options/ColorPicker.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace
{

using namespace ostrel::test;

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // The event is only counted. Returning true would keep it from the picker, which would
        // then never draw.
        return false;
    }
};

void press(ColorPicker &picker)
{
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&picker, &down);
}

TEST_F(OptionsTest, TheSwatchIsAFillWithABlackOutline)
{
    ColorPicker picker;
    picker.resize(20, 20);
    picker.setSelectedColor(QColor(0x12, 0x34, 0x56));
    const QImage image = picker.grab().toImage();
    // The outline is one pixel wide: 0 and 19 are the outer pixels of a 20-pixel side, 1 and 18
    // the first inside.
    for (const QPoint edge : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 19), QPoint(19, 19), QPoint(10, 0)})
        EXPECT_EQ(image.pixelColor(edge), QColor(0, 0, 0)) << edge.x() << "," << edge.y();
    for (const QPoint inside : {QPoint(1, 1), QPoint(10, 10), QPoint(18, 18)})
        EXPECT_EQ(image.pixelColor(inside), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(picker.focusPolicy(), Qt::NoFocus);
}

TEST_F(OptionsTest, AConfirmedChoiceRepaintsThenSignalsOnce)
{
    ColorPicker picker;
    picker.resize(20, 20);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    PaintCounter counter;
    picker.installEventFilter(&counter);
    QList<int> paintsAtSignal;
    // Stores the paint count as it stands when the signal arrives, which shows whether drawing
    // came first.
    QObject::connect(&picker, &ColorPicker::ColorChanged,
                     [&] { paintsAtSignal.append(counter.paints); });

    scriptColorChoices({QColor(255, 0, 0), QColor(255, 0, 0)});
    press(picker);
    EXPECT_EQ(picker.SelectedColor(), QColor(255, 0, 0));
    // Confirming an unchanged colour still repaints and signals, so owners must accept a signal
    // without a change.
    press(picker); // the same colour confirmed again
    ASSERT_EQ(colorChoices().size(), 2);
    EXPECT_EQ(colorChoices().at(0).start, QColor(0, 0, 0));
    EXPECT_EQ(colorChoices().at(0).prompt, "Choose Color");
    EXPECT_EQ(colorChoices().at(1).start, QColor(255, 0, 0));
    ASSERT_EQ(paintsAtSignal.size(), 2);
    EXPECT_GE(paintsAtSignal.at(0), 1) << "drawn before the owner hears of it";
    EXPECT_GT(paintsAtSignal.at(1), paintsAtSignal.at(0));
}

TEST_F(OptionsTest, CancelAndAssignmentRaiseNothing)
{
    ColorPicker picker;
    QSignalSpy changed(&picker, &ColorPicker::ColorChanged);
    picker.setSelectedColor(QColor(0, 128, 0));
    press(picker); // the queue is empty: cancelled
    EXPECT_EQ(picker.SelectedColor(), QColor(0, 128, 0));
    EXPECT_EQ(colorChoices().size(), 1);
    EXPECT_EQ(changed.size(), 0);
}

} // namespace
