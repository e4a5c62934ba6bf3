/*
 * Drives a GapBuffer through edits and reads and compares its text and slot figures with worked
 * values. The store holds the text plus one unused stretch, the gap, so the slot count equals
 * Length plus GapLength. Tests about growth and shrinking read the slots through Probe, because
 * the text alone does not show them. The last test replays a fixed pseudo-random edit sequence
 * against a std::u16string.
 */
#include "text/GapBuffer.h"
#include "text/OutOfBoundsException.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace
{

// Reads the slot bookkeeping the diagnostics report.
class Probe : public GapBuffer
{
public:
    // Counts text and gap together: after inserting "abc" it is 256, with 3 slots of text and 253
    // of gap.
    int slotCount() const { return buffer->Size(); }
    int start() const { return gapStart; }
    int end() const { return gapEnd(); }
};

QString repeated(int n, char c = 'a')
{
    return QString(n, QLatin1Char(c));
}

TEST(GapBuffer, NewBufferIsEmpty)
{
    Probe b;
    EXPECT_EQ(b.Stats(), QStringLiteral("buffer physical: 0, logical: 0, gap: 0, lastOp µs: 0"));
    EXPECT_EQ(b.getText(0, 5), QString());
    EXPECT_FALSE(b.remove(0, 1));
    EXPECT_EQ(b.getCharAt(0), QString());
}

// An empty buffer takes 256 slots for a short text but exactly 300 for a text of 300. Once full, a
// one-unit insert adds 256 slots, 300 + 256 = 556, of which 255 stay free. The gap then starts
// right behind the new unit, at 10 + 1 = 11.
TEST(GapBuffer, SlotCountsFollowTheRefillRule)
{
    Probe small;
    small.insert(0, QStringLiteral("abc"));
    EXPECT_EQ(small.slotCount(), 256);
    EXPECT_EQ(small.start(), 3);
    EXPECT_EQ(small.end(), 256);
    EXPECT_EQ(small.Length(), 3);
    EXPECT_EQ(small.GapLength(), 253);

    Probe large;
    large.insert(0, repeated(300));
    EXPECT_EQ(large.slotCount(), 300);
    EXPECT_EQ(large.GapLength(), 0);
    large.insert(10, QStringLiteral("x"));
    EXPECT_EQ(large.slotCount(), 556);
    EXPECT_EQ(large.GapLength(), 255);
    EXPECT_EQ(large.start(), 11);
}

// The removal itself does not shrink the store: the full 1000 slots grow to 1256, leaving a gap of
// 1256 - 400 = 856. The next insert cuts it to the 400 remaining units plus 32 gap slots and uses
// one of those 32.
TEST(GapBuffer, LargeRemovalIsGivenBackAtTheNextEdit)
{
    Probe b;
    b.setText(repeated(1000));
    EXPECT_EQ(b.slotCount(), 1000);
    EXPECT_EQ(b.GapLength(), 0);
    EXPECT_EQ(b.start(), 500);
    EXPECT_TRUE(b.remove(0, 600));
    EXPECT_EQ(b.slotCount(), 1256);
    EXPECT_EQ(b.Length(), 400);
    EXPECT_EQ(b.GapLength(), 856);
    b.insert(0, QStringLiteral("x"));
    EXPECT_EQ(b.slotCount(), 432);
    EXPECT_EQ(b.start(), 1);
    EXPECT_EQ(b.end(), 32);
    EXPECT_EQ(b.getText(0, 401), QStringLiteral("x") + repeated(400));
    EXPECT_EQ(b.Stats(),
              QStringLiteral("buffer physical: 432, logical: 401, gap: 31, lastOp µs: 0"));
}

TEST(GapBuffer, ReadsAroundTheGap)
{
    Probe b;
    b.setText(QStringLiteral("hello world"));
    b.insert(5, QStringLiteral(","));
    EXPECT_EQ(b.getText(0, b.Length()), QStringLiteral("hello, world"));
    EXPECT_EQ(b.slotCount(), 267);
    EXPECT_EQ(b.GapLength(), 255);
    // The inserted comma ends at index 6, where the gap begins, so this read spans both sides; the
    // next two lie wholly behind it and wholly before it.
    EXPECT_EQ(b.getText(3, 5), QStringLiteral("lo, w"));
    EXPECT_EQ(b.getText(6, 3), QStringLiteral(" wo"));
    EXPECT_EQ(b.getText(0, 3), QStringLiteral("hel"));
    EXPECT_EQ(b.getCharAt(5), QStringLiteral(","));
    EXPECT_EQ(b.getByteAt(6), int(' '));
}

TEST(GapBuffer, ReplaceStopsAtTheEnd)
{
    GapBuffer b;
    b.setText(QStringLiteral("abcdef"));
    b.replace(1, 2, QStringLiteral("XYZ"));
    EXPECT_EQ(b.getText(0, b.Length()), QStringLiteral("aXYZdef"));
    GapBuffer c;
    c.setText(QStringLiteral("abcdef"));
    c.replace(4, 10, QStringLiteral("Q"));
    EXPECT_EQ(c.getText(0, c.Length()), QStringLiteral("abcdQ"));
}

// Sums such as 1 + INT_MAX do not fit an int, so the length must be cut to what remains without
// forming them. From "abc" at offset 1 two units go and "a" stays; at offset 3 nothing goes. The
// insert afterwards shows that the gap is still usable.
TEST(GapBuffer, HugeLengthsAreClampedWithoutOverflow)
{
    struct Case {
        const char *text;
        int offset;
        int length;
        const char *expected;
    };
    const Case cases[] = {
        {"", 0, INT_MAX - 1, ""}, {"", 0, INT_MAX, ""},        {"abc", 3, INT_MAX, "abc"},
        {"abc", 1, INT_MAX, "a"}, {"abc", 0, INT_MAX - 2, ""}, {"abc", 2, INT_MAX - 1, "ab"},
    };
    for (const Case &c : cases) {
        GapBuffer b;
        b.setText(QString::fromLatin1(c.text));
        b.replace(c.offset, c.length, QString());
        EXPECT_EQ(b.Length(), int(strlen(c.expected))) << c.text << " " << c.length;
        EXPECT_EQ(b.getText(0, b.Length()), QString::fromLatin1(c.expected));
        b.insert(b.Length(), QStringLiteral("z"));
        EXPECT_EQ(b.getText(0, b.Length()), QString::fromLatin1(c.expected) + u'z');
    }
}

TEST(GapBuffer, RemoveAnswersWhetherAnythingWentAway)
{
    GapBuffer b;
    b.setText(QStringLiteral("ab"));
    EXPECT_FALSE(b.remove(2, 1)); // at the end there is nothing to remove
    EXPECT_FALSE(b.remove(3, 1));
    EXPECT_FALSE(b.remove(-1, 1));
    EXPECT_FALSE(b.remove(0, 0));
    EXPECT_FALSE(b.remove(0, -3));
    EXPECT_EQ(b.getText(0, 2), QStringLiteral("ab"));
    EXPECT_EQ(b.removableLength(1, 99), 1);
    EXPECT_EQ(b.removableLength(2, 1), 0);
    EXPECT_EQ(b.removableLength(-1, 1), 0);
    EXPECT_TRUE(b.remove(1, 99));
    EXPECT_EQ(b.getText(0, 9), QStringLiteral("a"));
}

TEST(GapBuffer, OutOfBoundsAccessRaisesAndChangesNothing)
{
    GapBuffer b;
    b.setText(QStringLiteral("abc"));
    try {
        b.getText(-1, 2);
        FAIL() << "no failure raised";
    } catch (const OutOfBoundsException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tried to access the buffer at invalid index.\n"
                                              "Logic length = 3, index = -1"));
    }
    // With length 3, offset 3 is still the append position, so 4 is the first one refused, even
    // with nothing to remove.
    EXPECT_THROW(b.replace(4, 0, QStringLiteral("x")), OutOfBoundsException);
    EXPECT_EQ(b.getText(0, 3), QStringLiteral("abc"));
    EXPECT_EQ(b.getText(3, 0), QString());
    // A zero length answers empty before the offset is judged, so -1 raises nothing here although
    // it did above.
    EXPECT_EQ(b.getText(-1, 0), QString());

    GapBuffer empty;
    EXPECT_EQ(empty.getText(7, 3), QString());
}

TEST(GapBuffer, ReadsPastTheEndAreCutAndBadOffsetsAnswerNothing)
{
    GapBuffer b;
    b.setText(QStringLiteral("abcdef"));
    b.insert(2, QStringLiteral("-"));
    EXPECT_EQ(b.getText(1, 100), QStringLiteral("b-cdef"));
    EXPECT_EQ(b.getText(5, 100), QStringLiteral("ef"));
    EXPECT_EQ(b.getText(7, 1), QString());
    EXPECT_EQ(b.getCharAt(-1), QString());
    EXPECT_EQ(b.getCharAt(7), QString());
    EXPECT_EQ(b.getByteAt(-1), 0);
    EXPECT_EQ(b.getByteAt(7), 0);
    b.replace(1, -2, QStringLiteral("zz")); // a negative length is refused
    EXPECT_EQ(b.getText(0, 7), QStringLiteral("ab-cdef"));
}

TEST(GapBuffer, KeepsNulAndSurrogatesAsPlainUnits)
{
    GapBuffer b;
    const QString text = QStringLiteral("a") + QChar(0) + QString::fromUcs4(U"\U0001F600") + "b";
    b.setText(text);
    EXPECT_EQ(b.Length(), 5);
    // Index 2 lies just before the surrogate pair, which counts as two of the five units.
    b.insert(2, QStringLiteral("x"));
    EXPECT_EQ(b.getText(0, 6), QStringLiteral("a") + QChar(0) + "x" + text.mid(2));
    EXPECT_EQ(b.getByteAt(1), 0);
}

TEST(GapBuffer, ManyEditsAtMovingPlacesMatchAPlainString)
{
    GapBuffer b;
    std::u16string model;
    unsigned seed = 12345;
    auto next = [&seed](unsigned bound) {
        // The shift drops the low bits, which repeat after short cycles in this kind of generator.
        // The fixed seed makes a failing step reproducible.
        seed = seed * 1103515245u + 12345u;
        return bound ? (seed >> 8) % bound : 0u;
    };
    for (int step = 0; step < 3000; ++step) {
        // The + 1 lets the offset equal the size, so edits at the very end occur too; a removal
        // there takes nothing from either side.
        const int offset = int(next(unsigned(model.size()) + 1));
        if (next(3) == 0 && !model.empty()) {
            const int length = int(next(600)) + 1;
            b.remove(offset, length);
            model.erase(size_t(offset), size_t(length));
        } else {
            const int n = next(10) == 0 ? int(next(700)) : 1 + int(next(4));
            QString text(n, QChar(u'a' + step % 26));
            b.insert(offset, text);
            model.insert(size_t(offset), reinterpret_cast<const char16_t *>(text.utf16()),
                         size_t(n));
        }
        ASSERT_EQ(b.Length(), int(model.size()));
        ASSERT_EQ(b.getText(0, b.Length()),
                  QString::fromUtf16(model.data(), qsizetype(model.size())));
    }
}

} // namespace
