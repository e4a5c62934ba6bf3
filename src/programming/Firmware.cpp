/*
 * Compares a chip's firmware version with the lists of required versions, and asks the compiler
 * for the version of the chip on the cable. CheckFirmwareRequired gives a signed code that
 * ShowFirmwareRequired turns back into a list entry, so the lists must not change between the two
 * calls. CheckFirmware takes the lock, writes a tiny source file, runs the compiler on it and
 * hands the output to evaluate, while a guard undoes the lock, the files and the cursor.
 */
#include "programming/Firmware.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "platformgui/MouseCursor.h"
#include "programming/ChipTypes.h"
#include "programming/ErrorReport.h"
#include "programming/KovrinGlobals.h"
#include "programming/ProcessRunner.h"
#include "programming/TemporaryFiles.h"

#include <QFileInfo>

namespace Kovrin
{

namespace
{

// A character that is no hexadecimal digit counts 0.
int hexDigit(QChar c)
{
    return QString(c).toInt(nullptr, 16);
}

// How long the firmware check waits for the compiler.
constexpr int kFirmwareCheckTimeoutMs = 10000;

// The compiler's answer names the firmware with this English word whatever the user's
// language is.
const QString kFirmwareKey = QStringLiteral("Firmware ");

QString errorStatus()
{
    return Foreign::Foreign(11594, QStringLiteral("Error"));
}

// Frees the lock, deletes the check's two files and restores the cursor on every way out.
class CheckGuard
{
public:
    CheckGuard(QFileInfo bas, QFileInfo err) : bas_(std::move(bas)), err_(std::move(err)) {}
    ~CheckGuard()
    {
        // The lock goes last, so it still holds while the files are removed and the cursor is set
        // back.
        DeleteFile(bas_);
        DeleteFile(err_);
        platform::MouseCursor::current().set(Qt::ArrowCursor);
        globals().locked.clear();
    }
    CheckGuard(const CheckGuard &) = delete;
    CheckGuard &operator=(const CheckGuard &) = delete;

private:
    QFileInfo bas_, err_;
};

// An answer comes back only when the exit code is 0 and the output has both the firmware word and
// a version; otherwise a message is shown and the result is empty.
QString evaluate(const QString &type, const QString &port, const ProcessResult &result)
{
    const QString &output = result.output;
    if (result.exitCode != 0) {
        const qsizetype error = output.indexOf(QLatin1String("Error:"), 0, Qt::CaseInsensitive);
        if (error >= 0) {
            // 7 is the six characters of "Error:" and the blank after it: "Error: No chip" shows
            // "No chip".
            Say(output.mid(error + 7).trimmed(), errorStatus());
            return {};
        }
        CrossPlatform::Crashed(QStringLiteral("CheckFirmware(\"") + type + QStringLiteral("\",\"") +
                                   port + QStringLiteral("\")"),
                               QStringLiteral("Shell Failed") + CrossPlatform::lineBreak() + output);
        return {};
    }
    QString text = output;
    const qsizetype key = output.indexOf(kFirmwareKey, 0, Qt::CaseInsensitive);
    if (key >= 0) {
        text = Foreign::Foreign(11597, QStringLiteral("Found")) + u' ' +
               output.mid(key + kFirmwareKey.size()).trimmed();
        // "Firmware KOVRIN-28 vB.4" has become "Found KOVRIN-28 vB.4" here; v + 2 skips the blank
        // and the v, which gives "Found KOVRIN-28 Firmware Version B.4".
        const qsizetype v = text.indexOf(QLatin1String(" v"), 0, Qt::CaseInsensitive);
        if (v >= 0)
            return text.left(v) + u' ' +
                   Foreign::Foreign(11598, QStringLiteral("Firmware Version")) + u' ' +
                   text.mid(v + 2);
    }
    Say(text, Foreign::Foreign(11599, QStringLiteral("Successful")));
    return {};
}

} // namespace

int CheckFirmwareRequired(const QString &version)
{
    if (version.isEmpty())
        return 0;
    // Takes only the first and last characters: "B.4" gives 16 * 11 + 4 = 180, which is 0xB4.
    const int v = 16 * hexDigit(version.front()) + hexDigit(version.back());
    const Globals &g = globals();
    // B.A to B.F are measured against the bug list alone; the firmware list is not looked at for
    // them.
    if (v >= 0xBA && v <= 0xBF) {
        for (qsizetype i = 0; i < g.bugList.size(); ++i)
            if (g.bugList.at(i).version > v)
                return -int(i + 1);
        return 0;
    }
    // An equal version suffices. With entries 0xB1 and 0xB4, "B.2" passes the first and fails the
    // second, so the code is 2.
    for (qsizetype i = 0; i < g.firmList.size(); ++i)
        if (g.firmList.at(i).version > v)
            return int(i + 1);
    return 0;
}

QString ShowFirmwareRequired(int code, const QString &version)
{
    const Globals &g = globals();
    const QList<FirmwareEntry> &list = code < 0 ? g.bugList : g.firmList;
    // Undoes the sign and the offset: -2 is entry 1 of the bug list, 1 is entry 0 of the firmware
    // list. Code 0 would give -1, so the test below must come before at().
    const qsizetype index = (code < 0 ? -code : code) - 1;
    if (code == 0 || index >= list.size())
        return {};
    const FirmwareEntry &entry = list.at(index);
    QString reason = entry.reason;
    // Cuts at the last " line #" only, so "Needs X line #12" is shown as "Needs X".
    const qsizetype cut = reason.lastIndexOf(QLatin1String(" line #"), -1, Qt::CaseInsensitive);
    if (cut >= 0) {
        reason = reason.left(cut);
        while (!reason.isEmpty() && reason.back().isSpace())
            reason.chop(1);
    }
    return Foreign::Foreign(11619, QStringLiteral("Connected KOVRIN has Firmware Version")) + u' ' +
           version + Foreign::Foreign(11620, QStringLiteral(", Version")) + u' ' +
           GetKovrinVersionFromVersionNumber(entry.version) + u' ' +
           Foreign::Foreign(11621, QStringLiteral("is required")) + CrossPlatform::lineBreak() +
           CrossPlatform::lineBreak() + reason;
}

QString GetKovrinVersionFromVersionNumber(int version)
{
    return QString::number((version >> 4) & 0xF, 16).toUpper() + u'.' +
           QString::number(version & 0xF, 16).toUpper();
}

QString CheckFirmware(const QString &type, const QString &port)
{
    Globals &g = globals();
    const QString name = Foreign::Foreign(11590, QStringLiteral("Firmware Check"));
    g.compilerReportACtion = name;
    g.compilerReportDesc = name;
    if (!g.locked.isEmpty()) {
        RefuseWhileLocked(name);
        return {};
    }
    // From here to the guard below there must be no return, since nothing else would free the
    // lock.
    g.locked = name;
    platform::MouseCursor::current().set(Qt::WaitCursor);
    g.compilerKovrinType = type;
    g.compilerPortName = port;
    SetCompiler(nullptr);

    const RunFiles files = TemporaryRunFiles();
    CheckGuard guard(files.bas, files.err);
    QString why;
    if (files.bas.filePath().isEmpty() ||
        !WriteTemporarySource(files.bas, QByteArrayLiteral("REM Firmware Check"), &why)) {
        CrossPlatform::Crashed(QStringLiteral("CheckFirmware(\"") + type + QStringLiteral("\",\"") +
                                   port + QStringLiteral("\")"),
                               QStringLiteral("Failed to create temporary source file ") + why);
        return {};
    }
    const QFileInfo compiler = CrossPlatform::File(QStringLiteral("compiler"), g.compilerExeName);
    const QString cannotFind = Foreign::Foreign(11595, QStringLiteral("Cannot find compiler"));
    if (compiler.filePath().isEmpty()) {
        Say(cannotFind + u' ' + g.compilerExeName, errorStatus());
        return {};
    }
    if (!QFileInfo::exists(compiler.filePath())) {
        Say(cannotFind + u' ' + compiler.absoluteFilePath(), errorStatus());
        return {};
    }
    // The port prefix is added here and not by the caller. Each argument is passed on its own, so
    // blanks in a path need no quotes.
    const ProcessResult result = RunProcess(
        CrossPlatform::MacStrip(compiler.absoluteFilePath()),
        {QStringLiteral("-f"), QStringLiteral("-c") + theApp().useMacPortNamePrefix + port,
         CrossPlatform::MacStrip(files.bas.absoluteFilePath())},
        kFirmwareCheckTimeoutMs);
    // The guard is still alive here, so the lock is held while the message boxes of evaluate are
    // open.
    return evaluate(type, port, result);
}

} // namespace Kovrin
