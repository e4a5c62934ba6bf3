#pragma once
// A program file's bytes: the guess of their encoding and their text.

#include <QByteArray>
#include <QString>

namespace ProgramFile
{

enum class Encoding { UTF32, UTF16, UTF8, ASCII, SystemDefault };

// Guesses the encoding of a program file's bytes: byte-order mark, then 7-bit data, then the
// zero bytes of UTF-16 Latin text, then well-formed UTF-8. swapBytes is written only for the
// UTF-16 and UTF-32 answers: true when the data's byte order differs from the host's.
Encoding GuessEncoding(const QByteArray &bytes, bool &swapBytes);

// The text of a program file's bytes: UTF-16 and UTF-32 in the byte order the guess found;
// otherwise every well-formed UTF-8 sequence as UTF-8 and every other byte as its Latin-1
// character; a leading byte-order mark dropped and every line end (CR LF, lone CR, lone LF)
// made LF. *notText (when given) tells that a save will not write back the characters read:
// some bytes were no character of the encoding (a stray byte among UTF-8, which a save writes
// as a two-byte character; a lone surrogate or a broken unit of UTF-16 or UTF-32). Control
// characters are characters like any other and are written back as they were.
QString DecodeProgramText(const QByteArray &bytes, bool *notText = nullptr);

// Files this large or larger are refused before they are read.
constexpr qint64 kLargestProgramFile = (qint64(1) << 31) - 1;

} // namespace ProgramFile
