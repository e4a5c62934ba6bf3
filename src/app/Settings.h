#pragma once
// Reader and writer of the program's INI files (the settings file and the OEM file).
//
// The module keeps one current file and one current section, as its callers expect, but every
// read is self-contained: it names the file and section it reads explicitly, so the lookups
// that other modules make (ReadStringFrom, FindOemFile) never disturb the current state.
//
// File rules, kept as stored files rely on them: the first matching entry wins; a blank
// before "=" makes another key; ";" starts a comment only at the start of a line; there is no
// quoting; a value ending in " _" continues on the next line.

#include <QColor>
#include <QString>
#include <QStringList>

namespace Settings
{

// Current file and section.
void OpenIniFile();
bool OpenOemFile(const QString &folderKind);
void CloseOemFile();
void SetSection(const QString &name);
void CrossPlatformSpecificFollow();

// Reads from the current section of the current file.
QString ReadString(const QString &key, const QString &defaultValue);
bool ReadBoolean(const QString &key, bool defaultValue);
int ReadNumber(const QString &key, int defaultValue);
QColor ReadColor(const QString &key, const QColor &defaultValue);
QString ReadSecret(const QString &key);
// The keys of the current section in file order (a repeated key appears each time): every
// line that ReadString could take as an entry, also one that continues the entry before it.
QStringList ReadKeys();

// Block write of the settings file (never the OEM file, even while it is current).
// StartBlockWrite returns false when there is no file to write; EndBlockWrite commits the whole
// file at once and returns false (keeping the old file) when it cannot be written. Writes outside a
// block are ignored.
bool StartBlockWrite();
bool EndBlockWrite();
// Writes nothing for an entry that IsWritable refuses.
void WriteString(const QString &key, const QString &value);
// Whether the entry reads back exactly as written: false for a key holding CR, LF or "=" or
// starting with a blank, tab, "[" or ";", and for a value holding CR or LF, ending in a blank,
// a tab or " _", or either holding half a surrogate pair.
bool IsWritable(const QString &key, const QString &value);
void WriteBoolean(const QString &key, bool value);
void WriteNumber(const QString &key, int value);
void WriteColor(const QString &key, const QColor &value);
void WriteSecret(const QString &key, const QString &value, const QString &defaultValue);

// Self-contained lookup in any INI file; leaves the current file and section alone.
// *found tells whether the key was present.
QString ReadStringFrom(const QString &path, const QString &section, const QString &key,
                       const QString &defaultValue, bool *found = nullptr);

// The valid "oem.ini" for a folder kind (the empty kind tries the program's folder, then its
// "Oem" folder), or empty when none names a manufacturer. Changes no state.
QString FindOemFile(const QString &folderKind);

// Settings and OEM files larger than this are never read: they read as missing. No real one
// comes near it, and reading a huge one would stall the start for seconds.
constexpr qint64 kLargestIniFile = qint64(1) << 20;

// Path of the settings file as it would become current now.
QString SettingsFilePath();

// Value conversions of the file's value forms.
int ToNumber(const QString &text);
QColor ColorFromText(const QString &text);
QString ColorText(const QColor &colour);
bool YesNoFromText(const QString &text);

// Observable state.
QString CurrentFile();
QString CurrentSection();
bool IsBlockWrite();
// Why the last block write failed (empty after a success).
QString LastWriteError();

// While a ReadScope lives, each file is read from disk and split into lines once and then
// answered from memory: a load that asks for a hundred keys does not parse a large (or
// damaged) file a hundred times. Scopes nest; the outermost one drops the kept lines, and
// so does every block write, so a read never answers from a file that has been replaced.
class ReadScope
{
public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;
};

// Drops the current file and ends any block write without committing.
void Reset();

} // namespace Settings
