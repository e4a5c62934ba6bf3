/*
 * Jumps into the program text work in two ways over one shared state. A text jump stores the find
 * text and goes through FindNextForced, which searches from the recorded place or the caret and
 * records the match. A definition jump compares the first two words of the lines, then selects and
 * records the line that fits; repeating it goes on as a text search. The recorded place links the
 * calls: a window, a start and an offset to resume from. A failed lookup clears it, which also
 * turns FindNext off until something is found again.
 */
#include "navigation/Search.h"

#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/Parser.h"
#include "navigation/TreeNode.h"

#include <algorithm>

namespace Search
{
namespace
{

constexpr int kHistorySize = 10;
constexpr int kNote = 64;
const QString kCommentChars = QStringLiteral("`';");

// The next search resumes at foundAtSelStart plus findNextOffset. A foundAtSelLength of 0 means
// that no text match is recorded, for instance after a jump to a line.
struct State {
    QString findText;
    QStringList findTextList;
    bool findIgnoreCase = true;
    bool findWrapAround = true;
    bool findWholeWords = false;
    QString findNextTitle;
    QPointer<QWidget> foundAtForm; // a closed window leaves no recorded place
    int foundAtSelStart = 0;
    int foundAtSelLength = 0;
    int foundAtLine = 0;
    int findNextOffset = 0;
    QString codeExplorerFoundLast;
};

State &state()
{
    static State s;
    return s;
}

bool isLabelKind(const QString &kind)
{
    return kind.compare(QStringLiteral("label"), Qt::CaseInsensitive) == 0;
}

bool recordedIn(const SearchField &editor)
{
    const QPointer<QWidget> window = editor.window();
    // Both windows must be non-null, because two null pointers compare equal and would pass for
    // the recorded window.
    return state().foundAtForm && window && state().foundAtForm == window;
}

QString checkSyntaxHint()
{
    return Foreign::Foreign(11657,
                            QStringLiteral("Check Syntax to synchronise with KOVRIN program source code"));
}

// The line's first two words (after a comment character, for a commented-out line) are the
// two words, letter case ignored.
bool definesWords(Parser &parser, const QString &line, const QString &first,
                  const QString &second, bool commentedOut)
{
    parser.SetParseLine(line, kCommentChars);
    if (commentedOut && !parser.SkipComment())
        return false;
    // Each GetWord call takes the next word of the line, so the comparisons must stay in this
    // order.
    return parser.GetWord().compare(first, Qt::CaseInsensitive) == 0 &&
           parser.GetWord().compare(second, Qt::CaseInsensitive) == 0;
}

// The 1-based line that defines the words, 0 when none does.
int findDefinition(SearchField &editor, TreeNode *node, int hint, const QString &first,
                   const QString &second)
{
    Parser parser;
    // The hint may be out of date after edits, so its line has to match before it is used. A hint
    // that holds leaves node's tag alone.
    if (hint > 0 && definesWords(parser, editor.GetLine(hint - 1), first, second, false))
        return hint;
    const int count = editor.LineCount();
    for (const bool commentedOut : {false, true}) {
        for (int line = 1; line <= count; ++line) {
            if (definesWords(parser, editor.GetLine(line - 1), first, second, commentedOut)) {
                if (node)
                    node->setTag(line);
                return line;
            }
        }
    }
    return 0;
}

} // namespace

void FindAnyFromCodeExplorer(SearchField &editor, TreeNode *, int, const QString &kind,
                             const QString &firstWord, const QString &secondWord)
{
    State &s = state();
    s.findNextTitle = Foreign::Foreign(11348, QStringLiteral("Find")) + u' ' + kind;
    // Set before the search, since a failed search clears it again. After a successful one, an
    // unforced label jump with the same kind and words steps on with FindNext.
    s.codeExplorerFoundLast = kind + u' ' + firstWord + u' ' + secondWord;
    SetFindText(isLabelKind(kind) ? firstWord : secondWord);
    s.findIgnoreCase = s.findWrapAround = s.findWholeWords = true;
    FindNextForced(editor);
}

// The recorded place counts only while the caret still stands on it; once the user moves the
// caret, the search starts there instead. A match at 10 of length 4 resumes at 14, and if it is
// the only one, the wrapped search returns 10 and the message appears, leaving the recorded place
// unchanged.
void FindNextForced(SearchField &editor)
{
    State &s = state();
    const int caret = editor.SelStart();
    const bool fromRecordedPlace = recordedIn(editor) && caret == s.foundAtSelStart;
    int start = caret;
    if (fromRecordedPlace) {
        // The text may have shrunk since the place was recorded.
        start = std::clamp(s.foundAtSelStart + s.findNextOffset, 0,
                           int(editor.Text().size()));
    } else if (!recordedIn(editor)) {
        s.foundAtSelLength = 0;
    }

    const int at = FindInTarget(editor, s.findText, s.findWholeWords, s.findIgnoreCase,
                                s.findWrapAround, true, start);
    if (at < 0) {
        SetNotFound();
        QString text = Foreign::Foreign(11659, QStringLiteral("Cannot find '")) + s.findText +
                       u'\'';
        // FindNext sets this title before it searches, so the hint is left out for a plain
        // find-next and added for explorer jumps.
        if (s.findNextTitle != Foreign::Foreign(1312, QStringLiteral("Find Next")))
            text += CrossPlatform::lineBreak() + CrossPlatform::lineBreak() + checkSyntaxHint();
        CrossPlatform::Say(text, kNote, s.findNextTitle);
        return;
    }
    // Only a search that went on from the recorded match and came round to it again has
    // nothing further; a caret placed on another occurrence just finds that one.
    if (fromRecordedPlace && at == s.foundAtSelStart && s.foundAtSelLength != 0) {
        CrossPlatform::Say(Foreign::Foreign(11660, QStringLiteral("No further occurances of '")) +
                               s.findText + Foreign::Foreign(11661, QStringLiteral("' found")),
                           kNote, s.findNextTitle);
        return;
    }
    SetFoundAt(editor, at, int(s.findText.size()));
}

void FindFirstFromCodeExplorer(SearchField &editor, TreeNode *node, int line,
                               const QString &kind, const QString &firstWord,
                               const QString &secondWord, bool force)
{
    State &s = state();
    s.findNextTitle = Foreign::Foreign(11348, QStringLiteral("Find")) + u' ' + kind;
    const QString key = kind + u' ' + firstWord + u' ' + secondWord;
    if (key == s.codeExplorerFoundLast && !force) {
        FindNext(editor);
        return;
    }
    // Stored before the lookup; SetNotFound clears it on failure, so repeating a failed jump looks
    // the definition up again.
    s.codeExplorerFoundLast = key;
    SetFindText(isLabelKind(kind) ? firstWord : secondWord);

    const int found = findDefinition(editor, node, line, firstWord, secondWord);
    if (found == 0) {
        SetNotFound();
        CrossPlatform::Say(checkSyntaxHint(), kNote,
                           kind + u' ' + Foreign::Foreign(11658, QStringLiteral("Not Found")));
        return;
    }
    SetFoundAtLine(editor, found);
    // Must follow SetFoundAtLine, which zeroes the offset. For the line "start: x" the colon is at
    // 5, so the offset is 6 and the next search skips the definition itself. Without a colon, -1 +
    // 1 gives 0, the line start.
    if (isLabelKind(kind))
        s.findNextOffset = int(editor.GetLine(found - 1).indexOf(u':')) + 1;
    s.findIgnoreCase = s.findWrapAround = s.findWholeWords = true;
}

void FindNext(SearchField &editor)
{
    if (!CanFindNext(editor))
        return;
    state().findNextTitle = Foreign::Foreign(1312, QStringLiteral("Find Next"));
    FindNextForced(editor);
}

bool CanFindNext(SearchField &)
{
    return !state().foundAtForm.isNull();
}

int FindInTarget(SearchField &field, const QString &text, bool, bool ignoreCase, bool wrapAround,
                 bool redraw, int start)
{
    return FindInTargetOnce(field, text, ignoreCase, wrapAround, redraw, start);
}

int FindInTargetOnce(SearchField &field, const QString &text, bool ignoreCase, bool wrapAround,
                     bool redraw, int start)
{
    try {
        return field.Find(text, ignoreCase, wrapAround, redraw, start);
    } catch (...) {
        return -1; // a failing search counts as no match
    }
}

void SetFindText(const QString &text)
{
    State &s = state();
    s.findText = text;
    // A text already listed moves to the front instead of appearing twice. Otherwise a full list
    // drops its oldest entry first, so it stays at 10.
    if (!s.findTextList.isEmpty()) {
        const int at = SetFindTextExists(text);
        if (at >= 0)
            s.findTextList.removeAt(at);
        else if (s.findTextList.size() >= kHistorySize)
            s.findTextList.removeLast();
    }
    s.findTextList.prepend(text);
}

int SetFindTextExists(const QString &text)
{
    const QStringList &list = state().findTextList;
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (list[i] == text)
            return i;
    return -1;
}

void SetFoundAt(SearchField &editor, int start, int length)
{
    State &s = state();
    s.foundAtForm = editor.window();
    s.foundAtSelStart = start;
    s.foundAtSelLength = length;
    // Resuming after the whole match means that matches do not overlap: "aa" in "aaaa" is found at
    // 0 and then at 2, not at 1.
    s.findNextOffset = length;
    s.foundAtLine = 0;
}

void SetFoundAtLine(SearchField &editor, int line)
{
    State &s = state();
    s.foundAtForm = editor.window();
    s.foundAtSelStart = editor.CharPosAtLineNum(line - 1);
    // The zero length keeps FindNextForced from reporting that nothing further exists when a
    // search comes back to this start.
    s.foundAtSelLength = 0;
    s.findNextOffset = 0;
    s.foundAtLine = line;
    editor.SelectLine(line - 1, true);
}

void SetNotFound()
{
    State &s = state();
    s.foundAtForm = nullptr;
    s.foundAtSelStart = -1;
    s.foundAtSelLength = 0;
    s.findNextOffset = 0;
    s.foundAtLine = 0;
    s.codeExplorerFoundLast.clear();
}

void FlushedCodeExplorer()
{
    // The recorded place stays, so FindNext still works, while the next label jump looks its line
    // up afresh.
    state().codeExplorerFoundLast.clear();
}

QString findText() { return state().findText; }
QStringList findTextList() { return state().findTextList; }
QString findNextTitle() { return state().findNextTitle; }
QPointer<QWidget> foundAtForm() { return state().foundAtForm; }
int foundAtSelStart() { return state().foundAtSelStart; }
int foundAtSelLength() { return state().foundAtSelLength; }
int foundAtLine() { return state().foundAtLine; }
int findNextOffset() { return state().findNextOffset; }
QString codeExplorerFoundLast() { return state().codeExplorerFoundLast; }

void Reset()
{
    // This empties the find history as well and drops the recorded window.
    state() = State();
}

} // namespace Search
