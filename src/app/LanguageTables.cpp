/*
 * Turns a language number and a text id into a translated text. Lookup goes through ForLanguage,
 * which on the first request for a language finds its resource, reads it and hands the bytes to
 * Parse; later requests are answered from a cache kept until the program ends. Parse collects
 * faulty rows as messages and goes on, so one bad row does not cost the rest of the table.
 */
#include "app/LanguageTables.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <map>

namespace
{

struct TableFile {
    int language;
    const char *name;
};

constexpr TableFile kFiles[] = {
    {1, "French"},     {2, "Finnish"},   {3, "Italian"}, {4, "Welsh"},
    {5, "Spanish"},    {6, "German"},    {7, "Swedish"}, {8, "Estonian"},
    {9, "Portuguese"}, {10, "Japanese"}, {11, "Czech"},  {12, "Catalan"},
};

QString fault(int line, const QString &what)
{
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

} // namespace

namespace LanguageTables
{

Table Parse(const QByteArray &data)
{
    Table table;
    // Stateless makes a sequence cut off at the end of the data an error; otherwise the decoder
    // would wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(data);
    if (decoder.hasError()) {
        table.faults << fault(0, QStringLiteral("not valid UTF-8"));
        return table;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int number = int(i + 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Without a tab, indexOf gives -1 and left(-1) the whole line; tab > 0 refuses that as
        // well as an empty key.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString key = line.left(tab);
        bool ok = tab > 0;
        // toInt alone would also accept a sign or surrounding blanks. A leading zero ("007")
        // yields id 0 and is refused below; a number too large for int makes toInt clear ok.
        for (QChar c : key)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const int id = ok && !key.startsWith(QLatin1Char('0')) ? key.toInt(&ok) : 0;
        if (!ok || id <= 0) {
            table.faults << fault(number, QStringLiteral("not \"id<TAB>text\""));
            continue;
        }
        const QString value = line.mid(tab + 1);
        if (value.contains(QLatin1Char('\t')) || value.contains(QLatin1Char('\r'))) {
            table.faults << fault(number, QStringLiteral("id %1: tab or CR in the text").arg(id));
            continue;
        }
        if (table.texts.contains(id)) {
            table.faults << fault(number, QStringLiteral("id %1 held twice").arg(id));
            continue;
        }
        table.texts.insert(id, value);
        table.ids << id;
    }
    return table;
}

QString FileName(int language)
{
    for (const TableFile &file : kFiles)
        if (file.language == language)
            return QLatin1String(file.name);
    return QString();
}

QString ResourcePath(int language)
{
    const QString name = FileName(language);
    return name.isEmpty() ? QString() : QStringLiteral(":/languages/") + name + ".txt";
}

const Table &ForLanguage(int language)
{
    // Map nodes stay in place, so a reference handed out earlier remains valid when another
    // language is added. A failed read is stored too, and not tried again.
    static std::map<int, Table> loaded;
    auto found = loaded.find(language);
    if (found != loaded.end())
        return found->second;
    Table table;
    const QString path = ResourcePath(language);
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            table = Parse(file.readAll());
        else
            table.faults << fault(0, QStringLiteral("cannot read ") + path);
    }
    return loaded.emplace(language, std::move(table)).first->second;
}

QString Lookup(int language, int id)
{
    if (id <= 0)
        return QString();
    return ForLanguage(language).texts.value(id);
}

QList<int> Languages()
{
    QList<int> numbers;
    for (const TableFile &file : kFiles)
        numbers << file.language;
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace LanguageTables
