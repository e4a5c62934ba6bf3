#pragma once
// The one regular-expression engine of the program, over QRegularExpression (PCRE2).
//
// A pattern is shared through a cache keyed by (pattern, options), so making a Regex for a
// pattern seen before costs a lookup. A new pattern is only checked (and its groups counted)
// when it is made; the engine compiles it for matching on its first search. Matching never changes the Regex: a search gets
// its subject and its start offset explicitly and returns a RegexMatch value, so one Regex can
// serve any number of callers. Offsets are QString indexes (UTF-16 units).
//
// The engine keeps its match limits: a search that runs into one reports no match instead of
// hanging on a pathological pattern.

#include <QRegularExpression>
#include <QString>
#include <QStringView>

struct RegexOptions {
    // The defaults of the program's patterns: letter case ignored, "." stops at line ends.
    bool caseSensitive = false;
    bool dotMatchAll = false;

    bool operator==(const RegexOptions &) const = default;
};

class RegexMatch
{
public:
    RegexMatch() = default;
    explicit RegexMatch(QRegularExpressionMatch match) : mMatch(std::move(match)) {}

    bool hasMatch() const { return mMatch.hasMatch(); }
    // Group 0 plus every group up to the highest-numbered one that took part.
    int groupCount() const { return mMatch.hasMatch() ? mMatch.lastCapturedIndex() + 1 : 0; }
    // A group that took part in the match, possibly with empty text.
    bool tookPart(int group) const { return mMatch.capturedStart(group) >= 0; }
    int start(int group = 0) const { return int(mMatch.capturedStart(group)); }
    int end(int group = 0) const { return int(mMatch.capturedEnd(group)); }
    int length(int group = 0) const { return int(mMatch.capturedLength(group)); }
    QString captured(int group = 0) const { return mMatch.captured(group); }

private:
    QRegularExpressionMatch mMatch;
};

class Regex
{
public:
    // An empty pattern, which matches the empty string everywhere.
    Regex() : Regex(QString()) {}
    explicit Regex(const QString &pattern, RegexOptions options = {});
    // The UTF-16 units of the patterns the compiled-pattern cache holds; it is emptied before
    // it would pass a mebibyte of them.
    static qsizetype CachedPatternUnits();

    const QString &pattern() const { return mPattern; }
    RegexOptions options() const { return mOptions; }
    bool isValid() const { return mCaptureCount >= 0; }
    // The number of capturing groups the engine sees in the pattern; -1 when it is invalid.
    int captureCount() const { return mCaptureCount; }

    // The first match at or after offset. The subject is the whole text the pattern sees:
    // "^", "\b" and look-behind look at its start, not at the offset. An invalid pattern or
    // an offset past the end gives no match.
    RegexMatch match(QStringView subject, int offset = 0) const;
    // The same for a subject known to be well formed (isWellFormed). The engine then skips
    // its own check of the subject, which reads the whole rest of it on every search and makes
    // a scan of a long line cost the square of its length. The result is the one match gives.
    RegexMatch matchWellFormed(QStringView subject, int offset) const;
    // matchWellFormed for a search that tries to start no further than reach units after
    // offset, so that a long stretch with no match costs a bounded amount per call (a
    // single attempt may still read on past it). Either the result matchWellFormed gives,
    // with resumeAt -1, or no match with resumeAt past offset: no match starts before
    // resumeAt, and the same search goes on from there.
    RegexMatch matchWellFormedWithin(QStringView subject, int offset, int reach,
                                     int &resumeAt) const;
    // match or matchWellFormed, as the subject is known to be (isWellFormed).
    RegexMatch match(QStringView subject, int offset, bool wellFormed) const
    {
        return wellFormed ? matchWellFormed(subject, offset) : match(subject, offset);
    }
    // matchWellFormedWithin for a well-formed subject; otherwise match, with resumeAt -1.
    RegexMatch matchWithin(QStringView subject, int offset, int reach, bool wellFormed,
                           int &resumeAt) const
    {
        resumeAt = -1;
        return wellFormed ? matchWellFormedWithin(subject, offset, reach, resumeAt)
                          : match(subject, offset);
    }
    // Whether the subject holds no unpaired surrogate. On a subject that does, match finds
    // nothing from an offset before the unpaired surrogate.
    static bool isWellFormed(QStringView subject) { return subject.isValidUtf16(); }

    // Where a scan continues after a match that ended at consumedEnd: there, or one unit on
    // when nothing was consumed, so that an empty match cannot be found again.
    static int continueAt(int matchStart, int consumedEnd)
    {
        return consumedEnd > matchStart ? consumedEnd : matchStart + 1;
    }

private:
    QString mPattern;
    RegexOptions mOptions;
    QRegularExpression mCompiled;
    int mCaptureCount = -1;
};
