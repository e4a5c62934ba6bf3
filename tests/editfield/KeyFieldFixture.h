#pragma once
// The edit control in a shown window, typed at through QTest with the tick clock in the test's
// hand. Keys go to the control's own dispatch.

#include "EditFieldFixture.h"

#include "platform/Ticks.h"
#include "text/UndoManager.h"

#include <QTest>

namespace editfieldtest
{

class KeyTest : public FieldTest
{
protected:
    KeyTest()
    {
        auto owned = std::make_unique<platform::ManualTickClock>();
        clock = owned.get();
        platform::TickClock::set(std::move(owned));
        field->recordKeys = false;
        window.show();
    }
    ~KeyTest() override { platform::TickClock::set(nullptr); }

    void type(const QString &text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('\r'))
                key(Qt::Key_Return);
            else if (c == QLatin1Char('\t'))
                key(Qt::Key_Tab);
            else
                typeCharacter(c);
        }
    }
    void typeCharacter(QChar c)
    {
        const char16_t u = c.toUpper().unicode();
        const auto k = u >= 32 && u < 127 ? Qt::Key(u) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, field, k, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, k, QString(c), Qt::NoModifier);
    }
    // Presses and releases k with the text the platform gives it.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QString text;
        switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            text = QStringLiteral("\r");
            break;
        case Qt::Key_Tab:
            text = QStringLiteral("\t");
            break;
        case Qt::Key_Backspace:
            text = QStringLiteral("\b");
            break;
        case Qt::Key_Escape:
            text = QString(QChar(27));
            break;
        case Qt::Key_Delete:
            text = QString(QChar(127));
            break;
        default:
            if (k >= Qt::Key_A && k <= Qt::Key_Z)
                text = modifiers.testFlag(Qt::ControlModifier)
                           ? QString(QChar(k - Qt::Key_A + 1))
                           : QString(QChar(k)).toLower();
            break;
        }
        QTest::sendKeyEvent(QTest::Press, field, k, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, field, k, text, modifiers);
    }
    // The number of undo steps it takes to get back to the empty document.
    int undoSteps()
    {
        int steps = 0;
        while (field->CanUndo()) {
            field->Undo();
            ++steps;
        }
        return steps;
    }

    platform::ManualTickClock *clock = nullptr;
};

} // namespace editfieldtest
