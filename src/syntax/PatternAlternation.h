#pragma once
// One level of a syntax definition composed into a single pattern: every alternative sits in
// an outer capturing group of its own, "(a)|(b)|...", and groupIndex()[k] is the number of
// alternative k's outer group. Groups inside an alternative are counted by the engine, so a
// match maps back to its alternative whatever groups the alternatives hold.

#include "platform/Regex.h"

#include <QList>
#include <QString>

class PatternAlternation
{
public:
    explicit PatternAlternation(RegexOptions options = {}) : mOptions(options) {}

    // Appends one alternative. Returns false when the pattern does not compile on its own;
    // it is still appended (so indexes stay aligned) and the alternation stays invalid.
    bool add(const QString &pattern);

    bool isEmpty() const { return mGroupIndex.isEmpty(); }
    const QString &pattern() const { return mPattern; }
    int groupCount() const { return mGroupCount; }
    const QList<int> &groupIndex() const { return mGroupIndex; }
    bool allPartsValid() const { return mAllPartsValid; }

    RegexOptions options() const { return mOptions; }
    void setOptions(RegexOptions options);

    // The compiled alternation, made on first use after a change.
    const Regex &regex() const;

    // The alternative that produced a match: the first group that took part is the outer
    // group of the alternative that matched. -1 when that group is no outer group.
    int alternativeOf(const RegexMatch &match) const;

private:
    RegexOptions mOptions;
    QString mPattern;
    int mGroupCount = 0;
    QList<int> mGroupIndex;
    bool mAllPartsValid = true;
    mutable Regex mCompiled;
    mutable bool mCompiledFresh = false;
};
