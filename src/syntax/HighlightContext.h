#pragma once
// One kind of text a syntax definition recognises (keywords, patterns, an entry pattern, or a
// start pattern with an optional end pattern), how it is styled, and the sub-contexts that can
// occur inside it. The sub-contexts of a context are composed into one alternation.
//
// Colours are 24-bit 0xRRGGBB values; a background of 0 means "no background".

#include "syntax/PatternAlternation.h"
#include "text/SegmentList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TextPlaceholder;
class XmlNode;
class SyntaxXmlWriter;

class HighlightContext
{
public:
    HighlightContext(bool caseSensitive, bool addWhitespaceContext);
    HighlightContext(const HighlightContext &) = delete;
    HighlightContext &operator=(const HighlightContext &) = delete;

    // The pattern of one space, tab, LF, or CR with an optional LF, and the context's name.
    static const QString WhitespacePattern;
    static const QString WhitespaceName;
    static bool isWhitespaceName(const QString &name);
    // The contexts of a list in order, without the whitespace ones.
    static QList<std::shared_ptr<HighlightContext>>
    withoutWhitespace(const QList<std::shared_ptr<HighlightContext>> &contexts);

    bool isPlaceholder = false;

    QString Name() const { return mName; }
    void setName(const QString &value) { mName = value; }
    // The style lives in a cell that the runs cut in this context read: restyling the context
    // restyles them.
    int HighlightColor() const { return mStyle->textColor; }
    void setHighlightColor(int value) { mStyle->textColor = value; }
    int BackgroundColor() const { return mStyle->backColor; }
    // Also colours the whitespace sub-context, so blanks inside the context share its background.
    void setBackgroundColor(int value);
    bool HasBackgroundColor() const { return mHasBackgroundColor; }
    bool Bold() const { return mStyle->bold; }
    void setBold(bool value) { mStyle->bold = value; }
    bool Italic() const { return mStyle->italic; }
    void setItalic(bool value) { mStyle->italic = value; }
    bool Underline() const { return mStyle->underline; }
    void setUnderline(bool value) { mStyle->underline = value; }
    QString StartRegEx() const { return mStartRegex; }
    void setStartRegEx(const QString &value) { mStartRegex = value; }
    QString EndRegEx() const { return mEndRegex; }
    void setEndRegEx(const QString &value)
    {
        mEndRegex = value;
        mEndScannerFresh = false;
    }
    QString EntryRegEx() const { return mEntryRegEx; }
    void setEntryRegEx(const QString &value) { mEntryRegEx = value; }

    std::shared_ptr<HighlightContext> PlaceholderContextDef() const
    {
        return mPlaceholderContextDef;
    }
    // Takes a placeholder context once: adds it as the last sub-context and hands it on to
    // every sub-context below. Later calls, and nil, change nothing.
    void setPlaceholderContextDef(const std::shared_ptr<HighlightContext> &value);

    bool caseSensitive() const { return mSubContexts.options().caseSensitive; }

    void addKeyword(const QString &keyword);
    void addRegEx(const QString &pattern);
    void addSubContext(const std::shared_ptr<HighlightContext> &child);

    // The pattern by which the enclosing level finds this context: the start pattern, else
    // the entry pattern, else the keywords, else the regexes, else the sub-contexts. The
    // keyword, regex and sub-context forms are fixed on first use.
    QString ContextRegEx() const;

    // The sub-contexts in order, without the whitespace ones.
    QList<std::shared_ptr<HighlightContext>> Contexts() const;
    const QList<std::shared_ptr<HighlightContext>> &subContexts() const { return mSubContextList; }
    QStringList keywords() const { return mKeywords; }
    QStringList regexes() const { return mRegexes; }
    // This context's keywords, then those of the sub-contexts, depth first.
    void ListKeywords(QStringList &list) const;

    // The composition of the sub-contexts.
    const QString &searchPattern() const { return mSubContexts.pattern(); }
    int subExpressionCount() const { return mSubContexts.groupCount(); }
    const QList<int> &subExpressionIndex() const { return mSubContexts.groupIndex(); }

    // false when a pattern of this context or of a context below does not compile. The end
    // pattern is compiled with the options of the level that finds the context.
    bool validate(RegexOptions enclosing) const;

    // The sub-context alternation, and the parts of an occurrence's colouring that the line
    // scan (HighlightScan) asks of the context.
    const PatternAlternation &subContextAlternation() const { return mSubContexts; }
    // Whether an occurrence runs from the start pattern's match to the end pattern's.
    bool spansText() const;
    // The end pattern, compiled with the options of the level that finds the context.
    const Regex &endScanner(RegexOptions enclosing) const;
    // A run of the context's style.
    void appendRun(SegmentList &words, int offset, int length) const;
    // The run of an occurrence without sub-contexts: a blank kind of its own for one space,
    // tab or line end, else a run of the context's style.
    void appendWhitespaceRun(SegmentList &words, QStringView region, int offset) const;

    // A placeholder run from a match of this (placeholder) context in subject, which starts
    // at subjectOffset in the line; the label is the last group that took part.
    void emitPlaceholder(const RegexMatch &match, int subjectOffset, SegmentList &words,
                         QList<std::shared_ptr<TextPlaceholder>> &placeholders) const;

    // Reads a highlightContext element into this fresh context; false when an element that
    // must hold text has none.
    bool LoadFromXmlNode(const XmlNode &node);
    void appendToXMLNode(SyntaxXmlWriter &out, int level) const;
    // The colour and style attributes; the text colour of an element without one is black
    // when colorAlways, else it is left as it is.
    void readStyleAttributes(const XmlNode &node, bool colorAlways);
    void writeStyleAttributes(SyntaxXmlWriter &out) const;

private:
    bool loadFromXmlNode(const XmlNode &node, int depth);
    QString subContextRegEx() const;

    QStringList mKeywords;
    QStringList mRegexes;
    std::shared_ptr<SegmentStyle> mStyle = std::make_shared<SegmentStyle>();
    bool mHasBackgroundColor = false;
    std::shared_ptr<HighlightContext> mPlaceholderContextDef;
    QList<std::shared_ptr<HighlightContext>> mSubContextList;
    PatternAlternation mSubContexts;
    mutable QString mContextRegEx;
    mutable QString mSubContextRegEx;
    QString mEndRegex;
    QString mEntryRegEx;
    QString mName;
    QString mStartRegex;
    mutable Regex mEndScanner;
    mutable bool mEndScannerFresh = false;
};
