/*
 * Builds an owned node tree from a token stream and answers name, attribute and text queries on
 * it. The parser keeps a stack of the open elements: a start tag attaches a node to the top and
 * pushes it, and an end tag cleans up the top's whitespace and pops it. Text and comments go to
 * the element on top. A failure returns null, and the partly built tree is freed with its root.
 */
#include "syntax/XmlNode.h"

#include <QXmlStreamReader>

namespace
{

// Far deeper than any syntax file; keeps a hostile file from nesting without end.
constexpr size_t MaxDepth = 256;

bool isXmlWhitespace(QStringView text)
{
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

// Adjacent pieces of text (entities, CDATA sections) are one text node.
void appendText(XmlNode &parent, const QString &text)
{
    if (!parent.children.empty() && parent.children.back()->kind == XmlNode::Text) {
        parent.children.back()->value += text;
        return;
    }
    auto node = std::make_unique<XmlNode>();
    node->kind = XmlNode::Text;
    node->value = text;
    parent.children.push_back(std::move(node));
}

void dropWhitespaceText(XmlNode &element)
{
    // An element holding nothing but whitespace ends up without children, so text() reports no
    // text for it.
    std::erase_if(element.children, [](const std::unique_ptr<XmlNode> &child) {
        return child->kind == XmlNode::Text && isXmlWhitespace(child->value);
    });
}

std::unique_ptr<XmlNode> leafNode(XmlNode::Kind kind, const QString &value)
{
    auto node = std::make_unique<XmlNode>();
    node->kind = kind;
    node->value = value;
    return node;
}

} // namespace

bool XmlNode::isNamed(QStringView elementName) const
{
    // Element names match in any letter case, while attribute() needs the exact case.
    return kind == Element && name.compare(elementName, Qt::CaseInsensitive) == 0;
}

QString XmlNode::attribute(QStringView attributeName) const
{
    return attributes.value(attributeName.toString()).toString();
}

QString XmlNode::text(bool *hasText) const
{
    // Only the first child counts: text that follows a comment or a child element is not found.
    const bool found = !children.empty() && children.front()->kind == Text;
    if (hasText)
        *hasText = found;
    return found ? children.front()->value : QString();
}

std::unique_ptr<XmlNode> XmlNode::parseDocument(const QString &text)
{
    QXmlStreamReader reader(text);
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode *> open;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        XmlNode *parent = open.empty() ? nullptr : open.back();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            auto node = std::make_unique<XmlNode>();
            node->name = reader.name().toString();
            node->attributes = reader.attributes();
            // The root is checked with an empty stack, so 256 nested elements pass and the 257th
            // fails. The limit also bounds the recursion when the tree is destroyed.
            if (open.size() >= MaxDepth)
                return nullptr;
            // Taken before the move empties node. The stack's pointers stay valid as children
            // grows, because the vector moves the owning pointers and not the nodes.
            XmlNode *raw = node.get();
            if (parent)
                parent->children.push_back(std::move(node));
            else if (!root)
                root = std::move(node);
            else
                return nullptr;
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            // Whitespace is judged only once the element is complete, since text may arrive in
            // pieces: dropping a blank piece early would lose the space before a following CDATA
            // section.
            dropWhitespaceText(*open.back());
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (parent)
                appendText(*parent, reader.text().toString());
            else if (!reader.isWhitespace())
                return nullptr;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::DTD: {
            const Kind kind = token == QXmlStreamReader::Comment ? Comment : Other;
            // An XML declaration does not count as a first node, because the reader reports it as
            // StartDocument, which falls to the default case.
            if (!parent && !root) {
                // Something other than the root element comes first.
                auto first = leafNode(kind, reader.text().toString());
                first->name = token == QXmlStreamReader::Comment ? QStringLiteral("#comment")
                                                                 : QStringLiteral("#other");
                return first;
            }
            if (token == QXmlStreamReader::DTD)
                return nullptr;
            // After the root element has closed, comments and instructions are passed over.
            if (parent)
                parent->children.push_back(leafNode(kind, reader.text().toString()));
            break;
        }
        // Predefined entities and character references arrive resolved as Characters, so only an
        // unresolved name gets here.
        case QXmlStreamReader::EntityReference:
            return nullptr;
        default:
            break;
        }
    }
    // An error also ends the loop, so a tree may exist by now; it is discarded rather than
    // returned incomplete.
    if (reader.hasError() || !root)
        return nullptr;
    return root;
}
