#pragma once
// The translation tables: one UTF-8 file per language, compiled in as a resource under
// ":/languages/", read into a hash the first time the language is asked for.
//
// A file holds one "id<TAB>text" row per line; lines that start with "#" and empty lines are
// notes. A text is shown exactly as stored. A malformed row is left out (so the program falls
// back on English for it) and reported by Parse, which the checks run on every file.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace LanguageTables
{

struct Table {
    QHash<int, QString> texts;
    QList<int> ids;     // in file order
    QStringList faults; // "line N: what", empty for a sound file
};

// Reads a file's bytes: strict UTF-8, ids greater than 0 written in decimal, each id once, no
// CR, LF or tab inside a text.
Table Parse(const QByteArray &data);

// The file name (without ".txt") of a language number's table; empty for a number without one.
QString FileName(int language);

// The resource path of a language's file, ":/languages/<name>.txt"; empty without a table.
QString ResourcePath(int language);

// The parsed table of a language (read once); an empty table for a number without one.
const Table &ForLanguage(int language);

// The language's text for id, or empty when the table does not hold it.
QString Lookup(int language, int id);

// The language numbers that have a table, lowest first.
QList<int> Languages();

} // namespace LanguageTables
