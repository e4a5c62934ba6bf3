/*
 * Turns syntax-file XML into contexts, block markers and symbol kinds, writes them back as XML,
 * and runs the line scans over them to their end. Loading goes from file to text to a node tree,
 * which readRoot feeds through the add methods, and ends with validate. addContext and addSymbol
 * append to an object list and to a pattern alternation in the same step, because the scans use
 * the number of the matching alternative as the index into the list. A load that fails leaves a
 * half-filled definition behind, as nothing is rolled back.
 */
#include "syntax/HighlightDefinition.h"

#include "syntax/HighlightScan.h"
#include "syntax/SyntaxValues.h"
#include "syntax/SyntaxXmlWriter.h"
#include "syntax/XmlNode.h"
#include "text/TextPlaceholder.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace
{

// The highest version that loads: 1.2 passes, 1.3 is refused. ToXML writes its version as a
// literal of its own, which must not rise above this or saved files would no longer load.
constexpr double SupportedVersion = 1.2;

int indentFromText(const QString &text)
{
    const double value = std::trunc(SyntaxValues::leadingNumber(text));
    // The limits are tested while the value is still a double, since converting one outside the
    // range of int is undefined. 3000000000 becomes 2147483647, and 2.9 was already cut to 2.
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

HighlightDefinition::HighlightDefinition() : mTopLevel(RegexOptions{false, true})
{
    // The whitespace context goes in first and so holds index 0 of a fresh definition. Contexts
    // and ToXML filter it out again.
    auto whitespace = std::make_shared<HighlightContext>(false, false);
    whitespace->setEntryRegEx(HighlightContext::WhitespacePattern);
    whitespace->setName(HighlightContext::WhitespaceName);
    addContext(whitespace);
}

void HighlightDefinition::setCaseSensitive(bool value)
{
    mCaseSensitive = value;
    mTopLevel.setOptions(RegexOptions{value, true});
}

QList<std::shared_ptr<HighlightContext>> HighlightDefinition::Contexts() const
{
    return HighlightContext::withoutWhitespace(mSubContexts);
}

void HighlightDefinition::addContext(const std::shared_ptr<HighlightContext> &context)
{
    if (!context)
        return;
    mSubContexts.append(context);
    // A context gets the placeholder context known at this moment; one added earlier is not
    // updated, as with the whitespace context. The placeholder context is not given itself.
    if (context != mPlaceholderContextDef)
        context->setPlaceholderContextDef(mPlaceholderContextDef);
    // The entry pattern is taken now, which is why the callers load or set up a context before
    // adding it.
    mTopLevel.add(context->ContextRegEx());
}

void HighlightDefinition::addSymbol(const std::shared_ptr<SymbolsDefinition> &definition)
{
    if (!definition)
        return;
    mSymbols.append(definition);
    mSymbolPatterns.add(definition->EntryRegex());
}

void HighlightDefinition::addBlockStartMarker(const QString &pattern, int indent)
{
    // After { with 1, begin with 2 and { with 4, the list is { with 4, begin with 2. The scanner
    // needs no rebuild then, because the pattern of the first marker has not changed.
    for (auto &marker : mBlockStartDef) {
        if (marker.first == pattern) {
            marker.second = indent;
            return;
        }
    }
    mBlockStartDef.append({pattern, indent});
    if (mBlockStartDef.size() == 1)
        mBlockStartScanner = Regex(pattern);
}

void HighlightDefinition::addBlockEndMarker(const QString &pattern)
{
    if (mBlockEndDef.contains(pattern))
        return;
    mBlockEndDef.append(pattern);
    if (mBlockEndDef.size() == 1)
        mBlockEndScanner = Regex(pattern);
}

// Tests only the first start marker. The result 0 covers three cases: no marker, no match, and a
// marker whose indent is 0.
int HighlightDefinition::IsBlockStart(QStringView text, bool wellFormed) const
{
    if (mBlockStartDef.isEmpty())
        return 0;
    return mBlockStartScanner.match(text, 0, wellFormed).hasMatch() ? mBlockStartDef.first().second
                                                               : 0;
}

bool HighlightDefinition::IsBlockEnd(QStringView text, bool wellFormed) const
{
    return !mBlockEndDef.isEmpty() && mBlockEndScanner.match(text, 0, wellFormed).hasMatch();
}

bool HighlightDefinition::SupportsCodeBlocks() const
{
    return !mBlockStartDef.isEmpty() && !mBlockEndDef.isEmpty();
}

QString HighlightDefinition::bool2YN(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

bool HighlightDefinition::YN2Bool(const QString &text)
{
    return text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

std::shared_ptr<HighlightContext>
HighlightDefinition::Highlight(const QString &text, SegmentList &words,
                               QList<std::shared_ptr<TextPlaceholder>> &placeholders,
                               std::shared_ptr<HighlightContext> previous) const
{
    HighlightScan scan(*this, text, std::move(previous), words, placeholders);
    // A step ends when its work is used up, even with the largest budget, so the loop repeats
    // until the scan reports its end.
    while (!scan.step(std::numeric_limits<int>::max())) {
    }
    return scan.endContext();
}

void HighlightDefinition::ClipRuns(SegmentList &words,
                                   QList<std::shared_ptr<TextPlaceholder>> &placeholders,
                                   int lineLength)
{
    words.clip(lineLength);
    placeholders.removeIf([lineLength](const auto &run) { return run->offset() >= lineLength; });
    // The runs left here start before lineLength, so the new length is at least 1. With lineLength
    // 10, a run at 8 of length 5 shrinks to 2, and one at 10 is already gone.
    for (const auto &run : placeholders) {
        if (run->EndOffset() > lineLength)
            run->setLength(lineLength - run->offset());
    }
}

QList<DocumentSymbol> HighlightDefinition::ScanSymbols(QStringView text) const
{
    SymbolScan scan(*this, text);
    while (!scan.step(std::numeric_limits<int>::max())) {
    }
    return scan.symbols();
}

bool HighlightDefinition::validate() const
{
    // Parts that compile alone can still fail once joined, and the other way round, so both are
    // tested.
    if (!mTopLevel.allPartsValid() || !mTopLevel.regex().isValid())
        return false;
    for (const auto &context : mSubContexts) {
        if (!context->validate(mTopLevel.options()))
            return false;
    }
    // Markers after the first are compiled here too, so a broken one fails the load although no
    // scanner uses it.
    for (const auto &marker : mBlockStartDef) {
        if (!Regex(marker.first).isValid())
            return false;
    }
    for (const auto &marker : mBlockEndDef) {
        if (!Regex(marker).isValid())
            return false;
    }
    return mSymbolPatterns.isEmpty() ||
           (mSymbolPatterns.allPartsValid() && mSymbolPatterns.regex().isValid());
}

// ---- reading

bool HighlightDefinition::LoadFromXml(const QFileInfo &file)
{
    if (file.filePath().isEmpty() || !file.isFile() || file.size() > MaxFileSize)
        return false;
    QFile in(file.filePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // One byte more than allowed is asked for: if the file grew after the size check, 4194305
    // bytes arrive and the next test refuses them.
    const QByteArray bytes = in.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize)
        return false;
    return LoadFromXml(QString::fromUtf8(bytes));
}

bool HighlightDefinition::LoadFromXml(const QString &xmlText)
{
    if (xmlText.size() > MaxFileSize)
        return false;
    const auto root = XmlNode::parseDocument(xmlText);
    if (!root || !root->isNamed(u"highlightDefinition"))
        return false;
    if (SyntaxValues::leadingNumber(root->attribute(u"version")) > SupportedVersion)
        return false;
    return readRoot(*root) && validate();
}

bool HighlightDefinition::readRoot(const XmlNode &root)
{
    // The placeholders apply to every context wherever the element stands, as the writer
    // puts it before the contexts: it is read first. The writer keeps one placeholder
    // context, so of several elements the last one counts, as a later name does.
    const XmlNode *placeholders = nullptr;
    for (const auto &child : root.children) {
        if (child->isNamed(u"placeholders"))
            placeholders = child.get();
    }
    if (placeholders && !readPlaceholders(*placeholders))
        return false;
    // Elements with other names are skipped without an error. Repeated symbols or contexts
    // elements add to the lists, while the later colour and case rule win.
    for (const auto &child : root.children) {
        bool hasText = false;
        if (child->isNamed(u"name")) {
            // An empty name is a name too: the writer writes it that way.
            mName = child->text();
        } else if (child->isNamed(u"blockStartMarker")) {
            const QString pattern = child->text(&hasText);
            if (!hasText)
                return false;
            addBlockStartMarker(pattern, indentFromText(child->attribute(u"indent")));
        } else if (child->isNamed(u"blockEndMarker")) {
            const QString pattern = child->text(&hasText);
            if (!hasText)
                return false;
            addBlockEndMarker(pattern);
        } else if (child->isNamed(u"symbols")) {
            if (!readSymbols(*child))
                return false;
        } else if (child->isNamed(u"contexts")) {
            if (!readContexts(*child))
                return false;
        }
    }
    return true;
}

bool HighlightDefinition::readSymbols(const XmlNode &node)
{
    for (const auto &child : node.children) {
        if (!child->isElement())
            continue;
        auto symbol = std::make_shared<SymbolsDefinition>();
        if (!symbol->loadFromXmlNode(*child))
            return false;
        addSymbol(symbol);
    }
    return true;
}

bool HighlightDefinition::readPlaceholders(const XmlNode &node)
{
    auto placeholder = std::make_shared<HighlightContext>(false, false);
    // Set before addContext, which compares against this member to recognise the placeholder
    // context. Being read first, it takes index 1, ahead of everything from the contexts element.
    mPlaceholderContextDef = placeholder;
    bool hasText = false;
    placeholder->setEntryRegEx(node.text(&hasText));
    if (!hasText)
        return false;
    placeholder->isPlaceholder = true;
    placeholder->setName(QStringLiteral("Placeholders"));
    placeholder->readStyleAttributes(node, false);
    addContext(placeholder);
    return true;
}

bool HighlightDefinition::readContexts(const XmlNode &node)
{
    mDefaultStyle->textColor = SyntaxValues::colorFromText(node.attribute(u"defaultColor"));
    // The case rule comes before the loop because each context is constructed with it and does not
    // follow later changes.
    setCaseSensitive(YN2Bool(node.attribute(u"caseSensitive")));
    for (const auto &child : node.children) {
        if (!child->isElement())
            continue;
        auto context = std::make_shared<HighlightContext>(mCaseSensitive, true);
        if (!context->LoadFromXmlNode(*child))
            return false;
        addContext(context);
    }
    return true;
}

// ---- writing

QString HighlightDefinition::ToXML() const
{
    SyntaxXmlWriter out;
    out.startElement(QStringLiteral("highlightDefinition"), 0);
    out.attribute(QStringLiteral("version"), QStringLiteral("1.2"));
    out.textElement(QStringLiteral("name"), mName, 1);
    // Only the first marker of each kind is written, the same one the scanners use, and an end
    // marker only beside a start marker.
    if (!mBlockStartDef.isEmpty()) {
        out.startElement(QStringLiteral("blockStartMarker"), 1);
        out.attribute(QStringLiteral("indent"), QString::number(mBlockStartDef.first().second));
        out.characters(mBlockStartDef.first().first);
        out.endElement();
        if (!mBlockEndDef.isEmpty())
            out.textElement(QStringLiteral("blockEndMarker"), mBlockEndDef.first(), 1);
    }
    out.startElement(QStringLiteral("symbols"), 1);
    for (const auto &symbol : mSymbols)
        symbol->appendToXMLNode(out, 2);
    out.endElementOnOwnLine(1);

    if (const auto &p = mPlaceholderContextDef) {
        out.startElement(QStringLiteral("placeholders"), 1);
        p->writeStyleAttributes(out);
        out.characters(p->EntryRegEx());
        out.endElement();
    }

    out.startElement(QStringLiteral("contexts"), 1);
    out.attribute(QStringLiteral("defaultColor"),
                  SyntaxXmlWriter::colorText(mDefaultStyle->textColor));
    out.attribute(QStringLiteral("caseSensitive"), bool2YN(mCaseSensitive));
    for (const auto &context : mSubContexts) {
        // The constructor makes the whitespace context anew and the placeholder context has its
        // own element above, so either one written here would be there twice after the next load.
        if (!HighlightContext::isWhitespaceName(context->Name()) && !context->isPlaceholder)
            context->appendToXMLNode(out, 2);
    }
    out.endElementOnOwnLine(1);
    out.endElementOnOwnLine(0);
    return out.finish();
}

bool HighlightDefinition::SaveAsXml(const QFileInfo &file) const
{
    if (file.filePath().isEmpty())
        return false;
    // A file marked read-only is left alone, also for a user whose privileges would let the
    // save file's rename replace it.
    const QFileInfo target(file.filePath());
    // One write bit of the three is enough to go on: mode 0444 is refused, 0644 is not.
    const auto writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (target.exists() && !(target.permissions() & writeBits))
        return false;
    // The whole text exists before the file is touched.
    const QByteArray bytes = ToXML().toUtf8();
    if (bytes.isEmpty())
        return false;
    QSaveFile out(file.filePath());
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The commit alone does not notice buffered data that never reached the disk (a full
    // disk, a size limit): flush first and give up on any refused write.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
