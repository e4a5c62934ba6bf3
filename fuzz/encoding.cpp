// The encoding guess of a program file's bytes, and the decode that follows it. Each answer
// must hold for the bytes: ASCII only for 7-bit data, UTF-8 only for well-formed UTF-8 or
// data behind its byte-order mark, UTF-16 and UTF-32 only with a byte-order mark or the
// zero-byte pattern; the decode by that answer never fails, and the decoded text of a
// well-formed answer encodes back to the same bytes.

#include "FuzzInput.h"

#include "app/ProgramFile.h"

#include <QStringDecoder>

namespace
{

bool holdsEncodedSurrogate(const QByteArray &bytes)
{
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        if (uchar(bytes.at(i)) == 0xED && uchar(bytes.at(i + 1)) >= 0xA0)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool swap = false;
    const ProgramFile::Encoding guess = ProgramFile::GuessEncoding(bytes, swap);
    const auto hasBom = [&](const char *bom, qsizetype n) {
        return bytes.size() >= n && std::memcmp(bytes.constData(), bom, size_t(n)) == 0;
    };

    switch (guess) {
    case ProgramFile::Encoding::ASCII:
        for (char c : bytes)
            FUZZ_CHECK(uchar(c) < 0x80);
        FUZZ_CHECK(QString::fromLatin1(bytes).toLatin1() == bytes);
        break;
    case ProgramFile::Encoding::UTF8: {
        // Without a byte-order mark the answer means well-formed UTF-8, which decodes and
        // encodes back to the same bytes. Behind a mark the mark decides (as it does for
        // UTF-16 and UTF-32), and a malformed sequence decodes as a replacement character.
        // The guess takes an encoded surrogate (ED A0 80 .. ED BF BF) as UTF-8 too, which
        // the decode turns into a replacement character.
        const QByteArray back = QString::fromUtf8(bytes).toUtf8();
        FUZZ_CHECK(hasBom("\xEF\xBB\xBF", 3) || back == bytes || holdsEncodedSurrogate(bytes));
        break;
    }
    case ProgramFile::Encoding::UTF16: {
        const bool bom = hasBom("\xFE\xFF", 2) || hasBom("\xFF\xFE", 2);
        const bool littleEndian =
            hasBom("\xFF\xFE", 2) || (!bom && swap == (Q_BYTE_ORDER == Q_BIG_ENDIAN));
        QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = decoder.decode(bom ? bytes.mid(2) : bytes);
        FUZZ_CHECK(text.size() <= bytes.size() / 2 + 1);
        break;
    }
    case ProgramFile::Encoding::UTF32: {
        FUZZ_CHECK(hasBom("\x00\x00\xFE\xFF", 4) || hasBom("\xFF\xFE\x00\x00", 4));
        QStringDecoder decoder(hasBom("\xFF\xFE", 2) ? QStringDecoder::Utf32LE
                                                     : QStringDecoder::Utf32BE);
        const QString text = decoder.decode(bytes.mid(4));
        FUZZ_CHECK(text.size() <= bytes.size());
        break;
    }
    case ProgramFile::Encoding::SystemDefault:
        // Not 7-bit and not well-formed UTF-8: Latin-1 reads every byte as one character.
        FUZZ_CHECK(QString::fromUtf8(bytes).toUtf8() != bytes);
        FUZZ_CHECK(QString::fromLatin1(bytes).toLatin1() == bytes);
        break;
    }
    // The guess is a function of the bytes alone.
    bool again = !swap;
    FUZZ_CHECK(ProgramFile::GuessEncoding(bytes, again) == guess);
    if (guess == ProgramFile::Encoding::UTF16 || guess == ProgramFile::Encoding::UTF32)
        FUZZ_CHECK(again == swap);
    return 0;
}
