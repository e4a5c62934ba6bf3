#include "TestSupport.h"

namespace ostrel::test {

namespace {
QList<ShownMessage> g_messages;
QList<int> g_answers;
QStringList g_urls;
QString g_programFolder;
QStringList g_fonts;
Qt::KeyboardModifiers g_modifiers;
} // namespace

QStringList defaultFontList()
{
    return {QStringLiteral("Courier"), QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans"),
            QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monaco")};
}

void installTestDoubles() { resetTestDoubles(); }

void resetTestDoubles()
{
    g_messages.clear();
    g_answers.clear();
    g_urls.clear();
    g_fonts = defaultFontList();
    g_modifiers = Qt::NoModifier;
}

QList<ShownMessage> shownMessages() { return g_messages; }
void clearMessages() { g_messages.clear(); }
void scriptAnswers(const QList<int> &answers) { g_answers = answers; }
QStringList openedUrls() { return g_urls; }
void clearOpenedUrls() { g_urls.clear(); }
void setProgramFolder(const QString &path) { g_programFolder = path; }
QString programFolder() { return g_programFolder; }
void setInstalledFonts(const QStringList &families) { g_fonts = families; }
void setKeyboardModifiers(Qt::KeyboardModifiers modifiers) { g_modifiers = modifiers; }

} // namespace ostrel::test
