#pragma once
// An editor window as the label strip and the find window see it: a real edit control under
// a label strip, the window's label list, counted beeps and a fresh App.

#include "app/App.h"
#include "editfield/CodeEditField.h"
#include "navigation/EditFieldControls.h"
#include "navigation/LabelStripHost.h"
#include "navigation/Search.h"

#include "CountingBeep.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test
{

class EditorStandIn : public QWidget, public LabelStripHost
{
public:
    EditorStandIn()
    {
        resize(500, 260);
        fieldInfo = new EditFieldControls(this);
        fieldInfo->setGeometry(0, 0, 500, 22);
        fieldInfo->setCalledByForm(this);
        fieldInfo->GetSymbols = [this] { return labels; };
        TestField = new CodeEditField(this);
        TestField->setGeometry(0, 22, 500, 238);
        TestField->open();
    }
    ~EditorStandIn() override { TestField->close(); }

    LabelDict labelDict() const override { return labels; }
    CodeEditField *labelJumpField() const override { return TestField; }

    // The control gets the keyboard focus: it becomes the find window's target.
    void focusField()
    {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(TestField, &in);
    }
    void setText(const QString &text) { TestField->setText(text); }

    LabelDict labels;
    EditFieldControls *fieldInfo = nullptr;
    CodeEditField *TestField = nullptr;
};

// Every service double clean, a fresh App, the shared search state at its start.
class NavigationTest : public ::testing::Test
{
protected:
    NavigationTest()
    {
        resetAllState();
        Search::Reset();
        platform::Beep::set(std::make_unique<CountedBeep>());
        beepCount() = 0;
    }
    ~NavigationTest() override
    {
        platform::Beep::set(nullptr);
        resetAllState();
    }

    static LabelDict labelsOf(std::map<int, QString> entries)
    {
        return std::make_shared<std::map<int, QString>>(std::move(entries));
    }

    App app;
};

} // namespace ostrel::test
