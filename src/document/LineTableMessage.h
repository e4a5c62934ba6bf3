#pragma once
// The messages the line table sends on the bus, with the table as sender: their kinds, the
// info keys their values stand under, and the one place that builds and reads them.

#include "text/Message.h"

#include <optional>

class LineManager;

// Every value stands under the key First; LinesChanged adds the key Lines.
enum class LineTableKind : int {
    LineCount = 1,      // the number of lines changed: First is the new count
    LinesChanged = 2,   // lines First .. First + Lines - 1 changed and want highlighting again
    LongestLine = 3,    // the longest line is now First (-1 when every line is empty)
    SymbolsRemoved = 4, // the document symbols of the lines in First are void
};

enum class LineTableKey : int {
    Kind = 1,
    // LineCount: the line count; LinesChanged and LongestLine: the line; SymbolsRemoved: the
    // voided lines.
    First = 2,
    // LinesChanged: the number of lines changed.
    Lines = 3,
};

struct LineTableMessage {
    LineTableKind kind = LineTableKind::LinesChanged;
    int first = 0;
    int lines = 0;
    TextLineSet voided;

    static LineTableMessage lineCount(int count) { return {LineTableKind::LineCount, 0, count, {}}; }
    static LineTableMessage linesChanged(int first, int count)
    {
        return {LineTableKind::LinesChanged, first, count, {}};
    }
    static LineTableMessage longestLine(int line) { return {LineTableKind::LongestLine, line, 0, {}}; }
    static LineTableMessage symbolsRemoved(TextLineSet voided)
    {
        return {LineTableKind::SymbolsRemoved, 0, 0, std::move(voided)};
    }

    // The bus message of table carrying this; a temporary hands its voided lines over
    // instead of copying them.
    Message make(const LineManager &table) const &;
    Message make(const LineManager &table) &&;
    // What message says, when table sent it and its kind is one the table sends.
    static std::optional<LineTableMessage> decode(const LineManager &table, const Message &message);

    bool operator==(const LineTableMessage &) const = default;
};
