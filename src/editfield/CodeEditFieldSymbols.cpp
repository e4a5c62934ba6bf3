// The document's symbols as the control hands them out: the register of lines that carry
// symbols, every symbol in document offsets, and the symbol a line belongs to (its own, else
// the one naming the innermost block around it, climbing outwards).
//
// The register follows the line table with a delay: a removed line leaves it when the
// table's symbols-removed message arrives, which may be queued. A line the table has already
// dropped is skipped, so removed text never yields a symbol.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "document/TextLine.h"

namespace
{

bool hasSymbols(const std::shared_ptr<TextLine> &line)
{
    return line && line->inTable() && line->LineSymbols && !line->LineSymbols->isEmpty();
}

DocumentSymbol firstSymbol(const TextLine &line)
{
    const DocumentSymbol &s = line.LineSymbols->first();
    return DocumentSymbol(s.Name, line.offset() + s.Offset, s.Type);
}

} // namespace

int CodeEditField::SymbolCount() const
{
    if (!CurrentDocumentSymbols)
        return 0;
    int count = 0;
    for (const auto &line : *CurrentDocumentSymbols)
        count += line->inTable() ? 1 : 0;
    return count;
}

std::optional<QList<DocumentSymbol>> CodeEditField::DocumentSymbols() const
{
    if (!CurrentDocumentSymbols)
        return std::nullopt;
    const std::vector<std::shared_ptr<TextLine>> registered(CurrentDocumentSymbols->begin(),
                                                            CurrentDocumentSymbols->end());
    QList<DocumentSymbol> symbols;
    for (const auto &line : registered) {
        if (!line->inTable() || !line->LineSymbols)
            continue;
        const int start = line->offset();
        for (const DocumentSymbol &s : *line->LineSymbols)
            symbols.append(DocumentSymbol(s.Name, start + s.Offset, s.Type));
    }
    return symbols;
}

std::optional<DocumentSymbol> CodeEditField::SymbolAtLine(int line)
{
    const auto table = lines();
    // Each pass moves at least one line up, so the climb ends.
    while (true) {
        const auto record = table->getLine(line);
        if (hasSymbols(record))
            return firstSymbol(*record);
        if (record && record->isBlockStart) {
            const auto above = table->getLine(line - 1);
            if (hasSymbols(above))
                return firstSymbol(*above);
        }
        const int first = OpeningBlockLineForLine(line);
        const auto opening = table->getLine(first);
        if (first < 0 || !opening)
            return std::nullopt;
        if (hasSymbols(opening))
            return firstSymbol(*opening);
        const auto above = table->getLine(first - 1);
        if (hasSymbols(above))
            return firstSymbol(*above);
        if (first - 1 >= line)
            return std::nullopt;
        line = first - 1;
    }
}

std::optional<DocumentSymbol> CodeEditField::CaretSymbol()
{
    return SymbolAtLine(CaretLine());
}
