#pragma once
// A syntax file parsed into a small tree, with whitespace-only text between elements dropped,
// so that the reader sees only the nodes that carry meaning. No DTD is accepted, so no entity
// can be declared or fetched.

#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

#include <memory>
#include <vector>

class XmlNode
{
public:
    enum Kind { Element, Text, Comment, Other };

    Kind kind = Element;
    QString name;  // element name
    QString value; // text of a text or comment node
    QXmlStreamAttributes attributes;
    std::vector<std::unique_ptr<XmlNode>> children;

    bool isElement() const { return kind == Element; }
    bool isNamed(QStringView elementName) const;
    // An attribute by its exact name; "" when absent.
    QString attribute(QStringView attributeName) const;
    // The text of the first child node when that is text; hasText says whether it was.
    QString text(bool *hasText = nullptr) const;

    // Parses a document. Its first node must be an element: a comment, processing instruction
    // or DTD before the root gives that node as the root, which no caller accepts. Null for
    // malformed XML and for elements nested deeper than any syntax file nests them.
    static std::unique_ptr<XmlNode> parseDocument(const QString &text);
};
