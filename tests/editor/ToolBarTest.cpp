// The hidden toolbar: its buttons against a golden table, the dispatch of a pressed button in
// any letter case, and the OEM edition's pictures.

#include "EditorFixture.h"

#include "editfield/CodeEditField.h"
#include "editor/KOVRINEditor_ToolBar.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace
{

// The tests press and inspect the toolbar's actions, first on a bare toolbar and then on the one
// an editor window owns. Pictures are compared as ARGB32 images: this helper takes what an action
// shows, and resourcePicture() builds the expected image from the source tree. The fixture points
// the program folder at a temporary directory, where the OEM test puts its picture files. Settings
// in app have to be in place before newWindow(), because the tests look at what a window made of
// them when it opened.
QImage iconImage(const QAction *a)
{
    const QList<QSize> sizes = a->icon().availableSizes();
    // A null icon or one without sizes gives a null image; first() must not be called on an empty
    // list.
    if (a->icon().isNull() || sizes.isEmpty())
        return {};
    // Image equality includes the pixel format, so both sides of a comparison are brought to
    // ARGB32.
    return a->icon().pixmap(sizes.first()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A resource picture as the toolbar shows it: white is transparent.
QImage resourcePicture(const QString &file)
{
    QImage image(QStringLiteral(OSTREL_SOURCE_DIR "/resources/pictures/") + file);
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The mask drops alpha, so 0xFFFFFFFF matches as white and becomes 0, while 0xFFFFFFFE stays
    // as it is. The value has to be exactly 0, since the comparison covers the colour bits of
    // transparent pixels too.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                image.setPixel(x, y, 0);
    return image;
}

class ToolBarTest : public EditorFixture
{
protected:
    // The oem folder is made here because QFile and QImage::save() create no directories; without
    // it the two helpers below could not write.
    void SetUp() override
    {
        EditorFixture::SetUp();
        ostrel::test::setProgramFolder(program.path());
        QDir(program.path()).mkpath(QStringLiteral("oem"));
    }
    // The clipboard belongs to the whole process, so text left by the cut and copy presses would
    // otherwise reach later tests.
    void TearDown() override
    {
        EditorFixture::TearDown();
        QGuiApplication::clipboard()->clear();
    }
    // A failed ASSERT returns from this helper only, and the test that called it runs on. The file
    // is flushed and closed when f goes out of scope.
    void oemFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(program.path()).filePath(QStringLiteral("oem/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The picture is one flat colour, so a single pixel is enough to tell which file was loaded.
    void oemPicture(const QString &name, QColor color, const char *format)
    {
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(QDir(program.path()).filePath(QStringLiteral("oem/") + name),
                               format));
    }
    // The search goes through the toolbar's child objects and not its list of shown actions, so it
    // also finds buttons that were taken off. An unknown name gives null, which the callers do not
    // check.
    static QAction *button(KOVRINEditor *w, const char *name)
    {
        return w->MainToolBar()->findChild<QAction *>(QString::fromLatin1(name));
    }
    // GoogleTest builds a new fixture object for each test, so each starts with an empty folder,
    // which is deleted with the object.
    QTemporaryDir program;
};

TEST_F(ToolBarTest, ThirteenButtonsAsTheGoldenTableHasThem)
{
    // name, built-in caption, picture file, OEM base name
    const char *const golden[][4] = {
        {"ToolItemNew", "New", "New.bmp", "oem-new"},
        {"ToolItemOpen", "Open", "Open.bmp", "oem-open"},
        {"ToolItemSave", "Save", "Save.bmp", "oem-save"},
        {"ToolItemUndo", "Undo", "Undo.bmp", "oem-undo"},
        {"ToolItemRedo", "Redo", "Redo.bmp", "oem-redo"},
        {"ToolItemCut", "Cut", "Cut.bmp", "oem-cut"},
        {"ToolItemCopy", "Copy", "Copy.bmp", "oem-copy"},
        {"ToolItemPaste", "Paste", "Paste.bmp", "oem-paste"},
        {"ToolItemPrint", "Print", "Print.bmp", "oem-print"},
        {"ToolItemCircuit", "Circuit", "brd-2.bmp", "oem-circuit"},
        {"ToolItemOptions", "Options", "Options.bmp", "oem-options"},
        {"ToolItemSyntax", "Syntax", "Syntax.bmp", "oem-syntax"},
        {"ToolItemProgram", "Program", "Run.bmp", "oem-program"},
    };
    // The toolbar is made without a window, as an opened window has already dropped its Circuit
    // button.
    KOVRINEditor_ToolBar bar;
    // These are ASSERTs because the loop below indexes up to 12 and must not run on a shorter
    // list.
    ASSERT_EQ(bar.Count(), 13);
    ASSERT_EQ(bar.actions().size(), 13);
    // The order must match the golden table, since both are read with the same index.
    const QList<QAction *> members = {
        bar.ToolItemNew,   bar.ToolItemOpen,    bar.ToolItemSave,    bar.ToolItemUndo,
        bar.ToolItemRedo,  bar.ToolItemCut,     bar.ToolItemCopy,    bar.ToolItemPaste,
        bar.ToolItemPrint, bar.ToolItemCircuit, bar.ToolItemOptions, bar.ToolItemSyntax,
        bar.ToolItemProgram};
    for (int i = 0; i < 13; ++i) {
        QAction *a = bar.Item(i);
        EXPECT_EQ(a, members[i]);
        EXPECT_EQ(a->objectName(), QString::fromLatin1(golden[i][0]));
        EXPECT_EQ(a->text(), QString::fromLatin1(golden[i][1]));
        EXPECT_TRUE(a->isEnabled());
        EXPECT_EQ(iconImage(a), resourcePicture(QString::fromLatin1(golden[i][2])))
            << golden[i][0];
        // The first eight letters are "ToolItem", so "ToolItemNew" leaves "new" and gives
        // "oem-new".
        EXPECT_EQ(QStringLiteral("oem-") + a->objectName().mid(8).toLower(),
                  QString::fromLatin1(golden[i][3]));
    }
    // Taken off, a button lives on as its member.
    bar.Remove(9);
    // Index 9 is Circuit, counted from zero; once it is gone, Options moves from 10 to 9.
    EXPECT_EQ(bar.Count(), 12);
    EXPECT_EQ(bar.Item(9), bar.ToolItemOptions);
    EXPECT_FALSE(bar.actions().contains(bar.ToolItemCircuit));
    EXPECT_EQ(bar.ToolItemCircuit->objectName(), QStringLiteral("ToolItemCircuit"));
}

TEST_F(ToolBarTest, AnOpenedWindowHasNoCircuitButtonAndTheUsersListApplies)
{
    // The list mixes a space and a comma, repeats Print and names Circuit, which is gone anyway.
    // "File_Open" does not match the Open button, so 13 buttons less Print and Circuit leave 11.
    app->useRemoveToolBarItems = QStringLiteral("Print Print,File_Open circuit");
    KOVRINEditor *window = newWindow();
    QStringList names;
    for (int i = 0; i < window->MainToolBar()->Count(); ++i)
        names << window->MainToolBar()->Item(i)->objectName();
    EXPECT_EQ(names, (QStringList{"ToolItemNew", "ToolItemOpen", "ToolItemSave", "ToolItemUndo",
                                  "ToolItemRedo", "ToolItemCut", "ToolItemCopy",
                                  "ToolItemPaste", "ToolItemOptions", "ToolItemSyntax",
                                  "ToolItemProgram"}));
    EXPECT_TRUE(window->MainToolBar()->isHidden());
}

TEST_F(ToolBarTest, EachButtonRunsItsCommandInAnyLetterCase)
{
    // Recorders take the place of these three commands, so the presses leave a list of names in
    // order instead of running the real ones.
    QStringList ran;
    for (const char *name : {"mnuFile_Options", "mnuKOVRIN_CheckSyntax", "mnuKOVRIN_Program"})
        KOVRINEditor::setMenuCommand(QString::fromLatin1(name), [&ran, name](KOVRINEditor &) {
            ran << QString::fromLatin1(name);
            return true;
        });
    KOVRINEditor *window = newWindow();
    CodeEditField *field = window->TestField();
    field->setText(QStringLiteral("abc"));
    // The action passed on is a temporary that is none of the toolbar's own, so the window can
    // recognise it only by its name. That lets a test use any spelling, even one no button has.
    const auto press = [window](const QString &name) {
        QAction item(name);
        item.setObjectName(name);
        emit window->MainToolBar()->actionTriggered(&item);
    };
    // Each visible editor window adds 1 and any other widget 0, because the condition is a bool
    // added to an int.
    const auto windows = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<KOVRINEditor *>(w) && w->isVisible();
        return n;
    };

    // The count is compared with the one before, so windows that were already open do not matter.
    const int before = windows();
    press(QStringLiteral("toolitemnew"));
    EXPECT_EQ(windows(), before + 1);
    // The New press opened a second window; the first is activated again because the following
    // commands are checked on its field.
    window->activateWindow();

    // A null string is what Qt's file dialogs return on cancel, so no file is opened. The recorded
    // request, with save false, is the proof that the press arrived.
    ostrel::test::scriptFileChoices({QString()});
    press(QStringLiteral("TOOLITEMOPEN"));
    ASSERT_EQ(ostrel::test::fileChoices().size(), 1);
    EXPECT_FALSE(ostrel::test::fileChoices().at(0).save);

    // The next presses build on each other: cut empties the field, undo brings "abc" back, redo
    // empties it again and paste puts "xyz" there. Changing one step changes what the later ones
    // expect.
    field->setSelStart(0);
    field->setSelLength(3);
    press(QStringLiteral("ToolItemCut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    EXPECT_EQ(field->Text(), QString());
    press(QStringLiteral("toolItemUndo"));
    EXPECT_EQ(field->Text(), QStringLiteral("abc"));
    press(QStringLiteral("ToolItemREDO"));
    EXPECT_EQ(field->Text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    press(QStringLiteral("ToolItemPaste"));
    EXPECT_EQ(field->Text(), QStringLiteral("xyz"));
    // Position 1 with length 1 selects the "y" of "xyz"; copying must leave the text alone.
    field->setSelStart(1);
    field->setSelLength(1);
    press(QStringLiteral("toolitemcopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("y"));
    EXPECT_EQ(field->Text(), QStringLiteral("xyz"));

    ostrel::test::scriptFileChoices({QString()});
    press(QStringLiteral("ToolItemSave"));
    // The list of requests keeps growing, so the save request is the second entry, at index 1.
    ASSERT_EQ(ostrel::test::fileChoices().size(), 2);
    EXPECT_TRUE(ostrel::test::fileChoices().at(1).save);

    press(QStringLiteral("toolitemprint"));
    EXPECT_EQ(ostrel::test::shownModalWindows(), QStringList{QStringLiteral("PrintDialog")});

    press(QStringLiteral("toolitemoptions"));
    press(QStringLiteral("ToolItemSyntax"));
    press(QStringLiteral("TOOLITEMPROGRAM"));
    EXPECT_EQ(ran, (QStringList{"mnuFile_Options", "mnuKOVRIN_CheckSyntax",
                                "mnuKOVRIN_Program"}));
    // Up to here no message may have appeared, which shows that every name pressed so far was
    // handled.
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());

    // Circuit is a real button without a command and ToolItemX is no button at all; both end in
    // the same message. The messages are cleared on each pass so that exactly one is found.
    for (const QString &name : {QStringLiteral("ToolItemCircuit"), QStringLiteral("ToolItemX")}) {
        ostrel::test::clearMessages();
        press(name);
        const auto shown = ostrel::test::shownMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, QStringLiteral("Not Handled HandleToolbarItemName(\"") + name +
                                     QStringLiteral("\")"));
        EXPECT_EQ(shown[0].code, 48);
        EXPECT_EQ(shown[0].title, QStringLiteral("Internal Error"));
    }
}

TEST_F(ToolBarTest, OemPicturesForTheButtonsLeftOnTheToolbar)
{
    // Save gets a red BMP and a blue PNG; the red pixel expected below shows that the BMP is taken
    // first.
    oemPicture(QStringLiteral("oem-save.bmp"), Qt::red, "BMP");
    oemPicture(QStringLiteral("oem-save.png"), Qt::blue, "PNG");
    // A one-pixel red GIF, which Qt reads but does not write.
    oemFile(QStringLiteral("oem-open.gif"),
            QByteArray::fromHex("474946383961010001008000" "00ff0000000000"
                                "2c00000000010001000002024401003b"));
    // The file exists but holds no image. The button then ends up with a null icon and does not
    // fall back to its built-in picture.
    oemFile(QStringLiteral("oem-new.png"), QByteArray("not a picture at all"));
    // Print and Circuit get green files that must not show up, since both buttons are off the
    // toolbar when the window opens.
    oemPicture(QStringLiteral("oem-print.png"), Qt::green, "PNG");
    oemPicture(QStringLiteral("oem-circuit.png"), Qt::green, "PNG");
    app->useRemoveToolBarItems = QStringLiteral("Print");

    // A standard edition looks nothing up.
    KOVRINEditor *standard = newWindow();
    // This window opens before flgOemVersion is set, so the files already in the folder have no
    // effect on it.
    EXPECT_EQ(iconImage(button(standard, "ToolItemSave")), resourcePicture("Save.bmp"));
    EXPECT_EQ(iconImage(button(standard, "ToolItemNew")), resourcePicture("New.bmp"));

    app->flgOemVersion = true;
    KOVRINEditor *oem = newWindow();
    // Pixel (2, 2) lies inside the 6 by 6 picture; the GIF has a single pixel, hence (0, 0) on the
    // next line.
    EXPECT_EQ(iconImage(button(oem, "ToolItemSave")).pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(iconImage(button(oem, "ToolItemOpen")).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(button(oem, "ToolItemNew")->icon().isNull());
    // Removed buttons keep their own pictures.
    EXPECT_EQ(iconImage(button(oem, "ToolItemPrint")), resourcePicture("Print.bmp"));
    EXPECT_EQ(iconImage(button(oem, "ToolItemCircuit")), resourcePicture("brd-2.bmp"));
    // No OEM file: the resource picture stays.
    EXPECT_EQ(iconImage(button(oem, "ToolItemCopy")), resourcePicture("Copy.bmp"));
}

} // namespace
