#pragma once
// Reading a ring-tone file: UTF-8 (a byte-order mark dropped, bad bytes as U+FFFD), at most
// 1 MiB, regular files only.

#include <QString>

namespace TuneFile
{

constexpr qint64 kMaxBytes = 1024 * 1024;

struct Loaded {
    QString text;          // empty when the file could not be read or was too large
    bool tooLarge = false; // the file holds more than kMaxBytes
};

Loaded LoadTune(const QString &path);

} // namespace TuneFile
