#pragma once
// A shown edit control on the offscreen platform with a known font, Ostrel's syntax
// definition and the fixture program, its painted frame in reach: geometry is asserted from
// the font's metrics, colours by probing the frame.

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/CodeEditField.h"
#include "platformgui/Beep.h"
#include "platformgui/PageSetupDefaults.h"
#include "syntax/HighlightDefinition.h"

#include "EventLoop.h"
#include "FileContents.h"

#include <QFileInfo>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace editfieldview
{

// The using declarations make these members of the base class public for the tests, and
// CodeEditField::CodeEditField brings in its constructors.
class ViewField : public CodeEditField
{
public:
    using CodeEditField::AutocompleteSuggestionInsertionX;
    using CodeEditField::blockBeginPosX;
    using CodeEditField::blockBeginPosY;
    using CodeEditField::CaretState;
    using CodeEditField::CodeEditField;
    using CodeEditField::Dragging;
    using CodeEditField::DrawContents;
    using CodeEditField::enableBlinker;
    using CodeEditField::FoldingOffset;
    using CodeEditField::LineNumOffset;
    using CodeEditField::linesOnScreen;
    using CodeEditField::MatchingBlockHighlight;
    using CodeEditField::mHasFocus;
    using CodeEditField::MouseOverBlock;
    using CodeEditField::trailingSuggestion;
    using CodeEditField::XposForOffset;
    using CodeEditField::CurrentEventID;
    using CodeEditField::DragTextOnDrag;
    using CodeEditField::DragTextPos;
    using CodeEditField::DragTextSelection;
    using CodeEditField::handleDoubleClick;
    using CodeEditField::SelectedTextDragImage;
    using CodeEditField::selectedLine;

    // Stands in for the platform's drag loop, which would wait for a real pointer; without
    // one, the drag ends dropped nowhere.
    std::function<void(const QString &text)> dragLoop;

protected:
    // Calls dragLoop directly and returns when it does, so a test can play the pointer's part
    // inside it. The drag image is dropped.
    void runTextDrag(const QString &text, const QImage &) override
    {
        if (dragLoop)
            dragLoop(text);
    }
};

class QuietBeep final : public platform::Beep
{
public:
    void beep() override {}
};

class Page final : public platform::PageSetupDefaults
{
public:
    // A constant, so that results which depend on the page width do not vary with the machine's
    // page setup.
    int Width() const override { return 612; }
};

inline std::shared_ptr<HighlightDefinition> kovrinDefinition()
{
    auto d = std::make_shared<HighlightDefinition>();
    // EXPECT and not ASSERT, because ASSERT can only return from a void function. A failed load is
    // reported, and the definition is still handed back.
    EXPECT_TRUE(d->LoadFromXml(
        QFileInfo(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml"))));
    return d;
}

inline QString fixtureProgram()
{
    return QString::fromUtf8(
        ostrel::test::readFile(QStringLiteral(OSTREL_FIXTURES "/editfield/view.bas")));
}

class ViewTest : public ::testing::Test
{
protected:
    static constexpr int FieldWidth = 480;
    static constexpr int FieldHeight = 360;

    ViewTest()
    {
        platform::Beep::set(std::make_unique<QuietBeep>());
        platform::PageSetupDefaults::set(std::make_unique<Page>());
        window.resize(FieldWidth, FieldHeight);
        field = new ViewField(&window);
        field->setGeometry(0, 0, FieldWidth, FieldHeight);
        // Both callbacks are attached before open, so that nothing the control reports from then
        // on is missed.
        QObject::connect(field->events(), &CodeEditFieldEvents::HighlightingComplete,
                         [this] { highlighted = true; });
        field->lineDrawnObserver = [this](int line) { drawn.push_back(line); };
        field->open();
        field->setTextFont(QStringLiteral("DejaVu Sans"));
        field->setTextSize(14);
        field->setLineNumbersTextFont(QStringLiteral("DejaVu Sans"));
        field->setLineNumbersTextSize(11);
        // Differing colours let a probed pixel be assigned to one part of the view. The caret and
        // the dirty lines share the same red and have to be told apart by position.
        field->setBackColor(QColor(0xFF, 0xFF, 0xFF));
        field->setTextColor(QColor(0, 0, 0));
        field->setCaretColor(QColor(0xFF, 0x00, 0x00));
        field->setTextSelectionColor(QColor(0xB4, 0xD5, 0xFE));
        field->setGutterBackgroundColor(QColor(0xC0, 0xC0, 0xC0));
        field->setGutterSeparationLineColor(QColor(0x80, 0x80, 0x80));
        field->setLineNumbersColor(QColor(0, 0, 0));
        field->setDirtyLinesColor(QColor(0xFF, 0x00, 0x00));
        field->setLeftMarginOffset(10);
        // Shown last, so the first paint already uses the fonts and colours set above.
        window.show();
    }
    ~ViewTest() override
    {
        delete field;
        platform::Beep::set(nullptr);
        platform::PageSetupDefaults::set(nullptr);
    }

    // The fixture program, highlighted, painted once in full.
    void loadProgram(bool withDefinition = true)
    {
        field->setText(fixtureProgram());
        if (withDefinition) {
            // Reset before the definition is set; a flag left over from an earlier load would end
            // the wait at once.
            highlighted = false;
            field->setSyntaxDefinition(kovrinDefinition());
            ostrel::test::runEventsUntil([this] { return highlighted; });
            ASSERT_TRUE(highlighted);
        }
        repaintAll();
    }
    void repaintAll()
    {
        // Without this, Redraw could pass over lines it holds to be up to date, and the frame
        // would not be a full one.
        field->InvalidateAllLines();
        field->Redraw(false);
        drawn.clear();
    }
    QColor pixel(int x, int y) const { return field->frame().pixelColor(x, y); }
    // The centre of a screen row.
    int rowCentre(int row) { return row * field->TextHeight() + field->TextHeight() / 2; }
    // The x at which a line's text begins: the gutter's width plus the margin of 10 from the
    // constructor. Horizontal scrolling is not taken into account.
    int textOrigin() { return field->LineNumOffset() + field->LeftMarginOffset(); }
    // The line must exist, as the result of getLine is used directly.
    int offsetOfLine(int line) { return field->lines()->getLine(line)->offset(); }

    QWidget window;
    ViewField *field = nullptr;
    bool highlighted = false;
    // Keeps the order of painting and any repeats, so a line painted twice is listed twice.
    std::vector<int> drawn;
};

} // namespace editfieldview
