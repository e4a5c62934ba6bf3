// The wizard's output through the compile road: Copy's Yes puts the two lines into the
// document, and Check Syntax with the stand-in compiler, which checks tune lines and refuses
// statements that start with no command word of the shipped syntax definition, succeeds.
#include "CompileFixture.h"

using namespace wizardtest;
using namespace ostrel::test;

namespace
{

// Ring tones from the grammar (every duration, note, sharp, dot and octave form) and a few
// public-domain melodies.
QList<QByteArray> corpus()
{
    QList<QByteArray> notes;
    for (const char *n :
         {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b", "p", "e#", "b#", "h"})
        for (const char *dot : {"", "."})
            for (const char *o : {"", "4", "5", "6", "7", "8", "9"})
                for (const char *d : {"", "1", "2", "4", "8", "16", "32", "64", "3"})
                    notes << QByteArray(d) + n + dot + o;
    QList<QByteArray> files;
    const char *heads[] = {
        "",         "Name:",      "Name With Blanks:d=8,o=6,b=200:", ":d=2,o=4,b=40:",
        "T:b=451:", "T:d=16,o=7:"};
    for (qsizetype start = 0, i = 0; start < notes.size(); start += 300, ++i)
        files << heads[i % 6] + notes.mid(start, 300).join(',');
    files << "Ode to Joy:d=4,o=5,b=120:e,e,f,g,g,f,e,d,c,c,d,e,e.,8d,2d"
          << "Twinkle:d=4,o=5,b=100:c,c,g,g,a,a,2g,f,f,e,e,d,d,2c"
          << "Frere Jacques:d=4,o=5,b=112:c,d,e,c,c,d,e,c,e,f,2g,e,f,2g"
          << "Greensleeves:d=8,o=5,b=140:4a,c6,4d6,e.6,16f6,e6,4d6,b,g.,16a,b,4c6,a,4a"
          << "Jingle Bells:d=8,o=5,b=180:e,e,4e,e,e,4e,e,g,c.,16d,2e"
          << "c,d,e"
          << "My\r\nTu\tne:c";
    return files;
}

class TuneCompile : public CompileTest
{
protected:
    // Imports bytes, lights the first LED the chip allows, copies with Yes into a fresh
    // program and checks its syntax; the one message says how it went.
    ShownMessage checkSyntax(const QString &chip, const QByteArray &bytes)
    {
        TuneWizard &w = open(chip);
        w.setCalledByForm(editor.get());
        import(w, bytes);
        EXPECT_TRUE(w.btnCopy->isEnabled()) << bytes.left(40).toStdString();
        auto &leds = w.portArrangement() ? w.chkQ2Led : w.chkLed;
        for (QCheckBox *led : leds)
            if (led->isEnabled()) {
                led->click();
                break;
            }
        editor->field->setText(QStringLiteral("main:\n"));
        editor->field->setSelStart(6);
        scriptAnswers({6});
        w.btnCopy->click();
        return checkEditorText();
    }
};

const char *const kChipTypes[] = {"08G",  "08G2", "08G2LP", "14G",         "14G2", "18G",
                                  "18G2", "20G",  "20G2",   "28Q1 / 40Q1", "20Q2", "28Q2 / 40Q2"};

TEST_F(TuneCompile, EveryChipTypeAndCorpusFileChecksOkay)
{
    const QList<QByteArray> files = corpus();
    for (const char *chip : kChipTypes) {
        for (const QByteArray &bytes : files) {
            const ShownMessage m = checkSyntax(QLatin1String(chip), bytes);
            EXPECT_EQ(m.title, QStringLiteral("Syntax Check Successful"))
                << chip << " " << bytes.left(40).toStdString() << "\n"
                << m.text.toStdString() << "\n"
                << editor->field->Text().left(200).toStdString();
        }
    }
}

TEST_F(TuneCompile, TestLanguageModeGivesAProgramThatChecksOkay)
{
    app->numTestLanguage = 1;
    for (const char *chip : kChipTypes) {
        const ShownMessage m = checkSyntax(QLatin1String(chip), "c,d,e");
        EXPECT_EQ(m.title, QStringLiteral("<11601>Syntax Check <11599>Successful"))
            << chip << ": " << m.title.toStdString() << "\n"
            << m.text.toStdString();
        EXPECT_TRUE(editor->field->Text().startsWith(QLatin1String("main:\n' Untitled\ntune ")));
    }
}

// The stand-in refuses what it should, so the checks above can fail.
TEST_F(TuneCompile, TheStandInRefusesBadTuneLinesAndUnknownStatements)
{
    app->useKovrinType = QStringLiteral("20Q2");
    CompileHost host(*editor);
    for (const char *program :
         {"tune D.0,8,($60)", "tune B.0,16,($60)", "tune B.0,8,%0010,($60)", "tune B.0,8,($6)",
          "tune 1,8,($60)", "<11521>' Untitled\ntune B.0,8,($60)", "Untitled\ntune B.0,8,($60)"}) {
        editor->field->setText(QLatin1String(program));
        clearMessages();
        Kovrin::SyntaxCheck(&host);
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages().at(0).title, QStringLiteral("Syntax Check Failed")) << program;
    }
}

} // namespace
