#pragma once
// Reads a fuzzer's bytes as a script: choices, numbers near a range or any int at all, and
// texts built from the characters that matter to the text model (line ends of every kind,
// NUL, tabs, lone and paired surrogates). Past the end every read gives 0.

#include <QString>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : p(data), n(size) {}

    bool atEnd() const { return at >= n; }
    uint8_t byte() { return at < n ? p[at++] : 0; }
    uint16_t unit() { return uint16_t(byte() | (byte() << 8)); }
    int anyInt()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(byte()) << (8 * i);
        int result;
        std::memcpy(&result, &v, sizeof result);
        return result;
    }

    // Mostly -1 .. limit + 1; sometimes an edge of int or any int at all.
    int number(int limit)
    {
        switch (byte() % 8) {
        case 0:
            return anyInt();
        case 1: {
            const int edges[] = {INT_MIN, INT_MAX, INT_MAX - 1, -1, limit, limit + 1, 0};
            return edges[byte() % 7];
        }
        default:
            return int(unit() % (unsigned(limit) + 3)) - 1;
        }
    }

    // Up to maxLength pieces, each one unit or a pair.
    QString text(int maxLength)
    {
        QString out;
        const int count = byte() % (maxLength + 1);
        for (int i = 0; i < count; ++i) {
            switch (byte() % 14) {
            case 0:
                out += u'\r';
                break;
            case 1:
                out += u'\n';
                break;
            case 2:
                out += QStringLiteral("\r\n");
                break;
            case 3:
                out += QChar(0);
                break;
            case 4:
                out += u'\t';
                break;
            case 5:
                out += QChar(0xD800);
                break; // a lone high surrogate
            case 6:
                out += QChar(0xDC00);
                break; // a lone low surrogate
            case 7:
                out += QStringLiteral("\U0001F600");
                break; // a pair
            case 8:
                out += u' ';
                break;
            case 9:
                out += QChar(0x00E9);
                break;
            case 10:
                out += QChar(unit());
                break;
            default:
                out += QChar(u'a' + byte() % 26);
                break;
            }
        }
        return out;
    }

    // What is left, as UTF-16 units.
    QString restAsUtf16()
    {
        QString out;
        while (at + 1 < n)
            out += QChar(unit());
        at = n;
        return out;
    }
    // What is left, as UTF-8 (malformed sequences become replacement characters).
    QString restAsUtf8()
    {
        const QString out =
            QString::fromUtf8(reinterpret_cast<const char *>(p + at), qsizetype(n - at));
        at = n;
        return out;
    }

private:
    const uint8_t *p;
    size_t n;
    size_t at = 0;
};

#include <cstdio>
#include <cstdlib>

// A wrong answer is a crash to the fuzzer: it keeps the input that gave it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
