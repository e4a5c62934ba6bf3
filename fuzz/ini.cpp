// The INI reader and writer. The input is either a whole file (the reader must find every
// key it lists, in every section the file names) or a list of entries to write: every entry
// the writer accepts reads back with its value (the first of equal keys wins, letter case
// ignored), and the file lists exactly the accepted keys, in order.

#include "FuzzInput.h"

#include "app/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace
{

// Texts made of what the INI rules react to.
QString iniText(FuzzInput &in, int maxPieces)
{
    static const QString pieces[] = {
        QStringLiteral("="),      QStringLiteral("["),      QStringLiteral("]"),
        QStringLiteral(";"),      QStringLiteral(" _"),     QStringLiteral(" "),
        QStringLiteral("\t"),     QStringLiteral("\r"),     QStringLiteral("\n"),
        QStringLiteral("\u00A0"), QStringLiteral("\u3000"), QStringLiteral("\uFEFF"),
        QStringLiteral("\v"),     QStringLiteral("Key"),    QStringLiteral("k"),
        QStringLiteral("_"),      QStringLiteral("\u00E9"), QString(QChar(0)),
    };
    QString out;
    const int count = in.byte() % (maxPieces + 1);
    for (int i = 0; i < count; ++i) {
        const int pick = in.byte() % 22;
        if (pick < 18)
            out += pieces[pick];
        else if (pick == 18)
            out += QChar(in.unit());
        else
            out += QChar(u'a' + pick);
    }
    return out;
}

void readWholeFile(const QByteArray &bytes)
{
    const QString path = Settings::SettingsFilePath();
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    // The sections the file names, and one it does not.
    QStringList sections = {QStringLiteral("Default")};
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']') && sections.size() < 8)
            sections.append(line.mid(1, line.size() - 2));
    }
    Settings::Reset();
    Settings::OpenIniFile();
    for (const QString &section : sections) {
        Settings::SetSection(section);
        const QStringList keys = Settings::ReadKeys();
        for (const QString &key : keys) {
            bool found = false;
            const QString value =
                Settings::ReadStringFrom(path, section, key, QStringLiteral("\x01"), &found);
            FUZZ_CHECK(found);
            FUZZ_CHECK(Settings::ReadString(key, QStringLiteral("\x02")) == value);
            FUZZ_CHECK(!value.contains(u'\n') && !value.contains(u'\r'));
            FUZZ_CHECK(!key.contains(u'=') && !key.startsWith(u'[') && !key.startsWith(u';'));
        }
    }
    Settings::Reset();
}

void writeAndReadBack(FuzzInput &in)
{
    QList<QPair<QString, QString>> entries;
    while (!in.atEnd() && entries.size() < 16)
        entries.append({iniText(in, 6), iniText(in, 8)});

    Settings::Reset();
    FUZZ_CHECK(Settings::StartBlockWrite());
    Settings::SetSection(QStringLiteral("Fuzz"));
    QStringList accepted;
    QList<QPair<QString, QString>> firstOfEach;
    for (const auto &entry : entries) {
        const QString &key = entry.first;
        const QString &value = entry.second;
        Settings::WriteString(key, value);
        if (!Settings::IsWritable(key, value))
            continue;
        accepted.append(key);
        const bool seen = std::any_of(firstOfEach.begin(), firstOfEach.end(), [&](const auto &e) {
            return e.first.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (!seen)
            firstOfEach.append({key, value});
    }
    FUZZ_CHECK(Settings::EndBlockWrite());

    Settings::SetSection(QStringLiteral("Fuzz"));
    FUZZ_CHECK(Settings::ReadKeys() == accepted);
    for (const auto &[key, value] : firstOfEach) {
        bool found = false;
        const QString read = Settings::ReadStringFrom(Settings::SettingsFilePath(),
                                                      QStringLiteral("Fuzz"), key, {}, &found);
        FUZZ_CHECK(found);
        FUZZ_CHECK(read == value);
    }
    Settings::Reset();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The settings file lives in a folder of this run, never the user's.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/ostrel-fuzz-XXXXXX"));
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QDir().mkpath(home.path() + QStringLiteral("/config"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] & 1) {
        readWholeFile(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    } else {
        FuzzInput in(data + 1, size - 1);
        writeAndReadBack(in);
    }
    return 0;
}
