/*
 * Searches texts with Find and asks for lines and words by offset. Find takes the needle, then
 * whether to ignore case and whether to wrap; its last argument is the start offset, or -1 to go
 * on from the selection. It returns the offset of the match or -1, and the match becomes the
 * selection, which is what the next search continues from. One test compares Find with a Python
 * script on random input; the others use fixed texts.
 */
#include "EditFieldFixture.h"

#include "document/LineManager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace editfieldtest;

namespace
{

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

TEST_F(FieldTest, FindTakesTheTextLiterally)
{
    const char *needles[] = {"a.b", "(x)", "[y]", "{z}", "a\\b", "$1", "q?", "*+|^"};
    for (const char *needle : needles) {
        // "axb" stands first so that a dot read as a wildcard would match at 0 instead of at the
        // real "a.b" at the end.
        load(s("axb (x) [y] {z} a\\b $1 q? *+|^ a.b"));
        const int at = int(field->Text().indexOf(s(needle)));
        EXPECT_EQ(field->Find(s(needle), false, false, true, 0), at) << needle;
        EXPECT_EQ(field->SelText(), s(needle));
    }
    load(s("Hello hello"));
    // Starting at 1 passes over the "Hello" at 0, so the match is the word at 6.
    EXPECT_EQ(field->Find(s("HELLO"), true, false, true, 1), 6);
    EXPECT_EQ(field->Find(s("HELLO"), false, false, true, 0), -1);
    // An empty needle is never found, and even with wrapping on it does not beep.
    EXPECT_EQ(field->Find(QString(), false, true, true, 0), -1);
    EXPECT_EQ(beeps(), 0);
}

TEST_F(FieldTest, FindStepsOnAndWrapsWithOneBeep)
{
    load(s("ab ab ab"));
    EXPECT_EQ(field->Find(s("ab"), false, false, true, -1), 0);
    EXPECT_EQ(field->Find(s("ab"), false, false, true, -1), 3);
    EXPECT_EQ(field->Find(s("ab"), false, false, true, -1), 6);
    // Without wrapping: no beep, and the selection stays.
    EXPECT_EQ(field->Find(s("ab"), false, false, true, -1), -1);
    EXPECT_EQ(field->SelStart(), 6);
    EXPECT_EQ(beeps(), 0);
    // The selection is still the last match at 6, so the search has to wrap to reach 0 and beeps
    // once.
    EXPECT_EQ(field->Find(s("ab"), false, true, true, -1), 0);
    EXPECT_EQ(beeps(), 1);
    // A failed search that wraps beeps once too, not once for each pass over the text.
    EXPECT_EQ(field->Find(s("zz"), false, true, true, -1), -1);
    EXPECT_EQ(beeps(), 2);
}

TEST_F(FieldTest, FindCountsCharactersAndReachesAcrossTheGap)
{
    load(s("éèà x"));
    // The three accented letters count as one each, which puts "x" at 4; counted in UTF-8 bytes it
    // would be at 7.
    EXPECT_EQ(field->Find(s("x"), false, false, false, 0), 4);
    // An edit in the middle leaves the storage's gap there: a match may straddle it.
    load(s("abcdef"));
    field->Insert(3, s("Z"));
    // The text is "abcZdef", and the match takes one character before the inserted "Z" and one
    // behind it.
    EXPECT_EQ(field->Find(s("cZd"), false, false, false, 0), 2);
    EXPECT_EQ(field->Find(s("czD"), true, false, false, 0), 2);
}

TEST_F(FieldTest, FindAgreesWithPythonOnRandomTexts)
{
    const QString python = QStandardPaths::findExecutable(s("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    // Rich in pattern characters, line breaks and accented letters in both cases, where literal
    // search and case folding are most likely to differ.
    const QString alphabet = s("abAB éÉàÀüÜ.$()[]\\?*+|^{}\n\t");
    // A fixed seed gives the same 400 cases in each run, so a failing index can be looked up
    // again.
    QRandomGenerator random(14);
    const auto randomText = [&](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        return text;
    };
    struct Case {
        QString text, needle;
        bool ignoreCase;
        int start;
    };
    QList<Case> cases;
    QJsonArray json;
    for (int i = 0; i < 400; ++i) {
        // The upper bound is excluded: texts have 1 to 299 characters and needles 1 or 2, short
        // enough to occur often.
        Case c{randomText(random.bounded(1, 300)), randomText(random.bounded(1, 3)),
               random.bounded(2) == 1, 0};
        // The added one lets a search start at the very end of the text.
        c.start = random.bounded(int(c.text.size()) + 1);
        cases << c;
        json.append(QJsonArray{c.text, c.needle, c.ignoreCase, c.start});
    }
    QTemporaryDir dir;
    QFile in(dir.filePath(s("cases.json")));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(QJsonDocument(json).toJson());
    // Closed before the script starts, so that the buffered data is on disk when it reads the
    // file.
    in.close();
    QProcess oracle;
    oracle.start(python, {s(OSTREL_SOURCE_DIR "/tests/editfield/find_oracle.py"), in.fileName(),
                          dir.filePath(s("answers.json"))});
    ASSERT_TRUE(oracle.waitForFinished(30000));
    ASSERT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().toStdString();
    QFile out(dir.filePath(s("answers.json")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QJsonArray answers = QJsonDocument::fromJson(out.readAll()).array();
    // Answers are matched to cases by position alone, so the counts must agree first.
    ASSERT_EQ(answers.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        load(c.text);
        // Typing somewhere first puts the storage's gap inside the text.
        field->Insert(int(c.text.size()) / 2, QString());
        EXPECT_EQ(field->Find(c.needle, c.ignoreCase, false, false, c.start), answers[i].toInt())
            << i;
    }
}

TEST_F(FieldTest, LineQueriesAndTheWordAtTheCaret)
{
    load(s("foo.bar x\r\nb  c"));
    EXPECT_EQ(field->LineCount(), 2);
    EXPECT_EQ(field->GetLine(0), s("foo.bar x\r\n"));
    EXPECT_EQ(field->GetLine(-1), QString());
    // "foo.bar x" has 9 characters and its line break 2, so the second line starts at 11. A line
    // number past the last one gives -1.
    EXPECT_EQ(field->CharPosAtLineNum(1), 11);
    EXPECT_EQ(field->CharPosAtLineNum(2), -1);
    EXPECT_EQ(field->LineNumAtCharPos(12), 1);
    EXPECT_EQ(field->LineNumAtCharPos(-1), -1);
    // The dot does not split the word, and a caret right behind its last character, at 7, still
    // belongs to it.
    for (const int caret : {0, 3, 5, 7}) {
        field->setSelStart(caret);
        const TextSegment word = field->CurrentWord();
        EXPECT_EQ(word.offset(), 0) << caret;
        EXPECT_EQ(word.length(), 7) << caret;
    }
    // Offset 13 lies between the two blanks, touching no word, so the result is an empty segment
    // at the caret.
    field->setSelStart(13);
    EXPECT_EQ(field->CurrentWord().offset(), 13);
    EXPECT_EQ(field->CurrentWord().length(), 0);
}

} // namespace
