#include "text/CharSelectionManager.h"

#include <algorithm>

std::shared_ptr<CharSelection>
CharSelectionManager::AddSelection(std::shared_ptr<CharSelection> sel)
{
    if (!sel || sel->length() == 0)
        return nullptr;
    // The bound is read on every pass: pieces split off below are visited too.
    for (qsizetype i = 0; i < Selections.size(); ++i) {
        CharSelection &p = *Selections[i];
        const int code = p.OverlapsSelection(*sel);
        if (code == 0)
            continue;
        if (p.SelectionColor == sel->SelectionColor) {
            sel->StartLine = std::min(p.StartLine, sel->StartLine);
            sel->EndLine = std::max(p.EndLine, sel->EndLine);
            sel->cover(p);
            Selections.removeAt(i--);
        } else if (code == 1 || code == 5) {
            // sel starts inside p: p keeps its part before sel; the part from sel on is split
            // off and later clipped to what lies after sel, or dropped.
            auto piece =
                std::make_shared<CharSelection>(sel->offset(), p.EndOffset() - sel->offset(),
                                                sel->StartLine, p.EndLine, p.SelectionColor);
            piece->LosesFocus = p.LosesFocus;
            piece->Rounded = p.Rounded;
            p.setLength(sel->offset() - p.offset());
            p.EndLine = sel->StartLine;
            Selections.append(piece);
        } else if (code == 4) {
            const int end = p.EndOffset();
            p.setLength(end - sel->EndOffset());
            p.setOffset(sel->EndOffset());
            p.StartLine = sel->EndLine;
        } else {
            Selections.removeAt(i--);
        }
    }
    Selections.append(sel);
    mSelectioncount = static_cast<int>(Selections.size());
    return sel;
}

void CharSelectionManager::Clear()
{
    Selections.clear();
    mSelectioncount = 0;
}

QList<std::shared_ptr<CharSelection>> CharSelectionManager::SelectionsForLine(int line) const
{
    QList<std::shared_ptr<CharSelection>> result;
    for (const auto &s : Selections)
        if (s->IsLineIndexInRange(line))
            result.append(s);
    return result;
}
