#pragma once
// The jumps from the code explorer and the label pop-up to a place in the program text, and
// the one search state they share across all editor windows: the find text and its history,
// and the place found last, so that the next jump continues where the last one stopped.
//
// Every search ignores letter case, wraps around and matches inside longer words.

#include "navigation/SearchField.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class TreeNode;

namespace Search
{

// Explorer jump: the next occurrence of the item's name (the first word for the kind
// "Label", else the second word) from the caret, or just past the place found last.
void FindAnyFromCodeExplorer(SearchField &editor, TreeNode *node, int line, const QString &kind,
                             const QString &firstWord, const QString &secondWord);
// Label jump: the line whose first two words are firstWord and secondWord; line (1-based, 0
// for none) is tried first, and node's tag gets the line a scan found. The same jump again
// without force steps on with FindNext.
void FindFirstFromCodeExplorer(SearchField &editor, TreeNode *node, int line,
                               const QString &kind, const QString &firstWord,
                               const QString &secondWord, bool force);
// Find-next under the title "Find Next"; nothing when no place is recorded.
void FindNext(SearchField &editor);
// Find-next from the recorded place or the caret, whatever the state.
void FindNextForced(SearchField &editor);
// true while a found place is recorded, in any window.
bool CanFindNext(SearchField &editor);
// The whole-words flag is taken and, as the jumps expect, not applied.
int FindInTarget(SearchField &field, const QString &text, bool wholeWords, bool ignoreCase,
                 bool wrapAround, bool redraw, int start);
int FindInTargetOnce(SearchField &field, const QString &text, bool ignoreCase, bool wrapAround,
                     bool redraw, int start);

// Sets the find text and puts it at the front of the history (at most 10, exact case).
void SetFindText(const QString &text);
// The text's index in the history, -1 when absent; letter case counts.
int SetFindTextExists(const QString &text);
void SetFoundAt(SearchField &editor, int start, int length);
// Records and selects the 1-based line.
void SetFoundAtLine(SearchField &editor, int line);
// Forgets the found place and the last jump.
void SetNotFound();
// Forgets the last jump only: the explorer was refilled.
void FlushedCodeExplorer();

// ---- The state, as read by the callers and the tests ------------------------------------
QString findText();
QStringList findTextList();
QString findNextTitle();
QPointer<QWidget> foundAtForm();
int foundAtSelStart();
int foundAtSelLength();
int foundAtLine();
int findNextOffset();
QString codeExplorerFoundLast();
// Back to the state at program start.
void Reset();

} // namespace Search
