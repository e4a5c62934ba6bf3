#pragma once
// The compiler's report files as lines. A line ends at CR, LF or CR LF; the bytes are UTF-8
// when they are valid UTF-8, else Latin-1.

#include <QByteArray>
#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace Kovrin
{

QStringList SplitReportLines(const QByteArray &bytes);
// The lines of a regular file; nothing when it cannot be opened or is no regular file.
std::optional<QStringList> ReadReportLines(const QFileInfo &file);

} // namespace Kovrin
