// Random edits on a real control, each checked against a plain string: the text, the line
// table, the selection and the undo history (every step undone and redone again) must agree
// with the model after every step, bad ranges included.

#include "EditFieldFixture.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "text/OutOfBoundsException.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace editfieldtest;

namespace
{

std::u16string u16(const QString &s)
{
    return std::u16string(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
}

bool splits(const std::u16string &text, int at)
{
    return at > 0 && at < int(text.size()) && QChar::isHighSurrogate(text[size_t(at) - 1]) &&
           QChar::isLowSurrogate(text[size_t(at)]);
}

class ReplayTest : public FieldTest
{
protected:
    // The model's undo history: one text per step and the event id of its edits, the current
    // step at `at`.
    std::vector<std::u16string> states;
    std::vector<int> ids;
    size_t at = 0;
    int steps = 0;

    const std::u16string &model() const { return states[at]; }

    // A successful edit that made the text `after`: edits of one non-zero id on top of the undo
    // history are one step; anything else is a step of its own and drops the redo history.
    void record(const std::u16string &after, int eventID)
    {
        states.resize(at + 1);
        ids.resize(at + 1);
        if (eventID != 0 && at > 0 && ids[at] == eventID) {
            states[at] = after;
            return;
        }
        states.push_back(after);
        ids.push_back(eventID);
        ++at;
    }

    // CR LF pairs before offset: each ends one line, not two.
    int crLfBefore(int offset) const
    {
        int n = 0;
        for (int i = 1; i < offset; ++i)
            n += model()[size_t(i) - 1] == u'\r' && model()[size_t(i)] == u'\n';
        return n;
    }

    void check(const char *what)
    {
        ++steps;
        ASSERT_EQ(u16(field->Text()), model()) << what << " at step " << steps;
        const int size = int(model().size());
        ASSERT_GE(field->SelStart(), 0) << what;
        ASSERT_LE(field->SelStart() + field->SelLength(), size) << what;
        ASSERT_FALSE(splits(model(), field->SelStart())) << what << " at step " << steps;
        ASSERT_FALSE(splits(model(), field->CaretPos())) << what << " at step " << steps;
        const int caretLine = int(std::count(model().begin(), model().begin() + field->CaretPos(),
                                             u'\n')) +
                              int(std::count(model().begin(), model().begin() + field->CaretPos(),
                                             u'\r')) -
                              crLfBefore(field->CaretPos());
        ASSERT_EQ(field->CaretLine(), caretLine) << what << " at step " << steps;
        ASSERT_EQ(field->CanUndo(), at > 0) << what << " at step " << steps;
        ASSERT_EQ(field->CanRedo(), at + 1 < states.size()) << what << " at step " << steps;
        // The line table is an independent split of the model.
        int start = 0;
        int line = 0;
        for (int i = 0; i <= size; ++i) {
            const bool end = i == size;
            int delimiter = 0;
            if (!end && (model()[size_t(i)] == u'\r' || model()[size_t(i)] == u'\n'))
                delimiter = model()[size_t(i)] == u'\r' && i + 1 < size &&
                                    model()[size_t(i) + 1] == u'\n'
                                ? 2
                                : 1;
            if (!end && delimiter == 0)
                continue;
            const auto t = field->lines()->getLine(line);
            ASSERT_TRUE(t) << what << " line " << line;
            ASSERT_EQ(t->offset(), start) << what << " line " << line;
            ASSERT_EQ(t->length(), i + delimiter - start) << what << " line " << line;
            start = i + delimiter;
            i += delimiter - 1;
            ++line;
            if (end)
                break;
        }
        ASSERT_EQ(field->lines()->Count(), line) << what;
    }

    QString randomText(std::mt19937 &rng)
    {
        static const QStringList pieces = {
            QStringLiteral("a"),  QStringLiteral("bc"),         QStringLiteral("\n"),
            QStringLiteral("\r"), QStringLiteral("\r\n"),       QStringLiteral(" "),
            QStringLiteral("\t"), QString::fromUtf8("\U0001F600"), QString(QChar(0)),
            QStringLiteral("x\ry"), QString(QChar(3)),        QString()};
        QString out;
        const int n = int(rng() % 3);
        for (int i = 0; i < n; ++i)
            out += pieces[int(rng() % pieces.size())];
        return out;
    }
    // What Replace stores for a typed text.
    QString stored(const QString &text)
    {
        if (text == QStringLiteral("\r") || text == QString(QChar(3)))
            return field->lines()->lineEnding;
        return text;
    }

    void replaceStep(int offset, int length, const QString &text)
    {
        const int size = int(model().size());
        const bool valid = offset >= 0 && offset <= size && length >= 0 &&
                           length <= size - offset && !splits(model(), offset) &&
                           !splits(model(), offset + length);
        const QString ending = stored(text);
        if (!valid) {
            EXPECT_THROW(field->Replace(offset, length, text, -1), OutOfBoundsException);
            check("refused replace");
            return;
        }
        field->Replace(offset, length, text, -1);
        std::u16string after = model();
        after.replace(size_t(offset), size_t(length), u16(ending));
        record(after, field->CurrentEventID);
        check("replace");
        // After the new text, or beside it when that is the middle of a CR LF.
        const int caret = offset + int(ending.size());
        const bool inCrLf = caret > 0 && caret < int(after.size()) &&
                            after[size_t(caret) - 1] == u'\r' && after[size_t(caret)] == u'\n';
        if (inCrLf)
            ASSERT_EQ(std::abs(field->CaretPos() - caret), 1);
        else
            ASSERT_EQ(field->CaretPos(), caret);
    }

    void removeStep(int offset, int length)
    {
        const int size = int(model().size());
        const int n = offset < 0 || offset > size || length < 1 ? 0 : std::min(length, size - offset);
        const bool valid = n > 0 && !splits(model(), offset) && !splits(model(), offset + n);
        field->Remove(offset, length, rngBool());
        if (valid) {
            std::u16string after = model();
            after.erase(size_t(offset), size_t(n));
            record(after, field->CurrentEventID);
        }
        check("remove");
    }

    bool rngBool() { return (flip = !flip); }
    bool flip = false;
};

TEST_F(ReplayTest, RandomEditsUndoAndRedoAgreeWithAPlainString)
{
    std::mt19937 rng(12);
    load(QStringLiteral("first line\nsecond\r\nthird \U0001F600 end"));
    states = {u16(field->Text())};
    ids = {0};
    at = 0;
    check("load");
    for (int step = 0; step < 1500 && !HasFatalFailure(); ++step) {
        const int size = int(model().size());
        // Offsets reach one past either end.
        const int offset = int(rng() % unsigned(size + 3)) - 1;
        const int length = int(rng() % 6) - 1;
        switch (rng() % 10) {
        case 0:
        case 1:
        case 2:
            replaceStep(offset, length, randomText(rng));
            break;
        case 3:
            replaceStep(offset, 0, randomText(rng));
            break;
        case 4:
        case 5:
            removeStep(offset, length);
            break;
        case 6:
            field->Undo();
            if (at > 0)
                --at;
            check("undo");
            break;
        case 7:
            field->Redo();
            if (at + 1 < states.size())
                ++at;
            check("redo");
            break;
        case 8: {
            // A new group, a step of its own, or more of the open group.
            const unsigned pick = rng() % 3;
            if (pick == 0)
                field->CurrentEventID = 0;
            else if (pick == 1)
                field->CurrentEventID = step + 1;
            break;
        }
        case 9: {
            const int start = std::clamp(offset, 0, size);
            field->changeSelection(start, length, false);
            check("select");
            break;
        }
        }
    }
    // Every step back to the loaded text and forward again.
    while (at > 0 && !HasFatalFailure()) {
        field->Undo();
        --at;
        check("final undo");
    }
    field->Undo();
    check("undo at the start");
    while (at + 1 < states.size() && !HasFatalFailure()) {
        field->Redo();
        ++at;
        check("final redo");
    }
    EXPECT_GT(states.size(), 100u);
}

} // namespace
