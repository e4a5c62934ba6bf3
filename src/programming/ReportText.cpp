/*
 * Cuts report bytes into lines after decoding them as a whole. Blank lines are kept as empty
 * strings, while a line end at the very end of the text adds no further line.
 */
#include "programming/ReportText.h"

#include "programming/ProcessRunner.h"

#include <QFile>

namespace Kovrin
{

QStringList SplitReportLines(const QByteArray &bytes)
{
    const QString text = DecodeOutsideText(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one end: "a", CR, LF, "b" gives two lines, not three.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

std::optional<QStringList> ReadReportLines(const QFileInfo &file)
{
    // Asked afresh: the reference may have been made before the compiler wrote the file.
    if (!QFileInfo(file.filePath()).isFile())
        return std::nullopt;
    QFile f(file.filePath());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return SplitReportLines(f.readAll());
}

} // namespace Kovrin
