#pragma once
// Cross-checks the regular-expression adapter against pcre2test, the command-line driver of
// the PCRE2 library itself (Debian package pcre2-utils). For each pattern it runs pcre2test
// in 16-bit mode, so that offsets are UTF-16 units like QString's, and compares what
// pcre2test reports with what the adapter reports: the number of capturing groups and, for
// each probe (a subject and a start offset), whether it matches, the text of every group up
// to the highest one that took part (or that it did not take part), and the text after the
// match, which pins the match's end and so, with group 0's text, its start.
//
// Header-only so that a test can include it; pcre2test is started with an argument vector.

#include "platform/Regex.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace pcre2crosscheck
{

struct Probe {
    QString subject;
    int offset = 0;
};

struct Check {
    QString pattern;
    RegexOptions options;
    std::vector<Probe> probes;
};

inline QString pcre2testProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("pcre2test"));
}

// The probes of a scan over each subject as the highlighter makes them: from 0, then where
// the last match ended (one on after an empty match), until nothing more matches.
inline std::vector<Probe> scanProbes(const Regex &regex, const QStringList &subjects,
                                     int maxPerSubject = 40)
{
    std::vector<Probe> probes;
    for (const QString &subject : subjects) {
        int offset = 0;
        for (int n = 0; n < maxPerSubject && offset <= subject.size(); ++n) {
            probes.push_back({subject, offset});
            const RegexMatch m = regex.match(subject, offset);
            if (!m.hasMatch())
                break;
            offset = Regex::continueAt(m.start(), m.end());
        }
    }
    return probes;
}

// pcre2test's data-line form of a subject: every character that is not printable ASCII, and
// the blank, backslash and everything else that a data line treats specially, escaped.
inline QString escapeSubject(const QString &subject)
{
    QString out;
    for (uint c : subject.toUcs4()) {
        if (c > 0x20 && c < 0x7F && c != '\\')
            out += QChar(c);
        else
            out += QStringLiteral("\\x{%1}").arg(c, 0, 16);
    }
    return out;
}

// pcre2test's pattern line: "/" delimiters, with every unescaped "/" escaped.
inline QString patternLine(const Check &check)
{
    QString body;
    for (qsizetype i = 0; i < check.pattern.size(); ++i) {
        const QChar c = check.pattern.at(i);
        if (c == u'\\' && i + 1 < check.pattern.size()) {
            body += c;
            body += check.pattern.at(++i);
        } else if (c == u'/') {
            body += QStringLiteral("\\/");
        } else {
            body += c;
        }
    }
    QString modifiers = QStringLiteral("utf,info");
    if (!check.options.caseSensitive)
        modifiers += QStringLiteral(",caseless");
    if (check.options.dotMatchAll)
        modifiers += QStringLiteral(",dotall");
    return QLatin1Char('/') + body + QLatin1Char('/') + modifiers;
}

// Undoes pcre2test's output form: printable ASCII as itself, anything else as \x{hh}.
inline QString decodeOutput(QStringView text)
{
    static const QRegularExpression escape(QStringLiteral("\\\\x\\{([0-9a-fA-F]+)\\}"));
    QString out;
    qsizetype pos = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(pos, m.capturedStart() - pos);
        const char32_t code = m.captured(1).toUInt(nullptr, 16);
        out += QString::fromUcs4(&code, 1);
        pos = m.capturedEnd();
    }
    out += text.mid(pos);
    return out;
}

// What pcre2test is expected to print for one probe, in decoded form, from the adapter.
inline QStringList adapterReport(const Regex &regex, const Probe &probe)
{
    const RegexMatch m = regex.match(probe.subject, probe.offset);
    if (!m.hasMatch())
        return {QStringLiteral("No match")};
    QStringList lines;
    for (int group = 0; group < m.groupCount(); ++group) {
        lines.append(QStringLiteral("%1: %2").arg(group).arg(
            m.tookPart(group) ? m.captured(group) : QStringLiteral("<unset>")));
        if (group == 0)
            lines.append(QStringLiteral("0+ ") + probe.subject.mid(m.end()));
    }
    return lines;
}

// Runs one check. Returns the disagreements, one text each; an empty list means agreement.
// Sets error when pcre2test could not be run.
inline QStringList run(const Check &check, QString *error = nullptr)
{
    QStringList findings;
    QTemporaryDir folder;
    QFile input(folder.filePath(QStringLiteral("check.in")));
    if (!folder.isValid() || !input.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("cannot write the pcre2test input");
        return findings;
    }
    const Regex regex(check.pattern, check.options);
    // Room for every group, or pcre2test reports only the first fifteen.
    const int vector = std::max(regex.captureCount() + 1, 1);
    QStringList dataLines;
    for (const Probe &probe : check.probes)
        dataLines.append(
            escapeSubject(probe.subject) +
            QStringLiteral("\\=aftertext,offset=%1,ovector=%2").arg(probe.offset).arg(vector));
    input.write((patternLine(check) + QLatin1Char('\n')).toUtf8());
    for (const QString &line : dataLines)
        input.write((line + QLatin1Char('\n')).toUtf8());
    input.close();

    QProcess process;
    process.start(pcre2testProgram(),
                  {QStringLiteral("-16"), QStringLiteral("-q"), input.fileName()});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        if (error)
            *error = QStringLiteral("pcre2test did not run: ") + process.errorString();
        return findings;
    }
    const QStringList output =
        QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));

    static const QRegularExpression countLine(QStringLiteral("^Capture group count = (\\d+)$"));
    int reported = -1;
    qsizetype at = 0;
    for (; at < output.size() && (dataLines.isEmpty() || output.at(at) != dataLines.first());
         ++at) {
        if (const auto m = countLine.match(output.at(at)); m.hasMatch())
            reported = m.captured(1).toInt();
    }
    if (reported != regex.captureCount())
        findings.append(QStringLiteral("%1: pcre2test counts %2 groups, the adapter %3")
                            .arg(check.pattern)
                            .arg(reported)
                            .arg(regex.captureCount()));

    for (size_t k = 0; k < check.probes.size(); ++k) {
        if (at >= output.size() || output.at(at) != dataLines.at(k)) {
            findings.append(
                QStringLiteral("%1: output out of step at probe %2").arg(check.pattern).arg(k));
            break;
        }
        ++at;
        QStringList theirs;
        for (; at < output.size() &&
               (qsizetype(k) + 1 >= dataLines.size() || output.at(at) != dataLines.at(k + 1));
             ++at) {
            // Group lines are indented to line up the numbers; what follows is the text.
            const QString &line = output.at(at);
            qsizetype first = 0;
            while (first < line.size() && line.at(first) == u' ')
                ++first;
            if (first < line.size())
                theirs.append(decodeOutput(QStringView(line).mid(first)));
        }
        const QStringList ours = adapterReport(regex, check.probes.at(k));
        if (theirs != ours)
            findings.append(
                QStringLiteral("%1 on \"%2\" from %3: pcre2test says {%4}, the adapter {%5}")
                    .arg(check.pattern, check.probes.at(k).subject)
                    .arg(check.probes.at(k).offset)
                    .arg(theirs.join(QStringLiteral(" | ")), ours.join(QStringLiteral(" | "))));
    }
    return findings;
}

} // namespace pcre2crosscheck
