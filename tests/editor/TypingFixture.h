#pragma once
// A new editor window whose edit control has the focus, and keys sent to it as typed.

#include "EditorFixture.h"
#include "EventLoop.h"

#include "editfield/CodeEditField.h"

#include <QTest>

class TypingFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        prepareApp();
        window = newWindow();
        field = window->TestField();
        QApplication::setActiveWindow(window);
        field->setFocus();
    }
    // The settings the window takes when it opens.
    virtual void prepareApp() {}

    static QString s(const char *text) { return QString::fromUtf8(text); }

    void press(QWidget *target, Qt::Key k, const QString &text,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::sendKeyEvent(QTest::Press, target, k, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, target, k, text, modifiers);
    }
    void press(Qt::Key k, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(field, k, text, modifiers);
    }
    // With betweenKeys the event loop, and with it the highlighter, runs after each key, as
    // it does for a typist.
    void type(const QString &text, bool betweenKeys = false)
    {
        for (const QChar c : text) {
            press(field, Qt::Key(c.toUpper().unicode()), QString(c));
            if (betweenKeys)
                ostrel::test::runEventsFor(20);
        }
    }

    KOVRINEditor *window = nullptr;
    CodeEditField *field = nullptr;
};
