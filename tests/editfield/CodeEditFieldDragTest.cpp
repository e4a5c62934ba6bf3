// Dragging selected text. The platform's drag loop is replaced by one that sends Qt's drag
// events to a target control, so the whole road runs: press in the selection, drag past the
// threshold, enter, move and drop on the target, and the end of the drag.

#include "ViewFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace editfieldview
{
namespace
{

class DragTest : public ViewTest
{
protected:
    void SetUp() override
    {
        other = new ViewField(&window);
        other->setGeometry(0, FieldHeight / 2, FieldWidth, FieldHeight / 2);
        other->open();
        other->setText(QStringLiteral("abc"));
        field->setGeometry(0, 0, FieldWidth, FieldHeight / 2);
        field->setText(QStringLiteral("one two three four"));
    }
    void TearDown() override { delete other; }

    QPoint at(CodeEditField *f, int offset)
    {
        int x = 0;
        int y = 0;
        f->XYAtCharPos(offset, x, y);
        return QPoint(x, y - f->TextHeight() / 2);
    }
    // Qt's drag events over target, dropping data at the point.
    static void dropOn(CodeEditField *target, QPoint point, const QMimeData &data)
    {
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    static void dropText(CodeEditField *target, QPoint point, const QString &text)
    {
        QMimeData data;
        data.setText(text);
        dropOn(target, point, data);
    }
    // Selects start .. start + length, presses inside it and drags; the drag loop drops on
    // target at dropOffset.
    void dragSelection(int start, int length, CodeEditField *target, int dropOffset)
    {
        field->changeSelection(start, length, false);
        field->dragLoop = [=, this](const QString &text) {
            dropText(target, at(target, dropOffset), text);
        };
        const QPoint p = at(field, start + 1);
        QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseMove(field, p + QPoint(10, 0));
        // Qt sends no release after its drag; one that came would find the drag over.
        QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, p + QPoint(10, 0));
    }

    ViewField *other = nullptr;
};

TEST_F(DragTest, AWordMovedLaterInItsLineIsOneUndoStepAndStaysSelected)
{
    // "two" dropped before "four", the drop point counted before the removal.
    dragSelection(4, 3, field, 14);
    EXPECT_EQ(field->Text(), QStringLiteral("one  three twofour"));
    EXPECT_EQ(field->SelStart(), 11);
    EXPECT_EQ(field->SelLength(), 3);
    EXPECT_EQ(CodeEditField::DragSource(), nullptr);
    EXPECT_FALSE(field->DragTextSelection);

    // Typing after the drop is an undo step of its own.
    field->changeSelection(14, 0, false);
    QTest::keyClick(field, Qt::Key_X);
    EXPECT_EQ(field->Text(), QStringLiteral("one  three twoxfour"));
    field->Undo();
    EXPECT_EQ(field->Text(), QStringLiteral("one  three twofour"));
    field->Undo();
    EXPECT_EQ(field->Text(), QStringLiteral("one two three four"));
    EXPECT_FALSE(field->CanUndo());
}

TEST_F(DragTest, EarlierDropsInsertUnchangedAndDropsOntoTheTextDoNothing)
{
    dragSelection(8, 5, field, 0);
    EXPECT_EQ(field->Text(), QStringLiteral("threeone two  four"));
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->SelLength(), 5);

    field->setText(QStringLiteral("one two three four"));
    for (const int onto : {4, 5, 7}) {
        dragSelection(4, 3, field, onto);
        EXPECT_EQ(field->Text(), QStringLiteral("one two three four"));
        EXPECT_FALSE(field->CanUndo());
    }
}

TEST_F(DragTest, ADropIntoAnotherControlCopiesAndEndsTheDragEverywhere)
{
    int caretMoves = 0;
    QObject::connect(other->events(), &CodeEditFieldEvents::SelChanged,
                     [&](int, int, int) { ++caretMoves; });
    dragSelection(4, 3, other, 1);
    EXPECT_EQ(field->Text(), QStringLiteral("one two three four"));
    EXPECT_EQ(other->Text(), QStringLiteral("atwobc"));
    EXPECT_EQ(other->SelStart(), 1);
    EXPECT_EQ(other->SelLength(), 3);
    EXPECT_GT(caretMoves, 0);
    EXPECT_EQ(CodeEditField::DragSource(), nullptr);
    EXPECT_FALSE(field->DragTextSelection);
    EXPECT_FALSE(field->DragTextOnDrag);

    // Text from another program later lands where it is dropped; nothing of the old drag
    // turns it into a move.
    dropText(field, at(field, 14), QStringLiteral("ZZ"));
    EXPECT_EQ(field->Text(), QStringLiteral("one two three ZZfour"));
    EXPECT_EQ(field->SelStart(), 14);
    EXPECT_EQ(field->SelLength(), 2);
}

TEST_F(DragTest, FilesAndReadOnlyControlsTakeNothing)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.bas"))});
    dropOn(field, at(field, 3), files);
    EXPECT_EQ(field->Text(), QStringLiteral("one two three four"));
    field->Event_DropObject(QString(), false);
    EXPECT_EQ(field->Text(), QStringLiteral("one two three four"));

    other->setReadOnly(true);
    dropText(other, at(other, 3), QStringLiteral("zz"));
    EXPECT_EQ(other->Text(), QStringLiteral("abc"));
    // The caret followed the pointer; nothing is selected in place of the refused text.
    EXPECT_EQ(other->SelStart(), 3);
    EXPECT_EQ(other->SelLength(), 0);
}

TEST_F(DragTest, ThePictureHoldsAtMost200CharactersAndFitsTheControl)
{
    field->setText(QString(500, QLatin1Char('w')));
    field->changeSelection(0, 500, false);
    const QImage wide = field->SelectedTextDragImage();
    EXPECT_EQ(wide.width(), field->width());
    EXPECT_GT(wide.height(), field->TextHeight());
    field->changeSelection(0, 3, false);
    const QImage narrow = field->SelectedTextDragImage();
    EXPECT_LT(narrow.width(), field->width());
    EXPECT_LE(narrow.height(), field->TextHeight());
}

} // namespace
} // namespace editfieldview
