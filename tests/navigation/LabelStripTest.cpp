// The label strip: its two texts, the widths its paint measures and the clicks they decide,
// what it draws with and without pictures, and the label pop-up with its jump.

#include "EditorStandIn.h"

#include "navigation/DynamicLabelListMenuItem.h"
#include "navigation/MenuPresenter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QPainter>

using namespace ostrel::test;

namespace
{

// Records what the pop-up would show and picks an entry (−1: the menu is dismissed).
struct Presented {
    QStringList entries;
    QPoint at;
    // Lets a test tell that no pop-up was reached at all, which an empty entry list alone could
    // not show.
    int shown = 0;
};

// Answers in place of a real menu and returns at once, so no test waits for a user. MenuPresenter
// takes ownership of the presenter, so what it saw is written to a record that belongs to the
// fixture and can be read afterwards.
class ScriptedPresenter final : public MenuPresenter
{
public:
    ScriptedPresenter(Presented &record, int choice) : record(record), choice(choice) {}
    QAction *exec(QMenu &menu, const QPoint &globalPos) override
    {
        ++record.shown;
        record.at = globalPos;
        record.entries.clear();
        for (QAction *action : menu.actions())
            record.entries << static_cast<DynamicLabelListMenuItem *>(action)->labelText();
        // An index past the last action makes value() return null as well, which the caller sees
        // as a dismissed menu.
        return choice >= 0 ? menu.actions().value(choice) : nullptr;
    }

private:
    Presented &record;
    int choice;
};

class LabelStripTest : public NavigationTest
{
protected:
    LabelStripTest()
    {
        editor.fieldInfo->setFont(QFont(QStringLiteral("DejaVu Sans")));
        MenuPresenter::set(nullptr);
    }
    ~LabelStripTest() override
    {
        MenuPresenter::set(nullptr);
        // One test installs a source that refers to images local to its body, so the source must
        // be gone before anything paints again.
        EditFieldControls::setPictureSource({});
    }

    // Paints the strip into an image, as a paint event does.
    QImage paint()
    {
        QImage image(500, 22, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter g(&image);
        editor.fieldInfo->drawStrip(g, 500, 22);
        return image;
    }
    void choose(int choice) { MenuPresenter::set(std::make_unique<ScriptedPresenter>(presented, choice)); }
    static QFontMetricsF metrics()
    {
        // Must agree with the font the strip measures with: the constructor sets the same family,
        // and the 10 points have to match the size used in drawing, or the expected widths drift.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        return QFontMetricsF(font);
    }

    EditorStandIn editor;
    Presented presented;
};

// Label lists are keyed by line number counted from 1, so here start: is 1, main: is 3 and last:
// is 6. The line "goto main" has no colon and therefore cannot be taken for the definition of
// main:.
const char *kProgram = "start:\n  high 1\nmain:\n  pause 10\n  goto main\nlast:\n";

} // namespace

TEST_F(LabelStripTest, LabelAreaTextFollowsTheLabelListOnly)
{
    // A strip without a host or label callback gives the same text as one whose host has a null
    // list. A list that exists but is empty gets a text of its own.
    EditFieldControls orphan;
    EXPECT_EQ(orphan.Text(), QStringLiteral("Use Check Syntax to create label list"));
    EXPECT_EQ(editor.fieldInfo->Text(), QStringLiteral("Use Check Syntax to create label list"));
    editor.labels = labelsOf({});
    EXPECT_EQ(editor.fieldInfo->Text(), QStringLiteral("<No labels defined>"));
    // The first label in source order, whatever was filed first and wherever the caret is.
    editor.labels = labelsOf({{6, QStringLiteral("last:")}, {1, QStringLiteral("start:")}});
    editor.setText(QString::fromLatin1(kProgram));
    // Position 40 lies in the "goto main" line, well below the first label, so a text that
    // followed the caret would differ from "start:".
    editor.TestField->changeSelection(40, 0, false);
    EXPECT_EQ(editor.fieldInfo->Text(), QStringLiteral("start:"));
    // Nor does the current symbol change it.
    editor.fieldInfo->setcurrentSymbol(DocumentSymbol(QStringLiteral("main:"), 15, QStringLiteral("Label")));
    EXPECT_EQ(editor.fieldInfo->Text(), QStringLiteral("start:"));
    editor.fieldInfo->setcurrentSymbol(std::nullopt);
    EXPECT_EQ(editor.fieldInfo->Text(), QStringLiteral("start:"));
}

TEST_F(LabelStripTest, CaretTextOfASelectionReport)
{
    // The text before any selection report: lines count from 1 and columns from 0. The length in
    // brackets appears only when something is selected.
    EXPECT_EQ(EditFieldControls().TextSelectionInfo(), QStringLiteral("1:0"));
    const struct {
        int line, column, length;
        const char *shown;
    } cases[] = {{1, 0, 0, "1:0"}, {3, 0, 0, "3:0"}, {3, 0, 1, "3:0 (1)"}, {12, 4, 7, "12:4 (7)"},
                 {12, 4, 0, "12:4"}};
    for (const auto &c : cases)
        EXPECT_EQ(EditFieldControls::caretText(c.line, c.column, c.length),
                  QLatin1String(c.shown));
}

TEST_F(LabelStripTest, PaintMeasuresBothAreasAndDrawsGreySeparatorsThere)
{
    EditFieldControls &strip = *editor.fieldInfo;
    strip.setTextSelectionInfo(QStringLiteral("12:4 (7)"));
    editor.labels = labelsOf({{3, QStringLiteral("main:")}});
    const QImage image = paint();

    // The fractional text width plus 10 is cut to a whole pixel after the sum, and the test has to
    // round the same way to hit the separator exactly.
    const int selection = int(metrics().horizontalAdvance(QStringLiteral("12:4 (7)")) + 10);
    // No picture is loaded here, so nothing is added for one.
    const int symbols = int(metrics().horizontalAdvance(QStringLiteral("main:")) + 10 + 0 + 5);
    ASSERT_EQ(strip.selectionInfoWidth(), selection);
    ASSERT_EQ(strip.symbolsWidth(), symbols);
    const QColor grey(204, 204, 204);
    // Top, middle and bottom row of the 22 pixel strip, so a separator that stops short is
    // noticed. The pixel to the right of the second one must already be free of the grey.
    for (const int y : {0, 11, 21}) {
        EXPECT_EQ(image.pixelColor(selection, y), grey);
        EXPECT_EQ(image.pixelColor(selection + symbols, y), grey);
        EXPECT_NE(image.pixelColor(selection + symbols + 1, y), grey);
    }
    // Both texts are drawn in the dark grey, nothing right of the label area.
    const auto darkIn = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 22; ++y)
                if (image.pixelColor(x, y).red() < 140)
                    return true;
        return false;
    };
    EXPECT_TRUE(darkIn(0, selection));
    EXPECT_TRUE(darkIn(selection + 1, selection + symbols));
    EXPECT_FALSE(darkIn(selection + symbols + 1, 500));
}

TEST_F(LabelStripTest, ClicksOnAndBesideEachSeparator)
{
    EditFieldControls &strip = *editor.fieldInfo;
    // With an empty list each click that reaches the label area ends in one message, which makes
    // the message count a measure of where the click landed.
    editor.labels = labelsOf({});
    paint();
    const int first = strip.selectionInfoWidth();
    const int second = first + strip.symbolsWidth();
    // Both separators belong to the clickable area: it runs from first to second inclusive, and
    // one pixel beyond either side does nothing.
    const struct {
        int x;
        bool opens;
    } cases[] = {{0, false},      {first - 1, false}, {first, true}, {first + 1, true},
                 {second, true}, {second + 1, false}, {499, false}};
    for (const auto &c : cases) {
        clearMessages();
        strip.Event_MouseDown(c.x, 5);
        EXPECT_EQ(shownMessages().size(), c.opens ? 1 : 0) << "x = " << c.x;
    }
}

TEST_F(LabelStripTest, BeforeTheFirstPaintOnlyXZeroReachesThePopUp)
{
    EditFieldControls &strip = *editor.fieldInfo;
    // Both widths are still 0, so the clickable area shrinks to x = 0. The return value is false
    // for a miss and for a missing list alike, so the messages tell the two apart. The y of 30
    // below lies under the strip and makes no difference.
    EXPECT_FALSE(strip.Event_MouseDown(1, 0));
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_FALSE(strip.Event_MouseDown(0, 30));
    ASSERT_EQ(shownMessages().size(), 1);
}

TEST_F(LabelStripTest, MissingPicturesAndASetSymbolPaintAsPlainStrip)
{
    EditFieldControls &strip = *editor.fieldInfo;
    editor.labels = labelsOf({{1, QStringLiteral("start:")}});
    paint();
    const int plainWidth = strip.symbolsWidth();

    // A source that has no such picture, or an unreadable one.
    EditFieldControls::setPictureSource([](const QString &) { return std::make_shared<QImage>(); });
    strip.setcurrentSymbol(DocumentSymbol(QStringLiteral("start"), 0, QStringLiteral("label")));
    const QImage image = paint();
    EXPECT_EQ(strip.symbolsWidth(), plainWidth);
    // At x = 250 there is no text, so the plain window colour shows that no back picture was
    // drawn.
    EXPECT_EQ(image.pixelColor(250, 3), strip.palette().window().color());

    // With readable pictures the back is stretched over the strip and the knob takes room.
    QImage back(4, 4, QImage::Format_RGB32);
    back.fill(QColor(10, 200, 10));
    QImage knob(16, 8, QImage::Format_RGB32);
    knob.fill(Qt::black);
    EditFieldControls::setPictureSource([&](const QString &name) {
        return std::make_shared<QImage>(name == QLatin1String("plasticBack") ? back : knob);
    });
    const QImage pictured = paint();
    // The back is 4 pixels wide, so its colour at x = 499 proves that it is stretched over the
    // whole strip.
    EXPECT_EQ(pictured.pixelColor(499, 3), QColor(10, 200, 10));
    EXPECT_EQ(strip.symbolsWidth(), plainWidth + 8);
}

TEST_F(LabelStripTest, NoListOrAnEmptyOneSaysWhyUnderFindLabel)
{
    // An entry would be picked if a menu came up, so the zero count at the end shows that both
    // clicks stop at the message.
    choose(0);
    EXPECT_FALSE(editor.fieldInfo->Event_MouseDown(0, 0));
    editor.labels = labelsOf({});
    EXPECT_FALSE(editor.fieldInfo->Event_MouseDown(0, 0));
    const auto shown = shownMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, QStringLiteral("Use Check Syntax to create label list"));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("No Labels Defined\n\nUse Check Syntax to create label list"));
    for (const auto &m : shown) {
        EXPECT_EQ(m.title, QStringLiteral("Find Label"));
        EXPECT_EQ(m.code, 64);
    }
    EXPECT_EQ(presented.shown, 0);
}

TEST_F(LabelStripTest, PopUpListsTheLabelsAndAChoiceSelectsTheDefiningLineTwice)
{
    editor.setText(QString::fromLatin1(kProgram));
    editor.labels = labelsOf({{1, QStringLiteral("start:")},
                              {3, QStringLiteral("main:")},
                              {6, QStringLiteral("last:")}});
    editor.show();
    paint();
    // Starts with a value, so that the empty symbol passed to the callback can be told from a
    // callback that did not run.
    std::optional<DocumentSymbol> selected = DocumentSymbol();
    int selections = 0;
    editor.fieldInfo->SymbolSelected = [&](const std::optional<DocumentSymbol> &symbol) {
        selected = symbol;
        ++selections;
    };
    // Gives the choice something to clear; it is checked after the loop.
    editor.fieldInfo->setcurrentSymbol(DocumentSymbol(QStringLiteral("x"), 0, QStringLiteral("t")));
    choose(1);
    const int mainAt = int(QString::fromLatin1(kProgram).indexOf(QLatin1String("main:")));
    for (int pass = 0; pass < 2; ++pass) {
        // Moves the caret away before each pass, so the second choice has to select the line anew
        // and cannot pass on the first one's selection.
        editor.TestField->changeSelection(0, 0, false);
        EXPECT_TRUE(editor.fieldInfo->Event_MouseDown(editor.fieldInfo->selectionInfoWidth(), 0));
        EXPECT_EQ(presented.entries,
                  QStringList({QStringLiteral("start:"), QStringLiteral("main:"),
                               QStringLiteral("last:")}));
        EXPECT_EQ(editor.TestField->SelStart(), mainAt) << "pass " << pass;
        // "main:" has 5 characters, so the line break is not part of the selection.
        EXPECT_EQ(editor.TestField->SelLength(), 5);
    }
    EXPECT_EQ(presented.at,
              editor.fieldInfo->mapToGlobal(QPoint(editor.fieldInfo->selectionInfoWidth(), 0)));
    // A choice empties the current symbol and reports that through SymbolSelected, once per
    // choice.
    EXPECT_FALSE(editor.fieldInfo->currentSymbol().has_value());
    EXPECT_EQ(selections, 2);
    EXPECT_FALSE(selected.has_value());
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(LabelStripTest, DismissedPopUpChangesNothingAndAMissingLabelIsReported)
{
    editor.setText(QStringLiteral("start:\n  high 1\n"));
    editor.labels = labelsOf({{1, QStringLiteral("start:")}, {9, QStringLiteral("gone:")}});
    const DocumentSymbol symbol(QStringLiteral("x"), 0, QStringLiteral("t"));
    editor.fieldInfo->setcurrentSymbol(symbol);
    choose(-1);
    // Nothing has been painted, so x = 0 counts as the label area. The result is true although the
    // menu was dismissed: it says that the pop-up was shown, not that something was chosen.
    EXPECT_TRUE(editor.fieldInfo->Event_MouseDown(0, 0));
    EXPECT_EQ(editor.fieldInfo->currentSymbol(), symbol);
    EXPECT_EQ(editor.TestField->SelStart(), 0);
    EXPECT_TRUE(shownMessages().isEmpty());

    choose(1);
    editor.fieldInfo->Event_MouseDown(0, 0);
    EXPECT_EQ(shownMessages().size(), 1);
    // A label that cannot be found costs one message and leaves the caret where it was.
    EXPECT_EQ(editor.TestField->SelStart(), 0);
}

TEST_F(LabelStripTest, AnEntryOfAClosedWindowDoesNothing)
{
    // Created on the heap so that it can be destroyed while the menu entry still exists.
    auto *gone = new EditorStandIn;
    gone->setText(QStringLiteral("a:\n"));
    DynamicLabelListMenuItem entry(gone, QStringLiteral("a:"));
    delete gone;
    // The entry has to notice that its host is gone instead of following the old pointer. It still
    // reports the action as handled and shows no message about a missing label.
    EXPECT_TRUE(entry.Event_Action());
    EXPECT_TRUE(shownMessages().isEmpty());
    // An ampersand in a label is shown as it stands.
    EXPECT_EQ(DynamicLabelListMenuItem(nullptr, QStringLiteral("a&b:")).text(),
              QStringLiteral("a&&b:"));
}
