#include "platform/Regex.h"

#include <QHash>

// The engine under QRegularExpression, called directly only to check a pattern: compiling it
// without the JIT costs a fraction of what QRegularExpression's compile (always JIT'd) costs,
// and most patterns of a syntax definition are only checked and counted, never matched.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace
{

// Patterns come from syntax files and the program itself, so the set is small; the bounds only
// keep files that make patterns without end from growing the cache for ever. The compiled
// form grows with the pattern, so the cache is bounded by the patterns' length too.
constexpr int MaxCachedPatterns = 4096;
constexpr qsizetype MaxCachedUnits = 1024 * 1024;
qsizetype cachedUnits = 0;

QRegularExpression::PatternOptions patternOptions(RegexOptions options)
{
    QRegularExpression::PatternOptions result = QRegularExpression::NoPatternOption;
    if (!options.caseSensitive)
        result |= QRegularExpression::CaseInsensitiveOption;
    if (options.dotMatchAll)
        result |= QRegularExpression::DotMatchesEverythingOption;
    return result;
}

// The capturing groups of the pattern, -1 when it does not compile.
int checkedCaptureCount(const QString &pattern, RegexOptions options)
{
    std::uint32_t flags = PCRE2_UTF;
    if (!options.caseSensitive)
        flags |= PCRE2_CASELESS;
    if (options.dotMatchAll)
        flags |= PCRE2_DOTALL;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()),
                                     PCRE2_SIZE(pattern.size()), flags, &error, &errorOffset,
                                     nullptr);
    if (!code)
        return -1;
    std::uint32_t count = 0;
    const bool counted = pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &count) == 0;
    pcre2_code_free(code);
    return counted ? int(count) : -1;
}

struct CachedPattern {
    // Compiled (and JIT'd) by the engine on its first match; the copies share that work.
    QRegularExpression regex;
    int captureCount = -1;
};

CachedPattern cached(const QString &pattern, RegexOptions options)
{
    // The highlighter runs on the GUI thread only, so the cache needs no lock.
    static QHash<QString, CachedPattern> cache;
    const QString key = QString::number(int(patternOptions(options))) + QLatin1Char(':') + pattern;
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const CachedPattern entry{QRegularExpression(pattern, patternOptions(options)),
                              checkedCaptureCount(pattern, options)};
    if (cache.size() >= MaxCachedPatterns || cachedUnits + key.size() > MaxCachedUnits) {
        cache.clear();
        cachedUnits = 0;
    }
    cache.insert(key, entry);
    cachedUnits += key.size();
    return entry;
}

} // namespace

qsizetype Regex::CachedPatternUnits()
{
    return cachedUnits;
}

Regex::Regex(const QString &pattern, RegexOptions options) : mPattern(pattern), mOptions(options)
{
    const CachedPattern entry = cached(pattern, options);
    mCompiled = entry.regex;
    mCaptureCount = entry.captureCount;
}

RegexMatch Regex::match(QStringView subject, int offset) const
{
    if (mCaptureCount < 0 || offset < 0 || offset > subject.size())
        return RegexMatch();
    return RegexMatch(mCompiled.match(subject, offset));
}

RegexMatch Regex::matchWellFormed(QStringView subject, int offset) const
{
    if (mCaptureCount < 0 || offset < 0 || offset > subject.size())
        return RegexMatch();
    // The engine refuses a search that starts on the second half of a surrogate pair.
    if (offset > 0 && offset < subject.size() && subject.at(offset).isLowSurrogate())
        return RegexMatch();
    return RegexMatch(mCompiled.match(subject, offset, QRegularExpression::NormalMatch,
                                      QRegularExpression::DontCheckSubjectStringMatchOption));
}

RegexMatch Regex::matchWellFormedWithin(QStringView subject, int offset, int reach,
                                        int &resumeAt) const
{
    resumeAt = -1;
    if (reach < 1 || offset < 0 || subject.size() - offset <= reach ||
        (offset > 0 && subject.at(offset).isLowSurrogate()) || mCaptureCount < 0)
        return matchWellFormed(subject, offset);
    // The window keeps a surrogate pair whole. An attempt that reads to its end ends the
    // search there as a partial match, so a complete match in it is the whole subject's.
    int cut = offset + reach;
    if (subject.at(cut - 1).isHighSurrogate())
        ++cut;
    const QRegularExpressionMatch inWindow =
        mCompiled.match(subject.first(cut), offset, QRegularExpression::PartialPreferFirstMatch,
                        QRegularExpression::DontCheckSubjectStringMatchOption);
    if (inWindow.hasMatch())
        return RegexMatch(inWindow);
    if (!inWindow.hasPartialMatch()) {
        resumeAt = cut;
        return RegexMatch();
    }
    // The partial match starts at the first character its attempt looked at, which a look
    // behind (or \b) puts before the attempt's start, also inside a surrogate pair.
    int start = int(inWindow.capturedStart());
    if (start > offset && subject.at(start).isLowSurrogate())
        --start;
    if (start > offset) {
        resumeAt = start;
        return RegexMatch();
    }
    // The attempt at offset reads past the window: that one attempt on the whole subject.
    const QRegularExpressionMatch here =
        mCompiled.match(subject, offset, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchorAtOffsetMatchOption |
                            QRegularExpression::DontCheckSubjectStringMatchOption);
    if (here.hasMatch())
        return RegexMatch(here);
    resumeAt = offset + (subject.at(offset).isHighSurrogate() ? 2 : 1);
    return RegexMatch();
}
