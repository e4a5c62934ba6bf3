#pragma once
// Shared by the syntax tests: loading fixture definitions and writing runs as short texts.

#include "syntax/HighlightDefinition.h"
#include "text/SegmentList.h"
#include "text/TextPlaceholder.h"

#include "FileContents.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

// Readable failure messages for the Qt values these tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (const QString &text : texts)
        *out << " \"" << text.toStdString() << '"';
    *out << " }";
}

namespace syntaxtest
{

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(OSTREL_FIXTURES "/syntax/") + name;
}

// The file's text, read as UTF-8.
inline QString readFile(const QString &path)
{
    return QString::fromUtf8(ostrel::test::readFile(path));
}

// A definition loaded from a fixture file; null when the load fails.
inline std::shared_ptr<HighlightDefinition> loadFixture(const QString &name)
{
    auto definition = std::make_shared<HighlightDefinition>();
    if (!definition->LoadFromXml(QFileInfo(fixturePath(name))))
        return nullptr;
    return definition;
}

inline std::shared_ptr<HighlightDefinition> loadText(const QString &xml)
{
    auto definition = std::make_shared<HighlightDefinition>();
    if (!definition->LoadFromXml(xml))
        return nullptr;
    return definition;
}

inline QString colorText(int color)
{
    return QLatin1Char('#') + QString::number(color, 16).toUpper();
}

// "offset,length,type,colour" then "/background" when there is one, then " b", " i", " u"
// for the styles that are on; a placeholder adds its label range as "[offset,length]".
inline QString runText(const TextSegment &run, const TextPlaceholder *placeholder = nullptr)
{
    QString text = QStringLiteral("%1,%2,%3,%4")
                       .arg(run.offset())
                       .arg(run.length())
                       .arg(run.Type)
                       .arg(colorText(run.TextColor));
    if (run.HasBackgroundColor)
        text += QLatin1Char('/') + colorText(run.BackgroundColor);
    if (placeholder)
        text += QStringLiteral("[%1,%2]")
                    .arg(placeholder->textRange.offset())
                    .arg(placeholder->textRange.length());
    if (run.Bold)
        text += QStringLiteral(" b");
    if (run.Italic)
        text += QStringLiteral(" i");
    if (run.Underline)
        text += QStringLiteral(" u");
    return text;
}

// A placeholder run shows the label of the placeholder starting where it does.
inline QStringList runTexts(const SegmentList &runs,
                            const QList<std::shared_ptr<TextPlaceholder>> &placeholders = {})
{
    QStringList texts;
    for (const TextSegment &run : runs) {
        const TextPlaceholder *placeholder = nullptr;
        for (const auto &p : placeholders)
            if (run.Type == TextSegment::Placeholder && p->offset() == run.offset())
                placeholder = p.get();
        texts.append(runText(run, placeholder));
    }
    return texts;
}

// One line highlighted as the text line does it: its text with one CR appended.
struct LineRuns {
    QStringList runs;
    SegmentList words;
    QList<std::shared_ptr<TextPlaceholder>> placeholders;
    std::shared_ptr<HighlightContext> open;
};

inline LineRuns highlightLine(const HighlightDefinition &definition, const QString &line,
                              std::shared_ptr<HighlightContext> previous = nullptr)
{
    LineRuns result;
    result.open = definition.Highlight(line + QLatin1Char('\r'), result.words, result.placeholders,
                                       std::move(previous));
    result.runs = runTexts(result.words, result.placeholders);
    return result;
}

} // namespace syntaxtest
