#pragma once
// Writes a syntax file: every element on a line of its own, indented by one tab per level,
// and the end tag of an element with element children on a line of its own at its level.
// The indentation is written as text, so the same definition always gives the same bytes.

#include <QString>
#include <QXmlStreamWriter>

class SyntaxXmlWriter
{
public:
    SyntaxXmlWriter();

    // Starts an element on a new line at level.
    void startElement(const QString &name, int level);
    void attribute(const QString &name, const QString &value);
    // Ends an element whose children were elements: its end tag gets a line of its own.
    void endElementOnOwnLine(int level);
    // A whole element holding only text, on a new line at level.
    void textElement(const QString &name, const QString &text, int level);
    // Characters inside the element just started.
    void characters(const QString &text);
    void endElement();

    // The document, ending with a line end; empty when a text held a character that XML
    // cannot hold.
    QString finish();

    static QString colorText(int color);

private:
    void indent(int level);

    QString mText;
    QXmlStreamWriter mWriter;
};
