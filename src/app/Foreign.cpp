/*
 * Supplies the program's texts in the chosen language and resolves the bracketed texts of an OEM
 * edition. SetLanguage turns a language name into a number held in one shared State; Foreign then
 * looks up each id under that number and falls back to the English text handed in. OEM texts pass
 * through ForeignOemRaw, which picks the entry for the language, and then ForeignFix, which fills
 * in the marks in braces. Callers put values for {0} to {9} into arg() before that.
 */
#include "app/Foreign.h"

#include "app/App.h"
#include "app/Settings.h"
#include "app/CrossPlatform.h"
#include "app/LanguageTables.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <utility>

namespace
{

struct State {
    int numLanguage = 0;
    std::unique_ptr<QTranslator> qtTranslator;
    std::array<QString, 10> arg;
    std::function<void(QWidget *)> editorRefresh;
    std::function<void()> optionsRefresh;
    std::function<QString(int, int)> languageTable;
};

// Created on first use, so it is ready however early a caller comes. The number is 0 until
// SetLanguage runs, which is not the number of English.
State &state()
{
    static State s;
    return s;
}

constexpr int kEnglish = 100;

struct LanguageName {
    const char *name;
    int number;
};

// In the order the names are tried.
constexpr LanguageName kLanguages[] = {
    {"Catalan", 12}, {"Czech", 11},  {"English", 100}, {"Estonian", 8},  {"Finnish", 2},
    {"French", 1},   {"German", 6},  {"Italian", 3},   {"Japanese", 10}, {"Portuguese", 9},
    {"Spanish", 5},  {"Swedish", 7}, {"Welsh", 4},
};

// The language of Qt's own translation (qtbase_<name>.qm) for each language number; Qt has
// none for Swedish, Estonian and Welsh, and only Brazilian Portuguese.
constexpr LanguageName kQtTranslations[] = {
    {"fr", 1}, {"fi", 2}, {"it", 3},     {"es", 5},  {"de", 6},
    {"ja", 10}, {"cs", 11}, {"ca", 12}, {"pt_BR", 9},
};

// Qt's texts (the buttons of message boxes, the file dialogs) follow the chosen language:
// its translation replaces the one installed before, and English needs none.
void installQtTranslation(State &s)
{
    // The old translator is taken out of Qt before it is destroyed. If the new one cannot be
    // loaded, none is installed and Qt shows its own untranslated texts.
    if (s.qtTranslator) {
        QCoreApplication::removeTranslator(s.qtTranslator.get());
        s.qtTranslator.reset();
    }
    const QString name = Foreign::QtTranslationName(s.numLanguage);
    if (name.isEmpty() || !QCoreApplication::instance())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + name,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    // Qt does not take ownership, so State keeps the object alive while it is installed.
    QCoreApplication::installTranslator(translator.get());
    s.qtTranslator = std::move(translator);
}

bool isEnglishName(const QString &name)
{
    return name.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace Foreign
{

QString LanguageTable(int language, int id)
{
    // An installed hook replaces the built-in tables entirely; setting an empty function brings
    // them back.
    const State &s = state();
    return s.languageTable ? s.languageTable(language, id) : LanguageTables::Lookup(language, id);
}

void setLanguageTableHook(std::function<QString(int language, int id)> hook)
{
    state().languageTable = std::move(hook);
}

QString Foreign(int id, const QString &english, bool raw)
{
    const State &s = state();
    QString text;
    // English and ids of 0 or less need no table. With raw the table is asked regardless, and its
    // answer goes back as it is, even when empty and without the test mark.
    if (!raw && (s.numLanguage == kEnglish || id <= 0)) {
        text = english;
    } else {
        text = LanguageTable(s.numLanguage, id);
        if (raw)
            return text;
        if (text.isEmpty())
            text = english;
    }
    // In test mode each text shows its id, as in "<11583>Unknown".
    if (hasApp() && theApp().numTestLanguage > 0)
        text = QLatin1Char('<') + QString::number(id) + QLatin1Char('>') + text;
    return text;
}

void SetLanguage(const QString &name, int refreshLevel, QWidget *editor)
{
    State &s = state();
    if (hasApp())
        theApp().useLanguage = name;
    // An unknown name leaves English in force, although useLanguage keeps the name as given.
    s.numLanguage = kEnglish;
    for (const LanguageName &language : kLanguages) {
        if (name.compare(QLatin1String(language.name), Qt::CaseInsensitive) == 0) {
            s.numLanguage = language.number;
            break;
        }
    }
    // Comes after the number is set, since it reads it, and before the refreshes, so that they run
    // with both already changed. Level 2 includes the editor refresh of level 1.
    installQtTranslation(s);
    if (refreshLevel >= 1 && editor && s.editorRefresh)
        s.editorRefresh(editor);
    if (refreshLevel >= 2 && s.optionsRefresh)
        s.optionsRefresh();
}

QString QtTranslationName(int language)
{
    for (const LanguageName &qt : kQtTranslations)
        if (qt.number == language)
            return QLatin1String(qt.name);
    return QString();
}

bool IsLanguage(int n)
{
    return state().numLanguage == n;
}

int numLanguage()
{
    return state().numLanguage;
}

QString ForeignOemRaw(const QString &text)
{
    if (!hasApp() || !theApp().flgOemVersion)
        return text;
    if (!text.startsWith(QLatin1Char('[')))
        return text;
    // "[Title] Hello" splits into the key "Title" and the default "Hello". Without a closing
    // bracket the text comes back with only its blanks trimmed.
    const QString rest = text.mid(1).trimmed();
    const qsizetype close = rest.indexOf(QLatin1Char(']'));
    if (close < 0)
        return QLatin1Char('[') + rest;
    const QString key = rest.left(close).trimmed();
    const QString defaultText = rest.mid(close + 1).trimmed();

    const App &app = theApp();
    // The default text counts as written in oemLanguage, so no lookup is needed when that is the
    // chosen language.
    if (!defaultText.isEmpty() &&
        app.useLanguage.compare(app.oemLanguage, Qt::CaseInsensitive) == 0)
        return defaultText;
    // Entries are named by the first two letters of the language, "Ge" for German, but English
    // uses "Uk".
    const QString entry =
        isEnglishName(app.useLanguage) ? QStringLiteral("Uk") : app.useLanguage.left(2);

    // The lookup reads the OEM file by itself, so the settings reader's current file and
    // section stay as the caller left them.
    const QString oemFile = Settings::FindOemFile(QString());
    if (oemFile.isEmpty())
        return defaultText;
    // An empty answer leads to a second read under oemLanguage, with the key in brackets as its
    // default.
    QString result = Settings::ReadStringFrom(oemFile, key, entry, defaultText);
    if (result.isEmpty())
        result = Settings::ReadStringFrom(oemFile, key, app.oemLanguage.left(2),
                                          QLatin1Char('[') + key + QLatin1Char(']'));
    return result;
}

QString ForeignFix(const QString &input)
{
    QString text = input;
    if (!text.contains(QLatin1Char('{')))
        return text;
    text = CrossPlatform::SubstituteAll(text, QStringLiteral("{C}"), QString(QChar(0x00A9)));
    text = CrossPlatform::SubstituteAll(text, QStringLiteral("{R}"), QString(QChar(0x00AE)));
    // The early returns spare texts without a brace left the remaining passes.
    if (!text.contains(QLatin1Char('{')))
        return text;
    text = CrossPlatform::SubstituteAll(text, QStringLiteral("{CR}"), CrossPlatform::vbCr());
    text = CrossPlatform::SubstituteAll(text, QStringLiteral("{LF}"), CrossPlatform::vbLf());
    text = CrossPlatform::SubstituteAll(text, QStringLiteral("{CRLF}"), CrossPlatform::lineBreak());
    if (!text.contains(QLatin1Char('{')))
        return text;
    const State &s = state();
    // One pass for each slot of arg, in rising order, so a {7} inside the value of slot 3 is still
    // filled in.
    for (int n = 0; n <= 9; ++n)
        text = CrossPlatform::SubstituteAll(
            text, QLatin1Char('{') + QString::number(n) + QLatin1Char('}'), s.arg[n]);
    return text;
}

QString ForeignOem(const QString &text)
{
    // The entry is fetched first, so marks inside the OEM file's text are filled in too.
    return ForeignFix(ForeignOemRaw(text));
}

std::array<QString, 10> &arg()
{
    return state().arg;
}

void setEditorRefreshHook(std::function<void(QWidget *)> hook)
{
    state().editorRefresh = std::move(hook);
}

void setOptionsRefreshHook(std::function<void()> hook)
{
    state().optionsRefresh = std::move(hook);
}

void Reset()
{
    State &s = state();
    // With 0 there is no Qt translation name, so the call below only removes the installed
    // translator. The hooks and the App's useLanguage stay as they are.
    s.numLanguage = 0;
    s.arg = {};
    installQtTranslation(s);
}

} // namespace Foreign
