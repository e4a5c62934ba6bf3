#pragma once
// Reads one line of text as a stream of tokens: identifiers, digit runs, quoted strings and
// single characters; whitespace runs as one space; or pieces up to a terminator character.
// A comment character outside a quoted string ends the line for the word readers.
// One object serves any number of lines; SetParseLine starts each one.

#include <QString>

class Parser
{
public:
    virtual ~Parser() = default;

    // The next token; "" at the end of the line or at a comment character (which stays
    // unconsumed, so every further call gives "" again).
    virtual QString GetWord();
    // " " for a run of spaces (consumed whole), else GetWord.
    virtual QString GetWordOrSpace();
    // From the next non-space character up to and including the first character found in
    // terminators (compared ignoring case); the rest of the line when none follows.
    virtual QString GetWordTo(const QString &terminators);
    // Starts over on line; commentChars is trimmed, "" means the line has no comments.
    virtual void SetParseLine(const QString &line, const QString &commentChars);
    // Skips spaces; consumes one comment character and gives true when one follows.
    virtual bool SkipComment();

private:
    void GetChar();
    bool IsComment() const;
    bool IsDigit() const;
    bool IsLetter() const;
    bool IsSpace() const { return c == QLatin1String(" "); }
    void SkipSpaces();

    QString c;            // current character; " " for any control character; "" at the end
    int cLen = 0;         // length of l in UTF-16 units
    QString commentChars; // trimmed comment characters
    int cPtr = 0;         // index in l of the character the next advance reads
    QString l;            // the line, trimmed
    QString w;            // the token being built
};
