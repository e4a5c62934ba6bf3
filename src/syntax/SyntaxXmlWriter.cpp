#include "syntax/SyntaxXmlWriter.h"

SyntaxXmlWriter::SyntaxXmlWriter() : mWriter(&mText)
{
    mWriter.setAutoFormatting(false);
}

void SyntaxXmlWriter::indent(int level)
{
    mWriter.writeCharacters(QLatin1Char('\n') + QString(level, QLatin1Char('\t')));
}

void SyntaxXmlWriter::startElement(const QString &name, int level)
{
    indent(level);
    mWriter.writeStartElement(name);
}

void SyntaxXmlWriter::attribute(const QString &name, const QString &value)
{
    mWriter.writeAttribute(name, value);
}

void SyntaxXmlWriter::endElementOnOwnLine(int level)
{
    indent(level);
    mWriter.writeEndElement();
}

void SyntaxXmlWriter::textElement(const QString &name, const QString &text, int level)
{
    startElement(name, level);
    characters(text);
    endElement();
}

void SyntaxXmlWriter::characters(const QString &text)
{
    // Reading turns a CR of element text into LF (and CR LF into one LF): each CR is written
    // as a character reference, so the text reads back as it was. The stream writer already
    // writes the tabs and line breaks of attribute values that way.
    qsizetype start = 0;
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', start)) {
        if (cr > start)
            mWriter.writeCharacters(text.mid(start, cr - start));
        mWriter.writeEntityReference(QStringLiteral("#13"));
        start = cr + 1;
    }
    if (start < text.size() || start == 0)
        mWriter.writeCharacters(text.mid(start));
}

void SyntaxXmlWriter::endElement()
{
    mWriter.writeEndElement();
}

QString SyntaxXmlWriter::finish()
{
    mWriter.writeEndDocument();
    // A character that XML cannot hold makes the writer fail: no text rather than a file that
    // would not load again.
    if (mWriter.hasError())
        return QString();
    // The declaration is written here: the stream writer leaves out the encoding when its
    // target is a string, and the file is always UTF-8. The root's indentation supplies the
    // line end after it.
    QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + mText;
    if (!document.endsWith(QLatin1Char('\n')))
        document += QLatin1Char('\n');
    return document;
}

QString SyntaxXmlWriter::colorText(int color)
{
    return QLatin1Char('#') + QString::number(color & 0xFFFFFF, 16).toUpper();
}
