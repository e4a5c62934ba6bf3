// The line matcher with Ostrel's own syntax definition over arbitrary lines: the runs of
// each line cover it exactly, in order and without overlap, every placeholder is one of the
// runs, and after the clip to the line's length the runs cover the line without its CR.
// The context a line leaves open goes into the next one, as the highlighter carries it.

#include "FuzzInput.h"

#include "syntax/HighlightDefinition.h"
#include "text/SegmentList.h"
#include "text/TextPlaceholder.h"

#include <QFileInfo>

namespace
{

const HighlightDefinition &kovrin()
{
    static const auto definition = [] {
        auto d = std::make_unique<HighlightDefinition>();
        const bool loaded = d->LoadFromXml(
            QFileInfo(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml")));
        FUZZ_CHECK(loaded);
        return d;
    }();
    return *definition;
}

void checkCover(const SegmentList &words,
                const QList<std::shared_ptr<TextPlaceholder>> &placeholders, int length)
{
    int at = 0;
    for (const TextSegment &word : words) {
        FUZZ_CHECK(word.offset() == at);
        FUZZ_CHECK(word.length() > 0);
        at = word.EndOffset();
    }
    FUZZ_CHECK(at == length);
    for (const auto &placeholder : placeholders) {
        bool found = false;
        for (const TextSegment &word : words)
            found = found || (word.Type == TextSegment::Placeholder &&
                              word.offset() == placeholder->offset() &&
                              word.length() == placeholder->length());
        FUZZ_CHECK(found);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const HighlightDefinition &definition = kovrin();
    FuzzInput in(data, size);
    const QString text = (in.byte() & 1) ? in.restAsUtf16() : in.restAsUtf8();

    std::shared_ptr<HighlightContext> open;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        if (end < text.size())
            end += (text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n')
                       ? 2
                       : 1;
        const QString line = text.mid(start, end - start);
        SegmentList words;
        QList<std::shared_ptr<TextPlaceholder>> placeholders;
        open = definition.Highlight(line + QChar(u'\r'), words, placeholders, open);
        checkCover(words, placeholders, int(line.size()) + 1);
        HighlightDefinition::ClipRuns(words, placeholders, int(line.size()));
        checkCover(words, placeholders, int(line.size()));
        if (end == text.size())
            break;
        start = end;
    }
    return 0;
}
