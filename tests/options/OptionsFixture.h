/*
 * Gives the options tests a common starting state and a recorder for what the options window does
 * to its caller. OptionsTest makes a new App before each test and, afterwards, removes a window
 * left open before the App itself goes. FakeEditor plays the caller: the edit controls it hands
 * out write into the editor's own members, so a test reads the setters there whichever control
 * object received them. createdControls puts the window's widgets into a fixed order for tests
 * that walk through them.
 */
#pragma once
// A fresh App with its default settings, English, no OEM list; and a stand-in editor window
// that records what the options window asks of it.

#include "app/App.h"
#include "app/Foreign.h"
#include "options/KOVRINOptions.h"
#include "options/LiveEditControl.h"
#include "options/OptionsCaller.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test
{

// An edit control that records every setter the options window calls, as "Name(value)".
// Black given as the selection colour becomes highlightColor(), as the real control does.
class RecordingEditControl final : public LiveEditControl
{
public:
    // Both arguments are kept by reference and belong to the FakeEditor, so a control must not be
    // used after its editor has gone.
    RecordingEditControl(QStringList &log, QColor &selection) : log_(log), selection_(selection) {}

    static QColor highlightColor() { return QColor(0x30, 0x8C, 0xC6); }

    void setLeftMarginOffset(int v) override { put("LeftMarginOffset", v); }
    void setRightMarginAtPixel(int v) override { put("RightMarginAtPixel", v); }
    void setDisplayRightMarginMarker(bool v) override { put("DisplayRightMarginMarker", v); }
    void setDisplayLineNumbers(bool v) override { put("DisplayLineNumbers", v); }
    void setEnableLineFoldings(bool v) override { put("EnableLineFoldings", v); }
    void setBorder(bool v) override { put("Border", v); }
    void setAutoCloseBrackets(bool v) override { put("AutoCloseBrackets", v); }
    void setHighlightMatchingBrackets(bool v) override { put("HighlightMatchingBrackets", v); }
    void setThickInsertionPoint(bool v) override { put("ThickInsertionPoint", v); }
    void setGroupExplorerVariables(bool v) override { put("GroupExplorerVariables", v); }
    void setTextFont(const QString &v) override { put("TextFont", v); }
    void setTextSize(int v) override { put("TextSize", v); }
    void setTabWidth(int v) override { put("TabWidth", v); }
    void setAutoIndentNewLines(bool v) override { put("AutoIndentNewLines", v); }
    void setDisplayInvisibleCharacters(bool v) override { put("DisplayInvisibleCharacters", v); }
    void setEnableAutocomplete(bool v) override { put("EnableAutocomplete", v); }
    void setSaveAsUnix(bool v) override { put("SaveAsUnix", v); }
    void setDisplayDirtyLines(bool v) override { put("DisplayDirtyLines", v); }
    void setTextSelectionColor(const QColor &v) override
    {
        // The log gets the colour that was asked for, before any replacement; the colour in effect
        // is read back through TextSelectionColor(). The mask drops the alpha byte, so black
        // counts as black at any opacity.
        put("TextSelectionColor", v);
        selection_ = (v.rgb() & 0xFFFFFF) == 0 ? highlightColor() : v;
    }
    QColor TextSelectionColor() const override { return selection_; }
    void setGutterSeparationLineColor(const QColor &v) override { put("GutterSeparationLineColor", v); }
    void setGutterBackgroundColor(const QColor &v) override { put("GutterBackgroundColor", v); }
    void setLineNumbersColor(const QColor &v) override { put("LineNumbersColor", v); }
    void setBackColor(const QColor &v) override { put("BackColor", v); }
    void setTextColor(const QColor &v) override { put("TextColor", v); }
    void setBorderColor(const QColor &v) override { put("BorderColor", v); }
    void setCaretColor(const QColor &v) override { put("CaretColor", v); }
    void setDirtyLinesColor(const QColor &v) override { put("DirtyLinesColor", v); }

private:
    // The text is wrapped in a QString on purpose: a bare literal would convert to bool before it
    // converted to QString, and this overload would call itself without end.
    void put(const char *name, bool v) { put(name, QString::fromLatin1(v ? "true" : "false")); }
    void put(const char *name, int v) { put(name, QString::number(v)); }
    // QColor::name() gives lower-case #rrggbb without alpha, so QColor(0x123456) is logged as
    // "#123456".
    void put(const char *name, const QColor &v) { put(name, v.name()); }
    void put(const char *name, const QString &v)
    {
        log_.append(QString::fromLatin1(name) + QLatin1Char('(') + v + QLatin1Char(')'));
    }

    QStringList &log_;
    QColor &selection_;
};

// A stand-in editor window. Its edit control records the live changes in `setters`; taking
// up the stored settings is logged as "<name>: port", "<name>: size", "<name>: document" in
// `calls` (its own list unless one is shared).
class FakeEditor final : public OptionsCaller
{
public:
    // A shared list lets several editors log into one sequence, where the name prefix tells them
    // apart. It must outlive every editor that was given it.
    explicit FakeEditor(QString name = QStringLiteral("editor"), QStringList *sharedCalls = nullptr)
        : name_(std::move(name)), calls(sharedCalls ? *sharedCalls : ownCalls)
    {
    }

    QObject *hostObject() override { return &object; }
    QWidget *editorWindow() override { return nullptr; }
    CodeEditField *TestField() override { return nullptr; }
    std::unique_ptr<LiveEditControl> LiveTestField() override
    {
        // Each call makes a new control over the same two members, so the log and the selection
        // colour carry on from one control to the next.
        return std::make_unique<RecordingEditControl>(setters, selection);
    }
    void MacRepaintThingsAfterOptionsForm() override { ++repaints; }
    void LoadOptionsSerialPort() override { calls.append(name_ + QStringLiteral(": port")); }
    void SetSize() override { calls.append(name_ + QStringLiteral(": size")); }
    void LoadOptionsDocumentSettings() override { calls.append(name_ + QStringLiteral(": document")); }

    QObject object;
    int repaints = 0;
    QStringList setters;
    QColor selection;

private:
    QString name_;
    QStringList ownCalls;

public:
    QStringList &calls;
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
        // The hook may name a test's own editors, gone by now.
        KOVRINOptions::setEditorWindowsHook({});
        // A test that failed half-way or left its window open would otherwise pass that window on
        // to the next test.
        if (KOVRINOptions *open = KOVRINOptions::existing())
            delete open;
        // Closed windows only wait for deletion. They are destroyed here while the App still
        // exists, and the App goes after them.
        flushDeletes();
        app.reset();
        resetAllState();
    }
    static void flushDeletes()
    {
        // The test body runs outside an event loop, and deleteLater() takes effect only from one.
        // Sending the DeferredDelete events by hand destroys the closed windows at a known point;
        // the null receiver means those of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<App> app;
};

// Each control the window made, in creation order ("name" or "name(index)").
inline QList<std::pair<QString, QWidget *>> createdControls(QWidget &window)
{
    // The map sorts by row number, so the result does not depend on the order in which
    // findChildren walks the tree. Widgets without a "controlRow", such as the inner parts Qt adds
    // to a combo box, are left out.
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
