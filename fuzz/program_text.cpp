// The program-file decode and the writer's encode, as an open and a save do them. Never a
// crash; the decoded text always encodes (the writer refuses a lone surrogate); well-formed
// UTF-8 without a byte-order mark saves back to its own bytes, line ends aside (the writer
// ends every line with CR LF); the not-text caution of 8-bit data comes exactly when the save
// writes other bytes than those read, line ends aside; and what a save wrote opens again as
// the same text.

#include "FuzzInput.h"

#include "app/CrossPlatform.h"
#include "app/ProgramFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace
{

bool isWellFormedUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QByteArray withCrLf(QByteArray bytes)
{
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    bytes.replace("\n", "\r\n");
    return bytes;
}

bool readsAsUtf8(const QByteArray &bytes)
{
    bool swap = false;
    const ProgramFile::Encoding guess = ProgramFile::GuessEncoding(bytes, swap);
    return guess == ProgramFile::Encoding::ASCII || guess == ProgramFile::Encoding::UTF8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool notText = false;
    const QString text = ProgramFile::DecodeProgramText(bytes, &notText);
    FUZZ_CHECK(!text.contains(QLatin1Char('\r')));

    QStringEncoder encoder(QStringEncoder::Utf8);
    const QByteArray saved = encoder.encode(CrossPlatform::ConvertUnixToWindowsCrLf(text));
    FUZZ_CHECK(!encoder.hasError());

    // The zero bytes of UTF-16 text make the guess read even well-formed UTF-8 as UTF-16.
    if (readsAsUtf8(bytes) && !bytes.startsWith("\xEF\xBB\xBF") && isWellFormedUtf8(bytes))
        FUZZ_CHECK(saved == withCrLf(bytes));

    bool swap = false;
    const ProgramFile::Encoding guess = ProgramFile::GuessEncoding(bytes, swap);
    if (guess != ProgramFile::Encoding::UTF16 && guess != ProgramFile::Encoding::UTF32 &&
        !bytes.startsWith("\xEF\xBB\xBF"))
        FUZZ_CHECK(notText == (saved != withCrLf(bytes)));

    // A leading U+FEFF in the text is written as a byte-order mark, which the next open drops.
    if (readsAsUtf8(saved) && !text.startsWith(QChar(0xFEFF)))
        FUZZ_CHECK(ProgramFile::DecodeProgramText(saved) == text);
    return 0;
}
