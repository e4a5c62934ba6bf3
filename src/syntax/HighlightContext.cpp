/*
 * Implements one node in a tree of highlighting rules: it loads and saves the node as XML, builds
 * the pattern by which its parent finds it, and turns matches into styled runs. addSubContext
 * feeds both the list of children and the alternation, which keeps the two in the same order. It
 * takes the child's pattern at that moment, so a child has to be complete before it is added.
 * Patterns built from keywords, regexes or sub-contexts are cached, as is the compiled end
 * pattern.
 */
#include "syntax/HighlightContext.h"

#include "syntax/SyntaxValues.h"
#include "syntax/SyntaxXmlWriter.h"
#include "syntax/XmlNode.h"
#include "text/TextPlaceholder.h"

const QString HighlightContext::WhitespacePattern =
    QStringLiteral("([ ]|\\t|\\x0A|(?:\\x0D\\x0A?))");
const QString HighlightContext::WhitespaceName = QStringLiteral("fieldwhitespace");

namespace
{
// Contexts nested deeper than this in a file are refused; real definitions nest two or three.
constexpr int MaxNesting = 64;
} // namespace

bool HighlightContext::isWhitespaceName(const QString &name)
{
    return name.compare(WhitespaceName, Qt::CaseInsensitive) == 0;
}

HighlightContext::HighlightContext(bool caseSensitive, bool addWhitespaceContext)
    : mSubContexts(RegexOptions{caseSensitive, true})
{
    if (addWhitespaceContext) {
        // The second false keeps the whitespace context from creating one of its own, which would
        // recurse without end. Its pattern is set before addSubContext reads it.
        auto whitespace = std::make_shared<HighlightContext>(false, false);
        whitespace->setEntryRegEx(WhitespacePattern);
        whitespace->setName(WhitespaceName);
        addSubContext(whitespace);
    }
}

void HighlightContext::setBackgroundColor(int value)
{
    mStyle->backColor = value;
    // Looking at the first child is enough, because the constructor adds the whitespace context
    // before another can come.
    if (!mSubContextList.isEmpty() && isWhitespaceName(mSubContextList.first()->Name()))
        mSubContextList.first()->setBackgroundColor(value);
    mHasBackgroundColor = value != 0;
}

void HighlightContext::setPlaceholderContextDef(const std::shared_ptr<HighlightContext> &value)
{
    if (mPlaceholderContextDef || !value)
        return;
    mPlaceholderContextDef = value;
    addSubContext(value);
    for (const auto &sub : mSubContextList) {
        // The list now holds value itself; without this test the placeholder would become its own
        // sub-context and keep itself alive.
        if (sub != value)
            sub->setPlaceholderContextDef(value);
    }
}

void HighlightContext::addKeyword(const QString &keyword)
{
    if (!keyword.isEmpty())
        mKeywords.append(keyword);
}

void HighlightContext::addRegEx(const QString &pattern)
{
    if (!pattern.isEmpty())
        mRegexes.append(pattern);
}

void HighlightContext::addSubContext(const std::shared_ptr<HighlightContext> &child)
{
    if (!child)
        return;
    mSubContextList.append(child);
    // ContextRegEx caches here what it builds from the child's keywords or regexes, so entries
    // added to the child later do not reach its pattern.
    mSubContexts.add(child->ContextRegEx());
}

QString HighlightContext::ContextRegEx() const
{
    // Start and entry patterns are returned uncached, so a new value set on them shows in the next
    // call. The keywords "if" and "else" would give \b(if|else)\b, which matches whole words only.
    if (!mStartRegex.isEmpty())
        return mStartRegex;
    if (!mEntryRegEx.isEmpty())
        return mEntryRegEx;
    if (!mContextRegEx.isEmpty())
        return mContextRegEx;
    // Keywords go in as written, so a keyword may itself be a pattern.
    if (!mKeywords.isEmpty())
        mContextRegEx =
            QStringLiteral("\\b(") + mKeywords.join(QLatin1Char('|')) + QStringLiteral(")\\b");
    else if (!mRegexes.isEmpty())
        mContextRegEx = QLatin1Char('(') + mRegexes.join(QLatin1Char('|')) + QLatin1Char(')');
    else
        mContextRegEx = subContextRegEx();
    return mContextRegEx;
}

QString HighlightContext::subContextRegEx() const
{
    // Without sub-contexts the result is an empty string, and nothing is cached.
    if (!mSubContextRegEx.isEmpty() || mSubContextList.isEmpty())
        return mSubContextRegEx;
    QStringList patterns;
    for (const auto &sub : mSubContextList)
        patterns.append(sub->ContextRegEx());
    mSubContextRegEx = QLatin1Char('(') + patterns.join(QLatin1Char('|')) + QLatin1Char(')');
    return mSubContextRegEx;
}

QList<std::shared_ptr<HighlightContext>>
HighlightContext::withoutWhitespace(const QList<std::shared_ptr<HighlightContext>> &contexts)
{
    QList<std::shared_ptr<HighlightContext>> result;
    for (const auto &context : contexts) {
        if (!isWhitespaceName(context->Name()))
            result.append(context);
    }
    return result;
}

QList<std::shared_ptr<HighlightContext>> HighlightContext::Contexts() const
{
    return withoutWhitespace(mSubContextList);
}

void HighlightContext::ListKeywords(QStringList &list) const
{
    // Duplicates stay: a keyword held by two contexts is listed twice.
    list += mKeywords;
    for (const auto &sub : mSubContextList)
        sub->ListKeywords(list);
}

bool HighlightContext::spansText() const
{
    // A start pattern of blanks alone does not count, but the end pattern is not trimmed, so a
    // single space is a valid end.
    return !mStartRegex.trimmed().isEmpty() && !mEndRegex.isEmpty();
}

const Regex &HighlightContext::endScanner(RegexOptions enclosing) const
{
    // Compiles again only after setEndRegEx or when the options differ. The reference returned is
    // to the member, so a later call with other options changes the object a caller still holds.
    if (!mEndScannerFresh || mEndScanner.options() != enclosing) {
        mEndScanner = Regex(mEndRegex, enclosing);
        mEndScannerFresh = true;
    }
    return mEndScanner;
}

bool HighlightContext::validate(RegexOptions enclosing) const
{
    // The end pattern is tested before the early return below, since a context without
    // sub-contexts can still have one. The pattern that finds this context is tested in the
    // parent's alternation instead.
    if (spansText() && !endScanner(enclosing).isValid())
        return false;
    if (mSubContexts.isEmpty())
        return true;
    if (!mSubContexts.allPartsValid() || !mSubContexts.regex().isValid())
        return false;
    for (const auto &sub : mSubContextList) {
        // The children are found by this context's alternation, so its options are the enclosing
        // ones for them.
        if (!sub->validate(mSubContexts.options()))
            return false;
    }
    return true;
}

void HighlightContext::appendRun(SegmentList &words, int offset, int length) const
{
    words.append(offset, length, TextSegment::Text,
                 words.styles()->indexOf(mStyle, SegmentStyles::Whole));
}

void HighlightContext::appendWhitespaceRun(SegmentList &words, QStringView region, int offset) const
{
    // -1 stands for text that is not a single blank. CR LF counts as one line end, while two
    // spaces match no case and become an ordinary run.
    int type = -1;
    if (region == u" ")
        type = TextSegment::Space;
    else if (region == u"\t")
        type = TextSegment::Tab;
    else if (region == u"\n" || region == u"\r" || region == u"\r\n")
        type = TextSegment::LineEnd;
    if (type >= 0)
        words.append(offset, int(region.size()), type,
                     words.styles()->indexOf(mStyle, SegmentStyles::Blank));
    else if (!region.isEmpty())
        appendRun(words, offset, int(region.size()));
}

void HighlightContext::emitPlaceholder(const RegexMatch &match, int subjectOffset,
                                       SegmentList &words,
                                       QList<std::shared_ptr<TextPlaceholder>> &placeholders) const
{
    // An empty match would make a run of no characters.
    if (match.length() == 0)
        return;
    // The count includes group 0, the whole match: with one group it is 2 and the label is group
    // 1; without groups the label is the whole match.
    const int label = match.groupCount() - 1;
    // Match positions count from the start of the subject, so a match at 3 in a subject at offset
    // 10 lies at 13 in the line.
    auto placeholder = std::make_shared<TextPlaceholder>(
        subjectOffset + match.start(), match.length(), subjectOffset + match.start(label),
        match.length(label), mStyle->textColor, mStyle->backColor, mStyle->bold, mStyle->italic,
        mStyle->underline);
    words.append(placeholder->offset(), placeholder->length(), TextSegment::Placeholder,
                 words.styles()->indexOf(mStyle, SegmentStyles::Placeholder));
    placeholders.append(placeholder);
}

bool HighlightContext::LoadFromXmlNode(const XmlNode &node)
{
    return loadFromXmlNode(node, 0);
}

bool HighlightContext::loadFromXmlNode(const XmlNode &node, int depth)
{
    // The outermost context has depth 0, so depths 0 to 63 load and depth 64 fails the whole load.
    // A failed load leaves what was read so far in the context.
    if (depth >= MaxNesting)
        return false;
    mName = node.attribute(u"name");
    readStyleAttributes(node, true);

    for (const auto &child : node.children) {
        bool hasText = false;
        if (child->isNamed(u"startRegEx") || child->isNamed(u"endRegEx") ||
            child->isNamed(u"entryRegEx")) {
            const QString pattern = child->text(&hasText);
            if (!hasText)
                return false;
            // The end pattern goes through its setter, which marks the compiled scanner as stale.
            if (child->isNamed(u"startRegEx"))
                mStartRegex = pattern;
            else if (child->isNamed(u"endRegEx"))
                setEndRegEx(pattern);
            else
                mEntryRegEx = pattern;
        } else if (child->isNamed(u"keywords") || child->isNamed(u"regExes")) {
            const bool keywordList = child->isNamed(u"keywords");
            // Comments and empty entries are skipped.
            for (const auto &entry : child->children) {
                if (!entry->isElement())
                    continue;
                if (keywordList)
                    addKeyword(entry->text());
                else
                    addRegEx(entry->text());
            }
        } else if (child->isNamed(u"highlightContext")) {
            // A nested context takes over this one's case sensitivity and gets its own whitespace
            // context.
            auto sub = std::make_shared<HighlightContext>(caseSensitive(), true);
            if (!sub->loadFromXmlNode(*child, depth + 1))
                return false;
            // Added only after loading, when its pattern is complete.
            addSubContext(sub);
        }
    }
    return true;
}

void HighlightContext::appendToXMLNode(SyntaxXmlWriter &out, int level) const
{
    out.startElement(QStringLiteral("highlightContext"), level);
    out.attribute(QStringLiteral("name"), mName);
    writeStyleAttributes(out);

    if (!mStartRegex.isEmpty())
        out.textElement(QStringLiteral("startRegEx"), mStartRegex, level + 1);
    if (!mEndRegex.isEmpty())
        out.textElement(QStringLiteral("endRegEx"), mEndRegex, level + 1);
    if (!mEntryRegEx.isEmpty())
        out.textElement(QStringLiteral("entryRegEx"), mEntryRegEx, level + 1);
    const auto writeList = [&](const QString &name, const QStringList &entries) {
        // An empty list writes no element at all.
        if (entries.isEmpty())
            return;
        out.startElement(name, level + 1);
        for (const QString &entry : entries)
            out.textElement(QStringLiteral("string"), entry, level + 2);
        out.endElementOnOwnLine(level + 1);
    };
    writeList(QStringLiteral("keywords"), mKeywords);
    writeList(QStringLiteral("regExes"), mRegexes);
    for (const auto &sub : mSubContextList) {
        // Whitespace contexts are not saved because loading creates them again, and placeholder
        // contexts are supplied through setPlaceholderContextDef.
        if (!isWhitespaceName(sub->Name()) && !sub->isPlaceholder)
            sub->appendToXMLNode(out, level + 1);
    }
    out.endElementOnOwnLine(level);
}

void HighlightContext::readStyleAttributes(const XmlNode &node, bool colorAlways)
{
    if (const QString v = node.attribute(u"highlightColor"); colorAlways || !v.isEmpty())
        mStyle->textColor = SyntaxValues::colorFromText(v);
    // Uses the setter so that the whitespace sub-context and mHasBackgroundColor follow the
    // colour.
    if (const QString v = node.attribute(u"backgroundColor"); !v.isEmpty())
        setBackgroundColor(SyntaxValues::colorFromText(v));
    // A missing style attribute leaves the current value alone, so an element can change one style
    // and keep the others.
    if (const QString v = node.attribute(u"bold"); !v.isEmpty())
        mStyle->bold = SyntaxValues::styleFromText(v);
    if (const QString v = node.attribute(u"italic"); !v.isEmpty())
        mStyle->italic = SyntaxValues::styleFromText(v);
    if (const QString v = node.attribute(u"underline"); !v.isEmpty())
        mStyle->underline = SyntaxValues::styleFromText(v);
}

void HighlightContext::writeStyleAttributes(SyntaxXmlWriter &out) const
{
    out.attribute(QStringLiteral("highlightColor"), SyntaxXmlWriter::colorText(mStyle->textColor));
    // A background of 0 clears the flag and is therefore not written.
    if (mHasBackgroundColor)
        out.attribute(QStringLiteral("backgroundColor"),
                      SyntaxXmlWriter::colorText(mStyle->backColor));
    // Only styles that are on are written; one that is off leaves no attribute.
    if (mStyle->bold)
        out.attribute(QStringLiteral("bold"), QStringLiteral("true"));
    if (mStyle->italic)
        out.attribute(QStringLiteral("italic"), QStringLiteral("true"));
    if (mStyle->underline)
        out.attribute(QStringLiteral("underline"), QStringLiteral("true"));
}
