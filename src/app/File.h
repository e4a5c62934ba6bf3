#pragma once
// Program files: reading, writing and the encoding guess of their bytes.

#include <QByteArray>

namespace File
{

enum class Encoding { UTF32, UTF16, UTF8, ASCII, SystemDefault };

// Guesses the encoding of a program file's bytes: byte-order mark, then 7-bit data, then the
// zero bytes of UTF-16 Latin text, then well-formed UTF-8. swapBytes is written only for the
// UTF-16 and UTF-32 answers: true when the data's byte order differs from the host's.
Encoding GuessEncoding(const QByteArray &bytes, bool &swapBytes);

} // namespace File
