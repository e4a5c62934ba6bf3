#include "platform/Regex.h"

#include <QHash>

namespace
{

// Patterns come from syntax files and the program itself, so the set is small; the bound only
// keeps a file that makes patterns without end from growing the cache for ever.
constexpr int MaxCachedPatterns = 4096;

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
    if (cache.size() >= MaxCachedPatterns)
        cache.clear();
    cache.insert(key, regex);
    return regex;
}

} // namespace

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
