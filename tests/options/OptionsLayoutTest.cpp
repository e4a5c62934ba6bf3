/*
 * Checks the controls the options window creates: their place, kind, text, font and state, and how
 * the groups, pop-ups and fields respond to code and keys. The small helpers turn each widget into
 * one text row, and describe() joins the rows so that a whole window can be compared with a stored
 * listing. Most tests build the window directly on the stack, which gives them the controls
 * without going through instance(). The last test measures each caption against the width of its
 * control.
 */
#include "OptionsFixture.h"

#include "FileContents.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QValidator>

namespace
{

using namespace ostrel::test;

// The first match wins, so the program's own widget classes are asked about before the Qt classes.
// A kind that is not listed shows as "?" in its row.
QString kindOf(const QWidget *w)
{
    if (qobject_cast<const ColorPicker *>(w))
        return "ColorPicker";
    if (qobject_cast<const PopupMenu *>(w))
        return "PopupMenu";
    if (qobject_cast<const TextField *>(w))
        return "TextField";
    if (qobject_cast<const QTabWidget *>(w))
        return "TabPanel";
    if (qobject_cast<const QGroupBox *>(w))
        return "GroupBox";
    if (qobject_cast<const QCheckBox *>(w))
        return "CheckBox";
    if (qobject_cast<const QRadioButton *>(w))
        return "RadioButton";
    if (qobject_cast<const QPushButton *>(w))
        return "PushButton";
    if (qobject_cast<const QSlider *>(w))
        return "Slider";
    if (qobject_cast<const QLabel *>(w))
        return "Label";
    return "?";
}

// Kinds that carry no caption give an empty text, which NoCaptionIsClipped uses to pass over them.
QString textOf(const QWidget *w)
{
    QString text;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(w))
        text = g->title();
    else if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    // A carriage return inside a caption is written out as two characters, so that it stays
    // visible and the row remains one line.
    return text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

QString parentOf(const QWidget *w)
{
    // The widgets come from findChildren on the window, so each has a parent and no null test is
    // needed.
    const QWidget *parent = w->parentWidget();
    if (parent->objectName().startsWith(QLatin1String("page")))
        return "All_tabPanel/" + parent->objectName();
    return parent->objectName() == "KOVRINOptions" ? QString("window") : parent->objectName();
}

QString boxOf(const QWidget *w, QWidget &window)
{
    // The position is taken relative to the window, not the parent, so controls inside group boxes
    // and tab pages share one coordinate system.
    const QPoint at = w->mapTo(&window, QPoint(0, 0));
    return QStringLiteral("%1,%2,%3,%4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height());
}

QString describe(KOVRINOptions &window)
{
    QStringList lines;
    const qreal system = QApplication::font().pointSizeF();
    for (const auto &[name, w] : createdControls(window)) {
        const auto *checkable = qobject_cast<const QAbstractButton *>(w);
        // The font is told by its size alone: the application font's size is "System" and two
        // points less is "SmallSystem".
        const QString font = w->font().pointSizeF() == system             ? "System"
                             : w->font().pointSizeF() == system - 2 ? "SmallSystem"
                                                                    : "other";
        QString flags;
        if (w->isHidden())
            flags += "hidden ";
        // WA_ForceDisabled marks a widget that was disabled itself. isEnabled() would also be
        // false for each child of a disabled group box.
        if (w->testAttribute(Qt::WA_ForceDisabled))
            flags += "disabled ";
        if (checkable && checkable->isChecked())
            flags += "checked";
        // Trimming removes the space that "hidden " or "disabled " leaves when no further flag
        // follows. A control without flags ends in a bare '|'.
        lines.append(QStringList{name, kindOf(w), parentOf(w), boxOf(w, window), textOf(w), font,
                                 flags}
                         .join('|')
                         .trimmed());
    }
    return lines.join('\n') + '\n';
}

TEST_F(OptionsTest, EveryControlAfterCreationMatchesItsGoldenRow)
{
    KOVRINOptions window;
    const QString before = describe(window);
    // The comparison is exact, including the line break that describe() puts after the last row.
    EXPECT_EQ(before, QString::fromUtf8(readFile(OSTREL_FIXTURES "/options/controls.txt")));
    // Placing before the first show agrees with the tab panel's own layout.
    window.show();
    EXPECT_EQ(describe(window), before);
    EXPECT_EQ(window.size(), QSize(517, 334));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.All_tabPanel()->currentIndex(), 0);
    EXPECT_EQ(window.All_tabPanel()->count(), 6);
    EXPECT_EQ(window.All_tmrTimeOut()->Period(), 500);
    EXPECT_EQ(window.All_tmrTimeOut()->Mode(), platform::Timer::ModeMultiple);
    window.close();
}

TEST_F(OptionsTest, BothRadioGroupsAreExclusiveFromCodeAndRaiseTheirEvent)
{
    KOVRINOptions window;
    QSignalSpy language(window.optLanguageGroup(), &QButtonGroup::idToggled);
    window.optLanguage(8)->setChecked(true);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(window.optLanguage(i)->isChecked(), i == 8) << i;
    // One change raises two signals: the old radio going off, then the new one going on. The
    // second is therefore the one for radio 8.
    ASSERT_EQ(language.size(), 2);
    EXPECT_EQ(language.at(1), (QVariantList{8, true}));

    // With no port to open, the line test goes back to "Disconnected" at once.
    QSignalSpy test(window.Port_optTestGroup(), &QButtonGroup::idToggled);
    window.Port_optTest(2)->setChecked(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window.Port_optTest(i)->isChecked(), i == 0) << i;
    // Four signals are two changes: 0 off and 2 on, then 2 off and 0 on when the handler switches
    // back. The way back happens inside the first change, so the checks below look for entries
    // without relying on their position.
    EXPECT_EQ(test.size(), 4);
    EXPECT_TRUE(test.contains(QVariantList{2, true}));
    EXPECT_TRUE(test.contains(QVariantList{0, true}));
    window.close();
}

TEST_F(OptionsTest, PopupsFieldsAndButtonsBehaveAsTheHandlersExpect)
{
    KOVRINOptions window;
    PopupMenu *sizes = window.Text_popFontSize();
    ASSERT_EQ(sizes->count(), 15);
    EXPECT_EQ(sizes->itemText(0), "0");
    EXPECT_EQ(sizes->itemText(14), "72");
    EXPECT_EQ(sizes->currentIndex(), 0);

    // Rows added stay unselected, so the first selection from code raises Change.
    PopupMenu *chips = window.Mode_popKovrinType();
    QSignalSpy change(chips, &QComboBox::currentIndexChanged);
    chips->AddRow("08M2");
    chips->AddRow("28X2");
    EXPECT_EQ(chips->ListIndex(), -1);
    EXPECT_EQ(change.size(), 0);
    // Row 0 can raise Change only because nothing was selected before. A plain QComboBox would
    // have selected the first row as it was added, and this call would then change nothing.
    chips->setListIndex(0);
    EXPECT_EQ(change.size(), 1);

    // The typed texts probe each limit from both sides: two digits for the tab width, three for
    // the margin, eight characters of any kind for the port name.
    struct Limit {
        TextField *field;
        const char *typed;
        bool accepted;
    } limits[] = {
        {window.Text_txtTabWidth(), "12", true},
        {window.Text_txtTabWidth(), "123", false},
        {window.Text_txtTabWidth(), "1a", false},
        {window.Editor_txtRightMarginPixels(), "640", true},
        {window.Editor_txtRightMarginPixels(), "6400", false},
        {window.Editor_txtCodeExplorerWidth(), "x", false},
        {window.Port_txtPortMac(), "AB-12 x/", true},
        {window.Port_txtPortMac(), "123456789", false},
    };
    for (const Limit &l : limits) {
        // validate() takes the text and the cursor position by reference and may alter them, so it
        // gets copies made for each case.
        QString text = QString::fromLatin1(l.typed);
        int at = text.size();
        EXPECT_EQ(l.field->validator()->validate(text, at) == QValidator::Acceptable, l.accepted)
            << l.typed;
    }
    // Code may set any text: nothing is cut or padded.
    window.Text_txtTabWidth()->setText("12345");
    EXPECT_EQ(window.Text_txtTabWidth()->text(), "12345");

    for (const char *name : {"All_btnOK", "Mode_btnFirmware", "Colors_btnSyntaxColors"}) {
        auto *button = window.findChild<QPushButton *>(name);
        // In a dialog, Return presses an auto-default button. With one here, Return in a number
        // field could close the window or start another action instead of only applying the
        // number.
        EXPECT_FALSE(button->autoDefault() || button->isDefault()) << name;
    }
    EXPECT_EQ(window.Colors_pickerBackColor()->focusPolicy(), Qt::NoFocus);
    window.close();
}

TEST_F(OptionsTest, KeyDownSeesTheKeyFirstAndTellsReturnFromEnter)
{
    KOVRINOptions window;
    TextField *field = window.Text_txtTabWidth();
    QStringList keys;
    QStringList textWhenSeen;
    // Returning true lets the field go on to handle the key. The text is noted at each call to
    // show what the field held before it did so.
    field->KeyDown = [&](const QString &key) {
        keys.append(key);
        textWhenSeen.append(field->text());
        return true;
    };
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4");
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, "\r");
    for (QKeyEvent *e : {&digit, &ret, &enter})
        QCoreApplication::sendEvent(field, e);
    // Both key events carry "\r" as text, so the field must tell them apart by key code: Return
    // arrives as "\r" and the keypad's Enter as character 3.
    EXPECT_EQ(keys, (QStringList{"4", "\r", QString(QChar(3))}));
    // The handler ran before the field took the key, and the key was not eaten.
    EXPECT_EQ(textWhenSeen, (QStringList{"", "4", "4"}));
    EXPECT_EQ(field->text(), "4");
    window.close();
}

// Every caption fits its box in the font in force.
TEST_F(OptionsTest, NoCaptionIsClipped)
{
    KOVRINOptions window;
    // Puts the captions in, so that the texts measured are the ones a user sees.
    window.App_Foreign();
    window.show();
    QStringList clipped;
    for (const auto &[name, w] : createdControls(window)) {
        const QString text = textOf(w);
        if (text.isEmpty())
            continue;
        const QFontMetrics metrics(w->font());
        int needed = 0;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->wordWrap()) {
                // A wrapped label fails by height, not width. Asking for one pixel more than its
                // width lets it fail the same test as the others below.
                needed = label->heightForWidth(label->width()) > label->height() ? label->width() + 1
                                                                                 : 0;
            } else {
                needed = metrics.horizontalAdvance(label->text()) + 2 * label->margin() +
                         label->contentsMargins().left() + label->contentsMargins().right();
            }
        } else if (qobject_cast<QGroupBox *>(w)) {
            // The title starts a few pixels in from the frame's corner and needs room after it.
            needed = metrics.horizontalAdvance(static_cast<QGroupBox *>(w)->title()) + 16;
        } else {
            // Buttons, check boxes and radio buttons: the size their style asks for the text.
            auto *button = static_cast<QAbstractButton *>(w);
            const QSize hint = button->sizeHint();
            // The size hint of a push button can include a minimum width that its text does not
            // need, so its text and the margin on both sides are measured instead.
            needed = qobject_cast<QPushButton *>(w)
                         ? metrics.horizontalAdvance(button->text()) +
                               2 * w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w)
                         : hint.width();
        }
        if (needed > w->width())
            clipped.append(QStringLiteral("%1 needs %2 has %3").arg(name).arg(needed).arg(w->width()));
    }
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
    window.close();
}

} // namespace
