#include "app/Settings.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>
#include <memory>

namespace
{

const QString kDefaultSection = QStringLiteral("Default");
const QString kPlatformSuffix = QStringLiteral(" for Mac");

struct State {
    QString file; // empty: no current file
    QString section;
    bool doBlockWrite = false;
    std::unique_ptr<QSaveFile> out;
    bool writeFailed = false; // a write of the current block was refused
    QString lastError;
    int readScopes = 0;               // ReadScope objects alive
    QHash<QString, QStringList> kept; // the lines of each file read while one is alive
};

State &state()
{
    static State s;
    return s;
}

QString folderFile(const QString &kind, const QString &name)
{
    const QFileInfo file = CrossPlatform::File(kind, name);
    return file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
}

// One line as text: UTF-8 when its bytes are well-formed UTF-8, else Latin-1, so a line edited
// in an 8-bit encoding still reads every byte as some character and the other lines keep
// their UTF-8.
QString decodeLine(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// The lines of the file, split at LF, CR LF or a lone CR; a leading byte-order mark is dropped.
QStringList splitLines(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c == '\n' || c == '\r') {
            lines.append(decodeLine(bytes.sliced(start, i - start)));
            if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(decodeLine(bytes.sliced(start)));
    return lines;
}

// A line and a joined value lose only ASCII blanks and tabs at their ends: a value may end in
// any other character (a no-break space, an ideographic space) and reads back with it.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimmedEnd(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && isBlank(s.at(end - 1)))
        --end;
    return s.left(end);
}

QString trimmedBlanks(const QString &s)
{
    qsizetype start = 0;
    while (start < s.size() && isBlank(s.at(start)))
        ++start;
    return trimmedEnd(s.mid(start));
}

bool hasLoneSurrogate(const QString &s)
{
    return !s.isValidUtf16();
}

int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool continues(const QString &value)
{
    return value.endsWith(QLatin1String(" _"));
}

// The value of the entry on line `at`, joined with the lines that continue it. Whatever those
// lines look like (header, comment, entry), they are continuation text.
QString joinedValue(const QStringList &lines, qsizetype at, QString value)
{
    while (continues(value)) {
        ++at;
        const QString next = at < lines.size() ? trimmedBlanks(lines.at(at)) : QString();
        value = trimmedEnd(value.chopped(2));
        if (!next.isEmpty())
            value += QLatin1Char(' ') + next;
    }
    return value;
}

// Visits the entries of one section in file order until visit returns false. visit gets the
// key and a function that gives the entry's joined value. Every line is looked at by itself:
// only the entry whose value is asked for takes in its continuation lines, so a passed-over
// entry ending in " _" hides neither the entry nor the header on the line after it.
template <class Visit>
void scanSection(const QStringList &lines, const QString &section, Visit visit)
{
    const QString wanted = QLatin1Char('[') + section + QLatin1Char(']');
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = trimmedBlanks(lines.at(i));
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(wanted, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || !inSection)
            continue;
        const auto value = [&lines, i, &line, eq] {
            return joinedValue(lines, i, line.mid(eq + 1));
        };
        if (!visit(line.left(eq), value))
            return;
    }
}

QStringList readLinesFromDisk(const QString &path)
{
    // Only a regular file is read: opening a pipe would wait for a writer, and a device may
    // never end.
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > Settings::kLargestIniFile)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read no more than the limit, even when the file grew since its size was looked at.
    const QByteArray bytes = file.read(Settings::kLargestIniFile + 1);
    if (bytes.size() > Settings::kLargestIniFile)
        return {};
    return splitLines(bytes);
}

QStringList readLines(const QString &path)
{
    State &s = state();
    if (s.readScopes == 0)
        return readLinesFromDisk(path);
    const auto kept = s.kept.constFind(path);
    if (kept != s.kept.constEnd())
        return *kept;
    QStringList lines = readLinesFromDisk(path);
    s.kept.insert(path, lines);
    return lines;
}

// Appends text to the block's stream. A write the device refuses marks the block as failed,
// so the commit keeps the old file rather than replacing it with a cut-off one.
void put(const QString &text)
{
    State &s = state();
    if (!s.out)
        return;
    const QByteArray bytes = text.toUtf8();
    if (s.out->write(bytes) != bytes.size())
        s.writeFailed = true;
}

void write(const QString &key, const QString &value)
{
    put(key + QLatin1Char('=') + value + QLatin1Char('\n'));
}

} // namespace

namespace Settings
{

QString SettingsFilePath()
{
    QString name = QStringLiteral("ostrel.ini");
    if (hasApp() && theApp().flgOemVersion && !theApp().oemIniFile.isEmpty())
        name = theApp().oemIniFile;
    return folderFile(QStringLiteral("settings"), name);
}

void OpenIniFile()
{
    State &s = state();
    if (!s.file.isEmpty())
        return;
    s.file = SettingsFilePath();
    s.section = kDefaultSection;
}

QString FindOemFile(const QString &folderKind)
{
    const QString path = folderFile(folderKind, QStringLiteral("oem.ini"));
    if (!path.isEmpty() && QFileInfo(path).isFile() &&
        !ReadStringFrom(path, QStringLiteral("Text"), QStringLiteral("Manufacturer"), QString())
             .isEmpty())
        return path;
    if (folderKind.isEmpty())
        return FindOemFile(QStringLiteral("Oem"));
    return {};
}

bool OpenOemFile(const QString &folderKind)
{
    State &s = state();
    const QString path = FindOemFile(folderKind);
    if (path.isEmpty()) {
        s.file.clear();
        return false;
    }
    s.file = path;
    s.section = QStringLiteral("Text");
    return true;
}

void CloseOemFile()
{
    state().file.clear();
}

void SetSection(const QString &name)
{
    OpenIniFile();
    State &s = state();
    s.section = name;
    if (s.doBlockWrite)
        put(QLatin1String("\n[") + name + QLatin1String("]\n"));
}

void CrossPlatformSpecificFollow()
{
    SetSection(state().section + kPlatformSuffix);
}

QString ReadStringFrom(const QString &path, const QString &section, const QString &key,
                       const QString &defaultValue, bool *found)
{
    QString result = defaultValue;
    bool hit = false;
    scanSection(readLines(path), section, [&](const QString &entryKey, const auto &value) {
        if (entryKey.compare(key, Qt::CaseInsensitive) != 0)
            return true;
        result = value();
        hit = true;
        return false;
    });
    if (found)
        *found = hit;
    return result;
}

QStringList ReadKeys()
{
    OpenIniFile();
    const State &s = state();
    QStringList keys;
    scanSection(readLines(s.file), s.section, [&](const QString &key, const auto &) {
        keys.append(key);
        return true;
    });
    return keys;
}

QString ReadString(const QString &key, const QString &defaultValue)
{
    OpenIniFile();
    const State &s = state();
    return ReadStringFrom(s.file, s.section, key, defaultValue);
}

bool YesNoFromText(const QString &text)
{
    // An empty value has no first character to say yes: it reads as false.
    if (text.isEmpty())
        return false;
    return !QStringLiteral("0NnFf").contains(text.at(0));
}

bool ReadBoolean(const QString &key, bool defaultValue)
{
    return YesNoFromText(ReadString(key, defaultValue ? QStringLiteral("Y") : QStringLiteral("N")));
}

int ToNumber(const QString &text)
{
    // The number at the start of the text. Decimals saturate to the 32-bit range; "&h" values
    // keep their low 32 bits as two's complement, so "&hFFFFFFFF" is -1.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i + 1 < n && text.at(i) == QLatin1Char('&') &&
        (text.at(i + 1) == QLatin1Char('h') || text.at(i + 1) == QLatin1Char('H'))) {
        quint32 value = 0;
        for (i += 2; i < n; ++i) {
            const int digit = hexDigit(text.at(i));
            if (digit < 0)
                break;
            value = (value << 4) | quint32(digit);
        }
        return static_cast<int>(value);
    }
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    qint64 value = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c - u'0');
        if (value > limit)
            value = limit;
    }
    return static_cast<int>(negative ? -value : value);
}

int ReadNumber(const QString &key, int defaultValue)
{
    return ToNumber(ReadString(key, QString::number(defaultValue)));
}

QColor ColorFromText(const QString &text)
{
    const QString six = (QStringLiteral("000000") + text).right(6);
    auto component = [&](int at) { return ToNumber(QStringLiteral("&h") + six.mid(at, 2)); };
    return QColor::fromRgb(component(0), component(2), component(4));
}

QString ColorText(const QColor &colour)
{
    return QStringLiteral("&h00") + QString::number(colour.rgb() & 0xFFFFFFu, 16)
                                        .rightJustified(6, QLatin1Char('0'))
                                        .toUpper();
}

QColor ReadColor(const QString &key, const QColor &defaultValue)
{
    return ColorFromText(ReadString(key, ColorText(defaultValue)));
}

QString ReadSecret(const QString &key)
{
    const QString value = ReadString(key, QString());
    if (value.isEmpty())
        return value;
    if (value.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
        return value;
    return QStringLiteral("No");
}

bool StartBlockWrite()
{
    State &s = state();
    s.doBlockWrite = true;
    s.lastError.clear();
    // Only the settings file is ever written: an OEM file that is still current is dropped.
    if (s.file != SettingsFilePath())
        s.file.clear();
    OpenIniFile();
    if (s.file.isEmpty()) {
        s.lastError = Foreign::Foreign(12022, QStringLiteral("no settings folder"));
        s.out.reset();
        return false;
    }
    QDir().mkpath(QFileInfo(s.file).absolutePath());
    s.writeFailed = false;
    s.out = std::make_unique<QSaveFile>(s.file);
    if (!s.out->open(QIODevice::WriteOnly)) {
        s.lastError = s.out->errorString();
        s.out.reset();
        return false;
    }
    return true;
}

bool EndBlockWrite()
{
    State &s = state();
    s.doBlockWrite = false;
    if (!s.out)
        return false;
    // The commit alone does not notice buffered data that never reached the disk (a full
    // disk, a size limit): flush first and give up on any refused write.
    if (!s.out->flush() || s.writeFailed || s.out->error() != QFileDevice::NoError)
        s.out->cancelWriting();
    const bool ok = s.out->commit();
    s.kept.clear(); // the file on disk may be another one now
    if (!ok)
        s.lastError = s.out->errorString();
    s.out.reset();
    return ok;
}

bool IsWritable(const QString &key, const QString &value)
{
    const auto hasLineBreak = [](const QString &s) {
        return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
    };
    // The key's line must read as an entry of exactly this key: no line break, no "=", and
    // nothing at its start that the reader would trim or take as a header, a comment or a
    // byte-order mark.
    if (hasLineBreak(key) || key.contains(QLatin1Char('=')) || hasLoneSurrogate(key))
        return false;
    if (!key.isEmpty() && (isBlank(key.front()) || key.front() == u'[' || key.front() == u';' ||
                           key.front() == QChar(0xFEFF)))
        return false;
    // A line break would end the value early, a final blank would be trimmed away, and a
    // final " _" would join the next line; a lone surrogate cannot be written as UTF-8.
    if (hasLineBreak(value) || hasLoneSurrogate(value))
        return false;
    if (!value.isEmpty() && isBlank(value.back()))
        return false;
    return !continues(value);
}

void WriteString(const QString &key, const QString &value)
{
    // An entry that would not read back as written is not written, so its default applies
    // at the next load.
    if (!IsWritable(key, value))
        return;
    write(key, value);
}

void WriteBoolean(const QString &key, bool value)
{
    WriteString(key, value ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void WriteNumber(const QString &key, int value)
{
    WriteString(key, QString::number(value));
}

void WriteColor(const QString &key, const QColor &value)
{
    WriteString(key, ColorText(value));
}

void WriteSecret(const QString &key, const QString &value, const QString &defaultValue)
{
    const QString text = value.isEmpty() ? defaultValue : value;
    if (!text.isEmpty())
        WriteString(key, text);
}

QString CurrentFile()
{
    return state().file;
}
QString CurrentSection()
{
    return state().section;
}
bool IsBlockWrite()
{
    return state().doBlockWrite;
}
QString LastWriteError()
{
    return state().lastError;
}

void Reset()
{
    State &s = state();
    if (s.out)
        s.out->cancelWriting();
    s.out.reset();
    s.doBlockWrite = false;
    s.file.clear();
    s.section.clear();
    s.lastError.clear();
    s.kept.clear();
}

ReadScope::ReadScope()
{
    ++state().readScopes;
}

ReadScope::~ReadScope()
{
    State &s = state();
    if (--s.readScopes == 0)
        s.kept.clear();
}

} // namespace Settings
