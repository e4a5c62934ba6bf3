#pragma once
// The Windows-1252 code page as browsers read it: one character per byte, 0x80 the euro sign,
// and the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) kept as the
// control characters of the same value, so every byte reads as something and round-trips.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

namespace Windows1252
{

// The character of one byte.
QChar ToUnicode(unsigned char byte);

// Every byte as its character.
QString Decode(const QByteArray &bytes);

// Every character as its byte; a character the code page cannot hold becomes "?", one per
// code point (a surrogate pair gives one "?").
QByteArray Encode(QStringView text);

} // namespace Windows1252
