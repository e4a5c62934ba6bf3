/*
 * Joins patterns into one alternation and compiles it lazily: a new part or changed options only
 * mark the compiled regex stale, and the next regex() call rebuilds it.
 */
#include "syntax/PatternAlternation.h"

bool PatternAlternation::add(const QString &pattern)
{
    const int inner = Regex(pattern, mOptions).captureCount();
    mGroupCount += 1;
    // The outer group is numbered before the inner ones: adding "a(b)" and then "c" records 1 and
    // 3, as the first part uses up groups 1 and 2.
    mGroupIndex.append(mGroupCount);
    if (!mPattern.isEmpty())
        mPattern += QLatin1Char('|');
    mPattern += QLatin1Char('(') + pattern + QLatin1Char(')');
    mCompiledFresh = false;
    if (inner < 0) {
        mAllPartsValid = false;
        return false;
    }
    mGroupCount += inner;
    return true;
}

void PatternAlternation::setOptions(RegexOptions options)
{
    if (options == mOptions)
        return;
    mOptions = options;
    mCompiledFresh = false;
}

const Regex &PatternAlternation::regex() const
{
    if (!mCompiledFresh) {
        mCompiled = Regex(mPattern, mOptions);
        mCompiledFresh = true;
    }
    return mCompiled;
}

int PatternAlternation::alternativeOf(const RegexMatch &match) const
{
    for (int group = 1; group < match.groupCount(); ++group) {
        if (match.tookPart(group))
            return mGroupIndex.indexOf(group);
    }
    return -1;
}
