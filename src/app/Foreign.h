#pragma once
// Translation of the program's texts: numbered texts with an English fallback, the OEM file's
// replaceable texts, and the current language.

#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace Foreign
{

// The current language's text for id, or the English text when it has none. Ids of 0 and
// below are never translated. In test-language mode (App.numTestLanguage > 0) the text carries
// "<id>" in front. raw asks the table alone: empty when it has no entry, no prefix.
QString Foreign(int id, const QString &english, bool raw = false);

// Sets App.useLanguage, the current language number and Qt's translation for it; refresh
// level 1 retranslates the given editor window, level 2 also the options window (through the
// hooks below).
void SetLanguage(const QString &name, int refreshLevel, QWidget *editor);

// The name of Qt's own translation of a language number (the "de" of qtbase_de.qm), empty
// when Qt has none. SetLanguage installs it, so Qt's buttons and dialogs follow the language.
QString QtTranslationName(int language);

// true when n is the current language number.
bool IsLanguage(int n);

// The current language number: 0 at start, 100 for English and any unlisted name.
int numLanguage();

// A text that begins with "[key]" (optionally followed by a default) is resolved from the
// OEM file's section "key": the user's language entry, the default, the OEM language's entry,
// then "[key]" itself. The escapes are then expanded by ForeignFix.
QString ForeignOem(const QString &text);
QString ForeignOemRaw(const QString &text);

// Expands {C}, {R}, {CR}, {LF}, {CRLF} (LF alone) and the placeholders {0}..{9} (entries of
// arg()), letter case ignored. Substitution is literal: the text is never a format string.
QString ForeignFix(const QString &text);

// The ten placeholder values; all empty unless a caller assigns them.
std::array<QString, 10> &arg();

// The table of a language: the text for id, or empty (LanguageTables, unless a hook is
// installed).
QString LanguageTable(int language, int id);

// Replaces the language tables (tests install a stub table); an empty function removes it.
void setLanguageTableHook(std::function<QString(int language, int id)> hook);

// Windows that retranslate on a language change register here; until they exist the hooks
// are empty and SetLanguage only changes the language.
void setEditorRefreshHook(std::function<void(QWidget *)> hook);
void setOptionsRefreshHook(std::function<void()> hook);

// Back to the state at program start (language 0, empty placeholders).
void Reset();

} // namespace Foreign
