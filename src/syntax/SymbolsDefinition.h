#pragma once
// One kind of document symbol: the pattern that finds it and the kind name its matches get.

#include <QString>

class XmlNode;
class SyntaxXmlWriter;

class SymbolsDefinition
{
public:
    QString EntryRegex() const { return mRegex; }
    void setEntryRegex(const QString &value) { mRegex = value; }
    QString Type() const { return mType; }
    void setType(const QString &value) { mType = value; }

    // Reads a symbol element; false when an element that must hold text has none.
    bool loadFromXmlNode(const XmlNode &node);
    void appendToXMLNode(SyntaxXmlWriter &out, int level) const;

private:
    QString mRegex;
    QString mType;
};
