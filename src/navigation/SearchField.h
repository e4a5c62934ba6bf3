#pragma once
// What the code-explorer search needs of an editor window's edit control. The editor binds
// its control to it; the search keeps the window identity to tell whether a recorded place
// lies in the window it is asked about.

#include <QPointer>
#include <QString>
#include <QWidget>

class SearchField
{
public:
    virtual ~SearchField() = default;

    // The editor window the control lies in; a closed window reads as nullptr.
    virtual QPointer<QWidget> window() const = 0;
    virtual QString Text() const = 0;
    // The selection (or caret) start and length, in characters.
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    // Searches the text literally from start (0..length); on a match selects it and gives its
    // offset, else -1. With wrapAround a search that finds nothing beeps once and searches
    // again from offset 0.
    virtual int Find(const QString &text, bool ignoreCase, bool wrapAround, bool redraw,
                     int start) = 0;
    virtual int LineCount() const = 0;
    // The 0-based line as stored, with its line end; "" when there is no such line.
    virtual QString GetLine(int line) const = 0;
    // Where the 0-based line starts; -1 when there is no such line.
    virtual int CharPosAtLineNum(int line) const = 0;
    // Selects the 0-based line without its line end; beeps for a line that does not exist.
    virtual void SelectLine(int line, bool redraw) = 0;
};
