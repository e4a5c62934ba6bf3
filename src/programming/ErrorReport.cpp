/*
 * Turns the lines of a compiler report into a line number, an error text and a message, and shows
 * the messages of the chip operations. ReadErrorReport only parses; WasError reads the file, has
 * it parsed and chooses between a box, the chip-type hook and downloadFailReport. ShowError and
 * RefuseWhileLocked both end in Say, which takes its heading and title from compilerReportDesc and
 * compilerReportACtion, so these must be set before a message is shown.
 */
#include "programming/ErrorReport.h"

#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/Parser.h"
#include "programming/KovrinEditorHost.h"
#include "programming/KovrinGlobals.h"
#include "programming/KovrinHooks.h"
#include "programming/ReportText.h"

#include <algorithm>
#include <limits>

namespace Kovrin
{

namespace
{

QString trimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QString trimmedLeft(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// The leading decimal number of the text; 0 when it does not begin with one.
int leadingNumber(const QString &text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || c.digitValue() < 0)
            break;
        // Capped at each step, so a long run of digits stays at 2147483647 and the product cannot
        // overflow the qint64.
        value = std::min<qint64>(value * 10 + c.digitValue(), std::numeric_limits<int>::max());
    }
    return int(value);
}

} // namespace

ErrorReport ReadErrorReport(const QStringList &lines)
{
    const QString lf = CrossPlatform::lineBreak();
    ErrorReport report;
    QString context;
    QString previous;
    for (const QString &raw : lines) {
        // A line of blanks alone is as empty as an empty one: it must not push the error line
        // into the context.
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // Tests the raw line, because trimming would take the closing blank from a bare marker. It
        // comes before the context test, so from the marker on nothing more is gathered, not even
        // the line just before it.
        if (raw.left(8).compare(QLatin1String("line# 0 "), Qt::CaseInsensitive) == 0)
            report.line = 0;
        // The context lags one line behind: the last line with text stays in previous as the
        // candidate for the error line.
        if (!previous.isEmpty() && report.line < 0)
            context += UncommentLine(previous) + lf;
        previous = line;
    }

    const qsizetype p = previous.indexOf(QLatin1String(" Error"), 0, Qt::CaseInsensitive);
    if (previous.startsWith(QLatin1String("line# "), Qt::CaseInsensitive) && p >= 0) {
        QString head = trimmedRight(previous.left(p));
        report.errorText = trimmedLeft(previous.mid(p + 1));
        // A context closing with a caret loses it and its line break; if text stood before the
        // caret on that line, the break is put back.
        if (context.endsWith(QStringLiteral("^") + lf)) {
            context.chop(1 + lf.size());
            if (!context.isEmpty() && !context.endsWith(lf))
                context += lf;
        }
        // "line# 7,12" becomes "7,12" and then "7", so line is 7. Without a comma line keeps what
        // it had, -1 or the marker's 0.
        if (head.contains(u' ')) {
            head = trimmedLeft(head.mid(head.indexOf(u' ') + 1));
            if (head.contains(u',')) {
                head = head.left(head.indexOf(u','));
                if (!head.isEmpty())
                    report.line = leadingNumber(head);
            }
        }
    } else {
        report.errorText = previous;
    }
    report.message = context + (context.isEmpty() ? QString() : lf) + report.errorText;
    return report;
}

QString UncommentLine(const QString &line)
{
    Parser parser;
    parser.SetParseLine(line, QStringLiteral("`';"));
    QString text;
    for (QString token = parser.GetWordOrSpace(); !token.isEmpty();
         token = parser.GetWordOrSpace())
        text += token;
    return text.trimmed();
}

bool WasError(KovrinEditorHost *editorHost, const QFileInfo &errFile)
{
    const EditorRef editor(editorHost);
    const std::optional<QStringList> lines = ReadReportLines(errFile);
    if (!lines) {
        CrossPlatform::Crashed(QStringLiteral("WasError()"),
                               QStringLiteral("Problem opening .err as TextInputSteam"));
        return true;
    }
    const ErrorReport report = ReadErrorReport(*lines);
    if (!report.shown())
        return false;
    if (!editorHost) {
        globals().downloadFailReport = report.message;
        return true;
    }
    // Only the bare text goes to the hook; a syntax error with more words is shown at once. With
    // flgRepeatCompilation set no box appears, as the callers' loop then compiles again.
    if (report.errorText.compare(QLatin1String("Error: Syntax Error"), Qt::CaseInsensitive) != 0) {
        ShowError(editor.get(), report.line, report.message);
    } else if (WasError_SilentlyChangeMode_HashKovrin(report.message) &&
               !globals().flgRepeatCompilation) {
        ShowError(editor.get(), report.line, report.message);
    }
    return true;
}

void ShowError(KovrinEditorHost *editor, int line, const QString &text)
{
    if (editor && line > 0)
        editor->SelectErrorLine(line - 1);
    Say(text, Foreign::Foreign(11610, QStringLiteral("Failed")));
}

void Say(const QString &message, const QString &status)
{
    const Globals &g = globals();
    const QString lf = CrossPlatform::lineBreak();
    QString shown = message;
    if (!g.compilerReportDesc.isEmpty()) {
        shown = g.compilerReportDesc + u' ' + status;
        if (!message.isEmpty())
            shown += lf + lf + message;
    }
    const QString trimmedStatus = status.trimmed();
    int icon = 64;
    // Compared with the translated words, so callers must get the status from Foreign in the same
    // way or may end up with the note icon.
    if (trimmedStatus.compare(Foreign::Foreign(11594, QStringLiteral("Error")),
                              Qt::CaseInsensitive) == 0)
        icon = 16;
    else if (trimmedStatus.compare(Foreign::Foreign(11610, QStringLiteral("Failed")),
                                   Qt::CaseInsensitive) == 0)
        icon = 48;
    CrossPlatform::Say(shown, icon, g.compilerReportACtion + u' ' + trimmedStatus);
}

void RefuseWhileLocked(const QString &title)
{
    Globals &g = globals();
    // Say reads both globals, so they hold title only while the box is up and then get back what
    // they held on entry.
    const QString runningAction = g.compilerReportACtion;
    const QString runningDesc = g.compilerReportDesc;
    g.compilerReportACtion = title;
    g.compilerReportDesc = title;
    Say(Foreign::Foreign(11591, QStringLiteral("Cannot perform")) + u' ' + title + u' ' +
            Foreign::Foreign(11592, QStringLiteral("as")) + u' ' + g.locked + u' ' +
            Foreign::Foreign(11593, QStringLiteral("is in progress")),
        Foreign::Foreign(11594, QStringLiteral("Error")));
    g.compilerReportACtion = runningAction;
    g.compilerReportDesc = runningDesc;
}

} // namespace Kovrin
