#pragma once
// Program files: reading, writing and the encoding guess of their bytes.

#include <QByteArray>
#include <QString>

namespace File
{

enum class Encoding { UTF32, UTF16, UTF8, ASCII, SystemDefault };

// Guesses the encoding of a program file's bytes: byte-order mark, then 7-bit data, then the
// zero bytes of UTF-16 Latin text, then well-formed UTF-8. swapBytes is written only for the
// UTF-16 and UTF-32 answers: true when the data's byte order differs from the host's.
Encoding GuessEncoding(const QByteArray &bytes, bool &swapBytes);

// The text of a program file's bytes: UTF-16 and UTF-32 in the byte order the guess found,
// UTF-8 as such, anything else byte for byte as Latin-1; a leading byte-order mark dropped
// and every line end (CR LF, lone CR, lone LF) made LF.
QString DecodeProgramText(const QByteArray &bytes);

// Files this large or larger are refused before they are read.
constexpr qint64 kLargestProgramFile = (qint64(1) << 31) - 1;

} // namespace File
