// Replays edit sequences on a buffer and its line table, as the edit control applies them,
// and checks after every step against a plain string and an independent split of it.

#include "LineTableFixture.h"

#include <random>
#include <string>

namespace
{

// One line of either split, for comparison: length includes the line end, and delimiter is the
// size of that end, 0 for the last line, else 1 or 2.
struct Span {
    int offset, length, delimiter;
    bool operator==(const Span &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Span &s)
{
    return out << "(" << s.offset << "," << s.length << "," << s.delimiter << ")";
}

// Lines as CR LF, CR and LF cut them; the last line has no line end.
std::vector<Span> split(const std::u16string &text)
{
    std::vector<Span> spans;
    int start = 0;
    for (int i = 0; i < int(text.size()); ++i) {
        const char16_t c = text[size_t(i)];
        if (c != u'\r' && c != u'\n')
            continue;
        // A pair is one line end of 2, and the step below skips its LF, which would otherwise end
        // an empty line of its own. "ab", CR, LF, "c" gives (0,4,2) and (4,1,0).
        const int delimiter =
            (c == u'\r' && i + 1 < int(text.size()) && text[size_t(i) + 1] == u'\n') ? 2 : 1;
        i += delimiter - 1;
        spans.push_back({start, i + 1 - start, delimiter});
        start = i + 1;
    }
    spans.push_back({start, int(text.size()) - start, 0});
    return spans;
}

std::u16string u16(const QString &s)
{
    // The size is passed along because NUL is an ordinary character in these texts and would cut
    // the copy short if the end were searched for.
    return std::u16string(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
}

class LineReplayTest : public LineTableTest
{
protected:
    void setText(const QString &text)
    {
        // The buffer goes first: the table is given just a length, so it has to find the new
        // characters in the buffer already.
        buffer.setText(text);
        table.setText(int(text.size()));
        model = u16(text);
        check("setText");
    }
    void doReplace(int offset, int length, const QString &text)
    {
        buffer.replace(offset, length, text);
        table.replace(offset, length, text);
        // Cuts a length that runs past the end. The offset must not exceed the model's size, or
        // the unsigned difference would wrap around.
        const size_t removed = std::min(size_t(length), model.size() - size_t(offset));
        model.replace(size_t(offset), removed, u16(text));
        check("replace");
    }
    void doRemove(int offset, int length)
    {
        // If the buffer refuses the removal, table and model stay untouched too, and the check
        // still has to hold.
        if (buffer.remove(offset, length)) {
            table.remove(offset, length);
            model.erase(size_t(offset), std::min(size_t(length), model.size() - size_t(offset)));
        }
        check("remove");
    }
    void check(const char *what)
    {
        ++steps;
        // A failed assertion leaves this method but not its caller, which is why the random loops
        // ask HasFatalFailure() before each further step.
        ASSERT_EQ(u16(text()), model) << what << " at step " << steps;
        const auto expected = split(model);
        std::vector<Span> actual;
        for (int i = 0; i < table.Count(); ++i) {
            const auto line = table.getLine(i);
            actual.push_back({line->offset(), line->length(), line->delimiterLength});
        }
        ASSERT_EQ(actual, expected) << what << " at step " << steps;
        for (const Span &s : expected) {
            // Probes the first and last character of the line. For an empty line the second probe
            // falls before its start and is skipped, as is offset 0.
            for (int probe : {s.offset, s.offset + s.length - 1}) {
                if (probe >= s.offset && probe > 0) {
                    ASSERT_EQ(table.findLineNumberForOffset(probe), int(&s - expected.data()))
                        << "offset " << probe << " at step " << steps;
                }
            }
        }
        const auto longest = table.getLongestLine();
        // There may be no longest line, as after an empty text. Otherwise the length is compared
        // and not the index, since several lines can share the greatest length.
        if (longest) {
            int best = 0;
            for (const Span &s : expected)
                best = std::max(best, s.length);
            ASSERT_EQ(longest->length(), best) << "longest line at step " << steps;
        }
    }

    void randomEdits(const std::vector<QString> &pieces, unsigned seed);

    std::u16string model;
    int steps = 0;
};

TEST_F(LineReplayTest, ScriptedEditsAroundLineEnds)
{
    setText(QStringLiteral("ab\r\ncd\ref\ngh"));
    doReplace(3, 0, QStringLiteral("x"));  // between CR and LF
    doRemove(3, 1);                        // and out again
    doRemove(3, 1);                        // the LF of the pair
    doReplace(3, 0, QStringLiteral("\n")); // LF just after a CR
    doReplace(5, 0, QStringLiteral("\r")); // CR just before an LF
    doRemove(2, 1);                        // the CR of a pair
    doReplace(0, 0, QStringLiteral("\r"));
    doReplace(1, 0, QStringLiteral("\n"));
    doReplace(model.size(), 0, QStringLiteral("\r"));
    doReplace(model.size(), 0, QStringLiteral("\n"));
    doRemove(int(model.size()) - 2, 1);
    doReplace(2, 3, QString(QChar(0)) + QStringLiteral("\t\r"));
    doReplace(0, 100, QString::fromUcs4(U"\U0001F600\r\n\U0001F600"));
    doRemove(0, 100);
    doReplace(0, 0, QStringLiteral("x"));
    doReplace(1, 0, QStringLiteral("\r\n\r\n"));
    // The text is x, CR, LF, CR, LF. Taking out the middle LF and CR leaves x, CR, LF, where
    // halves of two pairs have to become one line end.
    doRemove(2, 2);
    doReplace(0, 0, QString(QChar(0)));
    setText(QString());
    doReplace(0, 0, QStringLiteral("\n"));
    doRemove(0, 1);
}

// Random edits of texts made of pieces; the first eight pieces are single characters.
void LineReplayTest::randomEdits(const std::vector<QString> &pieces, unsigned seed)
{
    std::mt19937 random(seed);
    auto pick = [&](int bound) { return int(random() % unsigned(std::max(bound, 1))); };
    auto piece = [&] {
        QString text;
        for (int n = 1 + pick(4); n > 0; --n)
            text += pieces[size_t(pick(int(pieces.size())))];
        return text;
    };
    for (int round = 0; round < 40 && !HasFatalFailure(); ++round) {
        QString start;
        for (int n = pick(30); n > 0; --n)
            start += pieces[size_t(pick(int(pieces.size())))];
        setText(start);
        for (int step = 0; step < 150 && !HasFatalFailure(); ++step) {
            const int size = int(model.size());
            // The size itself is a possible offset, so edits at the very end occur, as do edits
            // between the halves of a CR LF or of a surrogate pair.
            const int offset = pick(size + 1);
            switch (pick(6)) {
            case 0: // one character typed
                // left(1) keeps this to one character: a piece of CR LF gives a lone CR.
                doReplace(offset, 0, pieces[size_t(pick(8))].left(1));
                break;
            case 1: // one character deleted
                doRemove(offset, 1);
                break;
            case 2:
                doReplace(offset, 0, piece());
                break;
            case 3:
                doRemove(offset, 1 + pick(8));
                break;
            case 4:
                doReplace(offset, pick(6), piece());
                break;
            default: // a length past the end
                doReplace(offset, size - offset + pick(3), pick(2) ? piece() : QString());
                break;
            }
        }
    }
}

TEST_F(LineReplayTest, RandomEditsKeepTheTableExact)
{
    randomEdits({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" "),
                 QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("\r"),
                 QStringLiteral("\r\n"), QString(QChar(0)), QString::fromUcs4(U"\U0001F600"),
                 QStringLiteral("word"), QStringLiteral("x\ny\n"), QStringLiteral("\n\r\r\n")},
                20261221);
}

// Without any CR every edit inside a line takes the path that does not measure the line.
TEST_F(LineReplayTest, RandomEditsWithLfLineEndsKeepTheTableExact)
{
    randomEdits({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" "),
                 QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("c"),
                 QStringLiteral("d"), QString(QChar(0)), QStringLiteral("word"),
                 QStringLiteral("x\ny\n"), QStringLiteral("\n\n"), QStringLiteral("let total")},
                20261227);
}

TEST_F(LineReplayTest, TypingWithLfLineEndsKeepsTheOneCharacterPaths)
{
    setText(QStringLiteral("one\ntwo\nthree"));
    // Unlike load(), setText() of this class leaves the notes of the loading in the list.
    notes.notes.clear();
    doReplace(5, 0, QStringLiteral("x"));
    doRemove(5, 1);
    // The line grows from 4 to 5 characters and so ties with "three", which does not move the
    // longest line; each edit brings one note.
    EXPECT_EQ(notes.notes, (std::vector<Note>{{2, 1, 1}, {2, 1, 1}}));
}

} // namespace
