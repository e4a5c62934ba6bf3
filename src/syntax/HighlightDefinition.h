#pragma once
// A syntax definition: the language's name, the colour of unclaimed text, its top-level
// highlight contexts composed into one alternation, the placeholder context, the block markers
// for folding and indentation, and the symbol kinds. Read from and written to the XML files of
// the syntax folder. One definition is shared (std::shared_ptr) by every edit control; once
// loaded it is only read, apart from the style changes of the syntax-colours window.
//
// Colours are 24-bit 0xRRGGBB values.

#include "syntax/HighlightContext.h"
#include "syntax/PatternAlternation.h"
#include "syntax/SymbolsDefinition.h"
#include "text/DocumentSymbol.h"

#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class TextPlaceholder;
class XmlNode;

class HighlightDefinition
{
public:
    // Syntax files larger than this are refused unread.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

    HighlightDefinition();
    HighlightDefinition(const HighlightDefinition &) = delete;
    HighlightDefinition &operator=(const HighlightDefinition &) = delete;

    // Fills this fresh definition from a syntax file's text. false for malformed XML, another
    // root element, a version above 1.2, an element without the text it must hold, or a
    // pattern that does not compile; the caller then drops the definition.
    bool LoadFromXml(const QString &xmlText);
    // The same from a file read as UTF-8; false when it cannot be read or is too large.
    bool LoadFromXml(const QFileInfo &file);
    // The definition as syntax-file text; writing what was read gives the same bytes again.
    // Empty when a name or pattern holds a character that XML cannot hold.
    QString ToXML() const;
    // Writes ToXML() through a save file, so a failed write keeps the old file. false when
    // there is no text to write, the file cannot be written or it is marked read-only.
    bool SaveAsXml(const QFileInfo &file) const;

    QString Name() const { return mName; }
    void setName(const QString &value) { mName = value; }
    int DefaultColor() const { return mDefaultStyle->textColor; }
    void setDefaultColor(int value) { mDefaultStyle->textColor = value; }
    bool CaseSensitive() const { return mCaseSensitive; }
    // Applies to the top-level scan at once; contexts keep the case rule they were made with.
    void setCaseSensitive(bool value);

    // The top-level contexts in order, without the whitespace ones; the placeholder context
    // is among them.
    QList<std::shared_ptr<HighlightContext>> Contexts() const;
    std::shared_ptr<HighlightContext> PlaceholderContextDef() const
    {
        return mPlaceholderContextDef;
    }
    const QList<std::shared_ptr<SymbolsDefinition>> &Symbols() const { return mSymbols; }

    // Cuts one line into runs, filling words and placeholders afresh; the runs read their
    // styles from this definition's table. text is the line with its line end followed by
    // one CR; the runs cover it completely, in order, with offsets from its first character.
    // previous is the context the previous line left open (nil for none); the result is the
    // context left open at the end of this line, or nil. A HighlightScan run to its end.
    std::shared_ptr<HighlightContext>
    Highlight(const QString &text, SegmentList &words,
              QList<std::shared_ptr<TextPlaceholder>> &placeholders,
              std::shared_ptr<HighlightContext> previous) const;
    // Fits the runs of Highlight to a line of lineLength characters (the text without the
    // added CR): drops every run that starts at or after the end and shortens one that
    // crosses it. In the usual case this drops exactly the CR's own run.
    static void ClipRuns(SegmentList &words, QList<std::shared_ptr<TextPlaceholder>> &placeholders,
                         int lineLength);

    // The indent of the block-start marker when it matches the text, else 0. wellFormed:
    // the text is known to be (Regex::isWellFormed), which saves the engine's check of it.
    int IsBlockStart(QStringView text, bool wellFormed = false) const;
    bool IsBlockEnd(QStringView text, bool wellFormed = false) const;
    bool SupportsCodeBlocks() const;

    // The symbols in one line (its text as stored, line end included), one per name; a later
    // match of a name replaces the earlier one. Empty when there are none. A SymbolScan run
    // to its end.
    QList<DocumentSymbol> ScanSymbols(QStringView text) const;

    static QString bool2YN(bool value);
    static bool YN2Bool(const QString &text);

    // Building, used by the reader; the lists only grow.
    void addContext(const std::shared_ptr<HighlightContext> &context);
    void addSymbol(const std::shared_ptr<SymbolsDefinition> &definition);
    // A repeated marker text keeps its place and takes the new indent.
    void addBlockStartMarker(const QString &pattern, int indent);
    void addBlockEndMarker(const QString &pattern);
    const QList<QPair<QString, int>> &blockStartMarkers() const { return mBlockStartDef; }
    const QStringList &blockEndMarkers() const { return mBlockEndDef; }

    // What the line scan (HighlightScan, SymbolScan) reads: the top level's alternation and
    // its contexts in order (the whitespace one included), the style of unclaimed text, the
    // table of every run's style and the alternation of the symbol kinds.
    const PatternAlternation &topLevel() const { return mTopLevel; }
    const QList<std::shared_ptr<HighlightContext>> &topLevelContexts() const
    {
        return mSubContexts;
    }
    const std::shared_ptr<SegmentStyle> &defaultStyle() const { return mDefaultStyle; }
    const std::shared_ptr<SegmentStyles> &styles() const { return mStyles; }
    const PatternAlternation &symbolAlternation() const { return mSymbolPatterns; }

    // The composition of the top level and of the symbol kinds.
    const QString &searchPattern() const { return mTopLevel.pattern(); }
    int subExpressionCount() const { return mTopLevel.groupCount(); }
    const QList<int> &subExpressionIndex() const { return mTopLevel.groupIndex(); }
    const QString &symbolPattern() const { return mSymbolPatterns.pattern(); }
    int symbolCount() const { return mSymbolPatterns.groupCount(); }
    const QList<int> &symbolIndex() const { return mSymbolPatterns.groupIndex(); }

    // false when a composed pattern, a context pattern, a marker or a symbol pattern does
    // not compile.
    bool validate() const;

private:
    bool readRoot(const XmlNode &root);
    bool readPlaceholders(const XmlNode &node);
    bool readContexts(const XmlNode &node);
    bool readSymbols(const XmlNode &node);

    QStringList mBlockEndDef;
    QList<QPair<QString, int>> mBlockStartDef;
    // The first marker of each kind, the only one used. Markers keep the engine's default
    // options whatever the definition's case rule.
    Regex mBlockEndScanner;
    Regex mBlockStartScanner;
    std::shared_ptr<HighlightContext> mPlaceholderContextDef;
    PatternAlternation mTopLevel;
    QList<std::shared_ptr<HighlightContext>> mSubContexts;
    PatternAlternation mSymbolPatterns;
    QList<std::shared_ptr<SymbolsDefinition>> mSymbols;
    bool mCaseSensitive = false;
    // The style of the text outside every context, and the table of every run's style.
    std::shared_ptr<SegmentStyle> mDefaultStyle = std::make_shared<SegmentStyle>();
    std::shared_ptr<SegmentStyles> mStyles = std::make_shared<SegmentStyles>();
    QString mName;
};
