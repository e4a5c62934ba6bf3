#pragma once
// A fresh App with its default settings, English, no OEM list; and a stand-in editor window
// that records what the options window asks of it.

#include "app/App.h"
#include "app/Foreign.h"
#include "options/KOVRINOptions.h"
#include "options/OptionsCaller.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test
{

class FakeEditor final : public OptionsCaller
{
public:
    QObject *hostObject() override { return &object; }
    KOVRINEditor *editorWindow() override { return nullptr; }
    CodeEditField *TestField() override { return nullptr; }
    void MacRepaintThingsAfterOptionsForm() override { ++repaints; }

    QObject object;
    int repaints = 0;
};

class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetAllState();
        app = std::make_unique<App>();
        app->LoadOptionsDefault();
        Foreign::Reset();
    }
    void TearDown() override
    {
        if (KOVRINOptions *open = KOVRINOptions::existing())
            delete open;
        flushDeletes();
        app.reset();
        resetAllState();
    }
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<App> app;
};

// Each control the window made, in creation order ("name" or "name(index)").
inline QList<std::pair<QString, QWidget *>> createdControls(QWidget &window)
{
    QMap<int, std::pair<QString, QWidget *>> byRow;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const QVariant row = w->property("controlRow");
        if (!row.isValid())
            continue;
        QString name = w->objectName();
        const QVariant index = w->property("controlIndex");
        if (index.isValid())
            name += QStringLiteral("(%1)").arg(index.toInt());
        byRow.insert(row.toInt(), {name, w});
    }
    return byRow.values();
}

} // namespace ostrel::test
