#pragma once
// Wizard output through the compile road: the stand-in compiler linked under every chip
// type's compiler name, told to refuse statements that start with no command word of the
// shipped syntax definition, and the editor window as the chip operations see it.
#include "WizardsFixture.h"

#include "app/CrossPlatform.h"
#include "programming/KovrinDriver.h"
#include "programming/KovrinEditorHost.h"
#include "programming/KovrinGlobals.h"
#include "programming/KovrinHooks.h"

#include <QDir>

namespace wizardtest
{

// The editor window as the chip operations see it: the fake editor's document.
class CompileHost : public QObject, public KovrinEditorHost
{
public:
    explicit CompileHost(FakeEditor &editor) : editor_(editor) {}
    QObject *hostObject() override { return this; }
    QString Text() const override { return editor_.field->Text(); }
    void SelectErrorLine(int line) override { errorLines << line; }
    bool GroupExplorerVariables() const override { return false; }
    KovrinExplorer *CodeExplorer() override { return nullptr; }
    void RefreshLabelStrip() override {}
    LabelDictPtr labelDict() const override { return labels; }
    void setLabelDict(LabelDictPtr dict) override { labels = std::move(dict); }
    VarNameListPtr varNameList() const override { return names; }
    void setVarNameList(VarNameListPtr list) override { names = std::move(list); }
    QString callbackProgram() const override { return {}; }
    void setCallbackProgram(const QString &) override {}

    QList<int> errorLines;
    LabelDictPtr labels;
    VarNameListPtr names;

private:
    FakeEditor &editor_;
};

class CompileTest : public WizardTest
{
protected:
    CompileTest()
    {
        Kovrin::resetGlobals();
        Kovrin::setDownloadStage({});
        CrossPlatform::RemoveTemporaryFiles();
        QDir().mkpath(doubles.inProgram("compiler_mac"));
        for (const char *name : {"08", "08g", "08g2", "08g2lp", "14g", "14g2", "18", "18e", "18g",
                                 "18g2", "18q", "20g", "20g2", "20q2", "28", "28e", "28q", "28q1",
                                 "28q2"})
            QFile::link(QStringLiteral(OSTREL_FAKECOMPILER),
                        doubles.inProgram(QStringLiteral("compiler_mac/kovrin") + name));
        const QString scenario = folder.filePath(QStringLiteral("scenario"));
        QFile file(scenario);
        if (file.open(QIODevice::WriteOnly))
            file.write("keywords " OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml\n");
        file.close();
        qputenv("OSTREL_FAKE_SCENARIO", QFile::encodeName(scenario));
    }
    ~CompileTest() override
    {
        qunsetenv("OSTREL_FAKE_SCENARIO");
        CrossPlatform::RemoveTemporaryFiles();
    }

    // Checks the syntax of the fake editor's text as the chip type's program; the one
    // message says how it went.
    ostrel::test::ShownMessage checkEditorText()
    {
        ostrel::test::clearMessages();
        CompileHost host(*editor);
        Kovrin::SyntaxCheck(&host);
        const QList<ostrel::test::ShownMessage> shown = ostrel::test::shownMessages();
        EXPECT_EQ(shown.size(), 1);
        return shown.isEmpty() ? ostrel::test::ShownMessage{} : shown.at(0);
    }
};

} // namespace wizardtest
