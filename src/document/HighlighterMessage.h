#pragma once
// The messages the background highlighter sends on the bus, with itself as sender: their
// kinds, the info keys their values stand under, and the one place that builds and reads them.

#include "text/Message.h"

#include <optional>

class LineHighlighter;

enum class HighlighterKind : int {
    Complete = 0,        // all queued work is done (sent through the bus's queue)
    LineHighlighted = 1, // Line was highlighted
    ScreenLinesDone = 2, // the lines on screen are done
};

enum class HighlighterKey : int {
    Kind = 1,
    // LineHighlighted: the line.
    Line = 2,
};

struct HighlighterMessage {
    HighlighterKind kind = HighlighterKind::Complete;
    int line = 0;

    static HighlighterMessage complete() { return {HighlighterKind::Complete, 0}; }
    static HighlighterMessage lineHighlighted(int line)
    {
        return {HighlighterKind::LineHighlighted, line};
    }
    static HighlighterMessage screenLinesDone() { return {HighlighterKind::ScreenLinesDone, 0}; }

    // The bus message of highlighter carrying this.
    Message make(const LineHighlighter &highlighter) const;
    // What message says, when highlighter sent it and its kind is one the highlighter sends.
    static std::optional<HighlighterMessage> decode(const LineHighlighter &highlighter,
                                                    const Message &message);

    bool operator==(const HighlighterMessage &) const = default;
};
