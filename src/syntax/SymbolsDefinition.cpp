/*
 * Moves a symbol between its XML element and two strings, ignoring children other than entryRegEx.
 */
#include "syntax/SymbolsDefinition.h"

#include "syntax/SyntaxXmlWriter.h"
#include "syntax/XmlNode.h"

bool SymbolsDefinition::loadFromXmlNode(const XmlNode &node)
{
    mType = node.attribute(u"type");
    for (const auto &child : node.children) {
        if (!child->isNamed(u"entryRegEx"))
            continue;
        bool hasText = false;
        // The last of several entryRegEx children wins.
        mRegex = child->text(&hasText);
        if (!hasText)
            return false;
    }
    return true;
}

void SymbolsDefinition::appendToXMLNode(SyntaxXmlWriter &out, int level) const
{
    out.startElement(QStringLiteral("symbol"), level);
    out.attribute(QStringLiteral("type"), mType);
    // An empty pattern writes no element, because loading an entryRegEx without text fails.
    if (!mRegex.isEmpty())
        out.textElement(QStringLiteral("entryRegEx"), mRegex, level + 1);
    out.endElementOnOwnLine(level);
}
