// The text model under an arbitrary edit script: a GapBuffer and its line table take
// setText / insert / remove / replace calls with any int arguments, as the edit control
// makes them (the table hears of an edit only when the buffer took it). After every step
// the buffer must equal a plain std::u16string model, and the table an independent split of
// that model at CR LF, CR and LF.

#include "FuzzInput.h"

#include "document/LineManager.h"
#include "text/GapBuffer.h"
#include "text/OutOfBoundsException.h"

#include <algorithm>
#include <string>

namespace
{

struct ModelLine {
    int offset;
    int length; // with the line end
    int delimiter;
};

std::vector<ModelLine> split(const std::u16string &text)
{
    std::vector<ModelLine> lines;
    const int n = int(text.size());
    int start = 0;
    for (int i = 0; i < n; ++i) {
        if (text[size_t(i)] != u'\r' && text[size_t(i)] != u'\n')
            continue;
        const int delimiter =
            text[size_t(i)] == u'\r' && i + 1 < n && text[size_t(i) + 1] == u'\n' ? 2 : 1;
        i += delimiter - 1;
        lines.push_back({start, i + 1 - start, delimiter});
        start = i + 1;
    }
    lines.push_back({start, n - start, 0});
    return lines;
}

std::u16string toModel(const QString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.constData()),
                          size_t(text.size()));
}

void check(const GapBuffer &buffer, const LineManager &table, const std::u16string &model)
{
    FUZZ_CHECK(buffer.Length() == int(model.size()));
    FUZZ_CHECK(toModel(buffer.getText(0, buffer.Length())) == model);
    const auto lines = split(model);
    FUZZ_CHECK(table.Count() == int(lines.size()));
    int longest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto line = table.getLine(int(i));
        FUZZ_CHECK(line != nullptr);
        FUZZ_CHECK(line->offset() == lines[i].offset);
        FUZZ_CHECK(line->length() == lines[i].length);
        FUZZ_CHECK(line->delimiterLength == lines[i].delimiter);
        longest = std::max(longest, lines[i].length);
    }
    const auto longestLine = table.getLongestLine();
    if (longest > 0) {
        FUZZ_CHECK(longestLine != nullptr);
        FUZZ_CHECK(longestLine->length() == longest);
    } else {
        FUZZ_CHECK(!longestLine || longestLine->length() == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    GapBuffer buffer;
    LineManager table(buffer, 4);
    // Straight from the model: a conversion from UTF-16 would drop a leading U+FEFF.
    const QString initial = in.text(24);
    std::u16string model = toModel(initial);
    buffer.setText(initial);
    table.setText(buffer.Length());
    check(buffer, table, model);

    for (int step = 0; step < 64 && !in.atEnd(); ++step) {
        const int length = int(model.size());
        const int op = in.byte() % 8;
        if (op == 0) {
            const QString text = in.text(24);
            model = toModel(text);
            buffer.setText(text);
            table.setText(in.byte() % 8 == 0 ? in.number(length) : buffer.Length());
            // A table told of fewer characters than the buffer holds is rebuilt in full.
            table.setText(buffer.Length());
        } else if (op <= 2) {
            const int offset = in.number(length);
            const int count = in.number(length);
            if (buffer.remove(offset, count)) {
                FUZZ_CHECK(offset >= 0 && offset < length && count > 0);
                model.erase(size_t(offset), size_t(std::min(count, length - offset)));
                table.remove(offset, count);
            } else {
                FUZZ_CHECK(offset < 0 || offset >= length || count < 1);
            }
        } else {
            const int offset = in.number(length);
            const int count = op <= 4 ? 0 : in.number(length);
            const QString text = in.text(12);
            try {
                if (count == 0)
                    buffer.insert(offset, text);
                else
                    buffer.replace(offset, count, text);
            } catch (const OutOfBoundsException &) {
                FUZZ_CHECK(offset < 0 || offset > length);
                check(buffer, table, model);
                continue;
            }
            FUZZ_CHECK(offset >= 0 && offset <= length);
            if (count >= 0) {
                model.replace(size_t(offset), size_t(std::min(count, length - offset)),
                              toModel(text));
                table.replace(offset, count, text);
            }
        }
        check(buffer, table, model);
    }
    return 0;
}
