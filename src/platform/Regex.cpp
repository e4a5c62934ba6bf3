#include "platform/Regex.h"

#include <QHash>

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

QRegularExpression compiled(const QString &pattern, RegexOptions options)
{
    // The highlighter runs on the GUI thread only, so the cache needs no lock.
    static QHash<QString, QRegularExpression> cache;
    const QString key = QString::number(int(patternOptions(options))) + QLatin1Char(':') + pattern;
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    QRegularExpression regex(pattern, patternOptions(options));
    if (regex.isValid())
        regex.optimize();
    if (cache.size() >= MaxCachedPatterns || cachedUnits + key.size() > MaxCachedUnits) {
        cache.clear();
        cachedUnits = 0;
    }
    cache.insert(key, regex);
    cachedUnits += key.size();
    return regex;
}

} // namespace

qsizetype Regex::CachedPatternUnits()
{
    return cachedUnits;
}

Regex::Regex(const QString &pattern, RegexOptions options)
    : mPattern(pattern), mOptions(options), mCompiled(compiled(pattern, options))
{
}

RegexMatch Regex::match(QStringView subject, int offset) const
{
    if (!mCompiled.isValid() || offset < 0 || offset > subject.size())
        return RegexMatch();
    return RegexMatch(mCompiled.match(subject, offset));
}
