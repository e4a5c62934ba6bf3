// The syntax-definition reader on arbitrary text. For a definition it accepts: its text
// written, read and written again is the same text, and the reloaded definition cuts sample
// lines into the same runs (and leaves the same contexts open) as the one first read.

#include "FuzzInput.h"

#include "syntax/HighlightDefinition.h"
#include "text/SegmentList.h"
#include "text/TextPlaceholder.h"

namespace
{

struct Run {
    int offset, length, type, text, back;
    bool hasBack, bold, italic, underline, placeholder;
    bool operator==(const Run &) const = default;
};

QList<Run> runsOf(const HighlightDefinition &d, const QString &line,
                  std::shared_ptr<HighlightContext> &open)
{
    SegmentList words;
    QList<std::shared_ptr<TextPlaceholder>> placeholders;
    open = d.Highlight(line + QChar(u'\r'), words, placeholders, open);
    QList<Run> runs;
    for (const TextSegment &w : words) {
        const bool isPlaceholder =
            std::any_of(placeholders.begin(), placeholders.end(),
                        [&](const auto &p) { return p->offset() == w.offset(); });
        runs.append({w.offset(), w.length(), w.Type, w.TextColor, w.BackgroundColor,
                     w.HasBackgroundColor, w.Bold, w.Italic, w.Underline, isPlaceholder});
    }
    return runs;
}

QStringList sampleLines(const QString &xml)
{
    QStringList lines = {QStringLiteral("' a comment"),
                         QStringLiteral("GOSUB main ' call \"x\""),
                         QStringLiteral("if a = 10 then b = \"text\" : rem"),
                         QStringLiteral("main: HIGH 1 /* block"),
                         QStringLiteral("still open */ x = $FF + %1010"),
                         QStringLiteral("<<placeholder>> ${1:name} #define X"),
                         QStringLiteral("\tSEROUT 7, N2400, (\"A\", 13, 10)")};
    // Pieces of the definition itself meet its own patterns.
    const QStringList own = xml.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < own.size() && i < 24; ++i)
        lines.append(own.at(i).left(120));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Millions of distinct patterns: the engine's JIT keeps the executable memory of the ones
    // it dropped, which looks like growth to the memory limit. The program compiles a few
    // patterns per syntax file; here they are interpreted.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString xml = in.restAsUtf8();
    HighlightDefinition first;
    if (!first.LoadFromXml(xml))
        return 0;
    const QString written = first.ToXML();
    FUZZ_CHECK(!written.isEmpty());
    HighlightDefinition second;
    FUZZ_CHECK(second.LoadFromXml(written));
    FUZZ_CHECK(second.ToXML() == written);

    std::shared_ptr<HighlightContext> openFirst, openSecond;
    for (const QString &line : sampleLines(xml)) {
        FUZZ_CHECK(runsOf(first, line, openFirst) == runsOf(second, line, openSecond));
        FUZZ_CHECK(!openFirst == !openSecond);
        if (openFirst)
            FUZZ_CHECK(openFirst->Name() == openSecond->Name());
    }
    FUZZ_CHECK(first.Name() == second.Name());
    return 0;
}
