#pragma once
// A stand-in for the editor window (a widget with a real edit control), the application
// object, fresh test doubles and ring-tone files written by the tests.

#include "TestSupport.h"
#include "app/App.h"
#include "app/Foreign.h"
#include "editfield/CodeEditField.h"
#include "platformgui/PageSetupDefaults.h"
#include "wizards/TuneWizard.h"
#include "wizards/WizardCaller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// gtest prints texts readably.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace wizardtest
{

class FixedPage final : public platform::PageSetupDefaults
{
public:
    int Width() const override { return 612; }
};

class FakeEditor : public QWidget, public WizardCaller
{
public:
    FakeEditor()
    {
        resize(600, 400);
        field = new CodeEditField(this);
        field->setGeometry(0, 0, 600, 400);
        field->open();
    }
    QObject *callerObject() override { return this; }
    CodeEditField *TestField() override { return field; }
    QString callbackProgram() const override { return program; }
    void setCallbackProgram(const QString &value) override { program = value; }

    CodeEditField *field = nullptr;
    QString program;
};

// The worked example of a ring tone: name Demo, tempo value 8, five bytes.
inline const QByteArray kDemo = "Demo:d=4,o=5,b=100:8c,8d#6,e.,p,2g";
inline const QString kDemoBytes = QStringLiteral("$60,$43,$24,$2C,$E7");

class WizardTest : public ::testing::Test
{
protected:
    WizardTest()
    {
        platform::PageSetupDefaults::set(std::make_unique<FixedPage>());
        app = std::make_unique<App>();
    }
    ~WizardTest() override
    {
        delete wizard.data();
        editor.reset();
        app.reset();
        Foreign::setLanguageTableHook({});
        Foreign::Reset();
        platform::PageSetupDefaults::set(nullptr);
    }

    // A fresh wizard for the chip type, built as the accessor builds it.
    TuneWizard &open(const QString &chipType)
    {
        app->useKovrinType = chipType;
        delete wizard.data();
        wizard = Wizards::TuneWizard();
        return *wizard;
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        file.write(bytes);
        return path;
    }

    // Import Tune with the chooser answering the file holding bytes.
    void import(TuneWizard &w, const QByteArray &bytes)
    {
        scriptFileChoices({write(QStringLiteral("tune.rtttl"), bytes)});
        w.btnImportTune->click();
    }

    QString result() const { return wizard->txtResult->toPlainText(); }

    // Ids of the messages shown since the last call (the id is read off the English text).
    static QStringList messageTexts()
    {
        QStringList texts;
        for (const ostrel::test::ShownMessage &m : ostrel::test::shownMessages())
            texts << m.text;
        ostrel::test::clearMessages();
        return texts;
    }

    ostrel::test::FreshDoubles doubles;
    std::unique_ptr<App> app;
    std::unique_ptr<FakeEditor> editor = std::make_unique<FakeEditor>();
    QPointer<TuneWizard> wizard;
    QTemporaryDir folder;

    using FileList = QStringList;
    static void scriptFileChoices(const FileList &paths) { ostrel::test::scriptFileChoices(paths); }
};

inline const QString kEmptyText = QStringLiteral("The Ring Tone file appears to be empty");
inline const QString kInvalidText =
    QStringLiteral("The Ring Tone file does not appears to contain a valid Ring Tone");

} // namespace wizardtest
