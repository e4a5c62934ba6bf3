#include "platform/Regex.h"

#include <QHash>

#include <cstddef>
#include <cstdint>

// The engine under QRegularExpression, called directly only to check a pattern: compiling it
// without the JIT costs a fraction of what QRegularExpression's compile (always JIT'd) costs,
// and most patterns of a syntax definition are only checked and counted, never matched.
extern "C" {
struct pcre2_real_code_16;
pcre2_real_code_16 *pcre2_compile_16(const std::uint16_t *pattern, std::size_t length,
                                     std::uint32_t options, int *errorCode,
                                     std::size_t *errorOffset, void *context);
int pcre2_pattern_info_16(const pcre2_real_code_16 *code, std::uint32_t what, void *where);
void pcre2_code_free_16(pcre2_real_code_16 *code);
}

namespace
{

// The engine's option bits, as QRegularExpression sets them for the options used here.
constexpr std::uint32_t EngineCaseless = 0x00000008u;
constexpr std::uint32_t EngineDotAll = 0x00000020u;
constexpr std::uint32_t EngineUtf = 0x00080000u;
constexpr std::uint32_t EngineInfoCaptureCount = 4;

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
    std::uint32_t flags = EngineUtf;
    if (!options.caseSensitive)
        flags |= EngineCaseless;
    if (options.dotMatchAll)
        flags |= EngineDotAll;
    int error = 0;
    std::size_t errorOffset = 0;
    pcre2_real_code_16 *code =
        pcre2_compile_16(reinterpret_cast<const std::uint16_t *>(pattern.utf16()),
                         std::size_t(pattern.size()), flags, &error, &errorOffset, nullptr);
    if (!code)
        return -1;
    std::uint32_t count = 0;
    const bool counted = pcre2_pattern_info_16(code, EngineInfoCaptureCount, &count) == 0;
    pcre2_code_free_16(code);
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
