/*
 * Turns a program source into its Q2 form by running the same text through ParseFile twice.
 * Convert stores the switches in member flags, fills the lexer tables, then starts pass 1 and, if
 * that succeeds, pass 0. In each pass ParseLine drives the lexer over l and gathers the result in
 * o, which WriteLine sends to tos when an output is open. DumpPins writes the header before the
 * body of pass 0, so the pin use it lists has to be known from pass 1 already.
 */
#include "conversion/ConvertToQ2.h"

#include "app/Foreign.h"
#include "conversion/ConvertToQ2Text.h"
#include "conversion/Q2Wizard.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace conversion
{

namespace
{

// The static is shared by all converter objects, so an observer stays set until it is replaced by
// another or by an empty function.
std::function<void(const QString &)> &failedObserver()
{
    static std::function<void(const QString &)> observer;
    return observer;
}

// Looks for the name anywhere in the switch text, ignoring case, so a longer switch that begins
// with the same characters counts too.
bool hasSwitch(const QString &switches, const char *name)
{
    return switches.contains(QLatin1String(name), Qt::CaseInsensitive);
}

struct Target {
    const char *name;
    const char *directive;
    const char *define;
    const char *blockStart;
};

// The order has to match the selected arrays in Convert and DumpPins, which use the same index for
// flag and target.
constexpr Target kTargets[] = {
    {"20Q2", "#kovrin 20q2", "#define for20Q2", "#ifdef for20q2"},
    {"28Q2", "#kovrin 28q2", "#define for28Q2", "#ifdef for28q2"},
    {"40Q2", "#kovrin 40q2", "#define for40Q2", "#ifdef for40q2"},
};

} // namespace

// Defined here because the header only forward declares QSaveFile, and the unique_ptr member needs
// the full type to destroy it.
ConvertToQ2::ConvertToQ2() = default;
ConvertToQ2::~ConvertToQ2() = default;

void ConvertToQ2::setFailedObserver(std::function<void(const QString &)> observer)
{
    failedObserver() = std::move(observer);
}

bool ConvertToQ2::Convert(const QString &switches, const QString &path)
{
    // Index 0 of the symbol arrays is a placeholder and real symbols run from 1 to symTop. The
    // arrays are appended to and not cleared, which is why an object serves one conversion.
    symTop = 0;
    symNam.append(QString());
    symVal.append(QString());
    symUse.append(QString());
    symInc.append(QString());
    symIncMembers.append(QSet<QString>());

    convertTo20Q2 = hasSwitch(switches, "-20Q2");
    convertTo28Q2 = hasSwitch(switches, "-28Q2");
    convertTo40Q2 = hasSwitch(switches, "-40Q2");
    numericPinNumbers = hasSwitch(switches, "-NUMERIC");
    lowercaseNum = hasSwitch(switches, "-LOWERNUM");
    lowercaseVar = hasSwitch(switches, "-LOWERVAR");
    humanReadable = !hasSwitch(switches, "-NOHUMAN");
    debugging = hasSwitch(switches, "-DEBUG");
    showReport = hasSwitch(switches, "-REPORT");

    convertCount = 0;
    const bool selected[] = {convertTo20Q2, convertTo28Q2, convertTo40Q2};
    for (int i = 0; i < 3; ++i) {
        if (selected[i]) {
            ++convertCount;
            convertToKovrinType = QLatin1String(kTargets[i].name);
        }
    }
    // Without a chip switch the program is converted for all three. convertToKovrinType is not set
    // then, and DumpPins reads it only when the count is 1.
    if (convertCount == 0) {
        convertTo20Q2 = convertTo28Q2 = convertTo40Q2 = true;
        convertCount = 3;
    }
    // Inlining needs a single target: with "-20Q2 -28Q2" the count is 2, and the pins have to come
    // from the symbols in each chip's #ifdef block instead.
    updatePinNumInline = convertCount == 1 && hasSwitch(switches, "-INLINENUM");
    updatePinVarInline = convertCount == 1 && hasSwitch(switches, "-INLINEVAR");

    // outMHz stays 0 when no speed is requested; if both speeds are given, 8 MHz wins because it
    // is tested last.
    inMHz = 4000000;
    outMHz = 0;
    if (hasSwitch(switches, "-4MHz"))
        outMHz = 4000000;
    if (hasSwitch(switches, "-8MHz"))
        outMHz = 8000000;

    adcSetup = Space(16);
    GetWordInit();
    return ParseFile(1, path) && ParseFile(0, path);
}

bool ConvertToQ2::ReadSource(const QString &path, QStringList &lines)
{
    // Only a regular file is read: a folder or a device named like the source is refused.
    if (!QFileInfo(path).isFile()) {
        errorText_ = QStringLiteral("the file cannot be read");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText_ = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own, so a read that broke off midway is noticed only
    // through the file's error state.
    if (file.error() != QFileDevice::NoError) {
        errorText_ = file.errorString();
        return false;
    }
    lines = splitLines(QString::fromUtf8(bytes));
    return true;
}

bool ConvertToQ2::OpenOutput(const QString &name)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed run
    // leaves an existing output as it was.
    auto file = std::make_unique<QSaveFile>(name);
    if (QFileInfo(name).isDir() || !file->open(QIODevice::WriteOnly)) {
        errorText_ = QStringLiteral("cannot create '") + name + QStringLiteral("'");
        if (file->isOpen())
            file->cancelWriting();
        return false;
    }
    tos = std::move(file);
    return true;
}

bool ConvertToQ2::CloseOutput()
{
    // Moving the file out leaves tos empty whether or not the commit works. Having no output is a
    // success: pass 1 opens one only with "-DEBUG".
    std::unique_ptr<QSaveFile> file = std::move(tos);
    if (!file)
        return true;
    if (file->commit())
        return true;
    errorText_ = QStringLiteral("cannot write '") + file->fileName() + QStringLiteral("': ") +
                 file->errorString();
    return false;
}

void ConvertToQ2::WriteLine(const QString &line)
{
    // Without an output the line is dropped, so the same parsing code can run in both passes. A
    // failed write is remembered by QSaveFile and makes the later commit fail.
    if (!tos)
        return;
    tos->write(line.toUtf8());
    tos->write("\n", 1);
}

bool ConvertToQ2::ParseFile(int passNumber, const QString &path)
{
    pass = passNumber;
    inRem = false;
    skipBlank = false;

    QStringList lines;
    if (!ReadSource(path, lines))
        return false;

    if (pass == 1) {
        if (debugging && !OpenOutput(path + QStringLiteral(".$$") + QString::number(pass, 16)))
            return false;
    } else {
        // Replaces the last four characters, so "prog.bas" becomes "prog.bq2"; the path has to end
        // in a dot and three characters.
        const QString name =
            debugging ? path + QStringLiteral(".$$$") : path.left(path.size() - 4) + ".bq2";
        if (!OpenOutput(name))
            return false;
    }

    qsizetype next = 0;
    if (pass == 0) {
        DumpPins();
        // The header ends with a blank line of its own, so blank lines at the top of the source
        // are skipped.
        while (next < lines.size() && trimBlanks(lines.at(next)).isEmpty())
            ++next;
    }
    for (; next < lines.size(); ++next) {
        l = lines.at(next);
        ParseLine();
    }

    FixVars();

    if (tos) {
        if (pass == 1 || showReport) {
            WriteLine(QString());
            for (int i = 1; i <= symTop; ++i)
                WriteLine(QStringLiteral("' ") + symNam.at(i) + QLatin1Char(' ') + symVal.at(i) +
                          QLatin1Char(' ') + symUse.at(i));
            WriteLine(QString());
        }
    }
    return CloseOutput();
}

void ConvertToQ2::ParseLine()
{
    o.clear();
    GetWordFirst();

    // 512 is the lexer's directive class. GetWord has copied the whole line into o by now, and u
    // holds the directive run together with its arguments, hence the prefix tests.
    if (t == 512) {
        if (u.startsWith(QLatin1String("#REM")))
            inRem = true;
        if (u.startsWith(QLatin1String("#ENDREM")))
            inRem = false;
        if (u.startsWith(QLatin1String("#KOVRIN"))) {
            // The header carries the new chip directive.
            skipBlank = true;
            return;
        }
        WriteLine(trimBlanks(o));
        return;
    }

    // 4 stands for the end of the line and also for a comment, which GetWord has already copied
    // into o. Each turn has to move the lexer on, or the loop would not end.
    while (t != 4) {
        if (inRem)
            StatUnknown();
        else
            ParseStatement();
    }
    o = trimEnd(o);
    // A blank line is dropped only after a removed #kovrin directive, so that no gap stays where
    // it stood.
    if (!(o.isEmpty() && skipBlank))
        WriteLine(o);
    skipBlank = false;
}

void ConvertToQ2::ShowConvertedOnDate()
{
    WriteLine(QStringLiteral("' ") + Foreign::Foreign(11756, QStringLiteral("Converted")) +
              QLatin1Char(' ') +
              Foreign::Foreign(11779, QStringLiteral("by Q2 Conversion Wizard Version")) +
              QLatin1Char(' ') + Q2Wizard::Version());
    WriteLine(QString());
}

void ConvertToQ2::Failed(const QString &message)
{
    if (failedObserver())
        failedObserver()(message);
}

// For one chip this writes its directive, symbols and set-up lines directly. For several it writes
// one #define per chip and wraps each chip's lines in an #ifdef block, with all symbol blocks
// ahead of the set-up blocks.
void ConvertToQ2::DumpPins()
{
    dumpedAnyPins = false;
    const bool selected[] = {convertTo20Q2, convertTo28Q2, convertTo40Q2};

    if (convertCount == 1) {
        for (int i = 0; i < 3; ++i) {
            if (!selected[i])
                continue;
            WriteLine(QLatin1String(kTargets[i].directive));
            WriteLine(QString());
            ShowConvertedOnDate();
            DumpPinsForKovrin(QString(), QLatin1String(kTargets[i].name));
        }
        if (dumpedAnyPins)
            WriteLine(QString());
        DumpDirsForKovrin(QString(), convertToKovrinType);
        WriteLine(QString());
        return;
    }

    bool first = true;
    for (int i = 0; i < 3; ++i) {
        if (!selected[i])
            continue;
        // Only the first define is live; the others start with an apostrophe. With all three
        // chips, for20Q2 is active and for28Q2 and for40Q2 are comments until the user swaps them.
        WriteLine((first ? QStringLiteral("  ") : QStringLiteral("' ")) +
                  QLatin1String(kTargets[i].define));
        first = false;
    }
    WriteLine(QString());
    ShowConvertedOnDate();
    const QString indent = QStringLiteral("  ");
    for (int i = 0; i < 3; ++i) {
        if (!selected[i])
            continue;
        WriteLine(QLatin1String(kTargets[i].blockStart));
        DumpPinsForKovrin(indent, QLatin1String(kTargets[i].name));
        WriteLine(QStringLiteral("#endif"));
        WriteLine(QString());
    }
    for (int i = 0; i < 3; ++i) {
        if (!selected[i])
            continue;
        WriteLine(QLatin1String(kTargets[i].blockStart));
        DumpDirsForKovrin(indent, QLatin1String(kTargets[i].name));
        WriteLine(QStringLiteral("#endif"));
        WriteLine(QString());
    }
}

} // namespace conversion
