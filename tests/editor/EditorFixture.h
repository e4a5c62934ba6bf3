#pragma once
// One App per test, the recording doubles, the menus built afresh as at program start, and
// every editor window and dialog closed afterwards.

#include "EventLoop.h"
#include "TestSupport.h"
#include "TopLevelWindows.h"
#include "app/App.h"
#include "app/Mru.h"
#include "editor/EditorApplication.h"
#include "editor/File.h"
#include "editor/KOVRINEditor.h"
#include "editor/KOVRINEditor_MenuBar.h"
#include "editfield/CodeEditField.h"
#include "syntax/HighlightDefinition.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ostrel::test::resetAllState();
        app = std::make_unique<App>();
        app->useCodeExplorerWidth = QStringLiteral("142");
        app->flgShowCodeExplorer = true;
        // Captions, hidden and disabled items of an earlier test's menus would hold over.
        KOVRINEditor_MenuBar::discardInstance();
        EditorApp::Install(*app);
        Mru::ClearMruList();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override
    {
        closeLeftDialogs();
        closeAllEditors();
        app.reset();
        ostrel::test::resetAllState();
    }

    // A modal double that returns untouched leaves its window open (options, About, ...):
    // the next test would be handed that window, made for this test's App.
    static void closeLeftDialogs()
    {
        for (const QPointer<QDialog> &dialog : ostrel::test::topLevelWindows<QDialog>())
            if (dialog)
                dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Windows left open go without a question.
    static void closeAllEditors()
    {
        for (const QPointer<KOVRINEditor> &editor : ostrel::test::topLevelWindows<KOVRINEditor>())
            delete editor.data();
    }

    // A new window given the next untitled document, as File > New does.
    KOVRINEditor *newWindow()
    {
        auto *window = new KOVRINEditor;
        File::OpenNew(window);
        return window;
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    // The program's own syntax definition.
    static std::shared_ptr<HighlightDefinition> kovrinDefinition()
    {
        return definitionFrom(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml"));
    }
    // The syntax definition of an XML file.
    static std::shared_ptr<HighlightDefinition> definitionFrom(const QString &file)
    {
        auto d = std::make_shared<HighlightDefinition>();
        EXPECT_TRUE(d->LoadFromXml(QFileInfo(file)));
        return d;
    }

    // Gives the control the text and runs the event loop until the highlighter has coloured
    // all of it; false when it did not finish.
    static bool setTextHighlighted(CodeEditField &field, const QString &text)
    {
        bool done = false;
        const auto c = QObject::connect(field.events(), &CodeEditFieldEvents::HighlightingComplete,
                                        [&done] { done = true; });
        field.setText(text);
        ostrel::test::runEventsUntil([&done] { return done; });
        QObject::disconnect(c);
        return done;
    }

    std::unique_ptr<App> app;
    QTemporaryDir folder;
};
