#pragma once
// One App per test, the recording doubles, and every editor window closed afterwards.

#include "TestSupport.h"
#include "app/App.h"
#include "app/Mru.h"
#include "editor/EditorApplication.h"
#include "editor/File.h"
#include "editor/KOVRINEditor.h"
#include "editor/KOVRINEditor_MenuBar.h"

#include <QApplication>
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
        EditorApp::Install(*app);
        Mru::ClearMruList();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override
    {
        closeAllEditors();
        app.reset();
        ostrel::test::resetAllState();
    }

    // Windows left open go without a question.
    static void closeAllEditors()
    {
        QList<QPointer<KOVRINEditor>> editors;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<KOVRINEditor *>(w))
                editors.append(editor);
        for (const QPointer<KOVRINEditor> &editor : editors)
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

    std::unique_ptr<App> app;
    QTemporaryDir folder;
};
