#pragma once
// What the fake compiler checks of a Q2 program: its conditional blocks (#define, #ifdef,
// #endif; names compared ignoring case) and that every IO_ name on an active line is
// declared by a symbol line of the active part before it is used. Header-only, so the
// converter's fuzz target checks its output with the same rules.

#include <QSet>
#include <QString>
#include <QStringList>

namespace fakecompiler
{

struct Q2Check {
    QStringList errors;   // "line N: ..." in line order
    QStringList declared; // the symbol names of the active part, as written
};

namespace detail
{

// Names are ASCII, as the converter's lexer reads them: any other character separates.
inline bool isNameChar(QChar ch)
{
    const char16_t code = ch.unicode();
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || code == '_';
}

// The line up to its comment (an apostrophe, semicolon or grave accent outside quotes), with
// quoted texts blanked out.
inline QString codeOf(const QString &line)
{
    QString code;
    bool quoted = false;
    for (QChar ch : line) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (ch == QLatin1Char('\'') || ch == QLatin1Char(';') ||
                             ch == QLatin1Char('`')))
            break;
        code += quoted ? QLatin1Char(' ') : ch;
    }
    return code;
}

inline QStringList wordsOf(const QString &code)
{
    QStringList words;
    QString word;
    for (QChar ch : code + QLatin1Char(' ')) {
        if (isNameChar(ch)) {
            word += ch;
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    return words;
}

} // namespace detail

inline Q2Check checkQ2Source(const QString &text)
{
    Q2Check check;
    QSet<QString> defines;
    QSet<QString> declared;
    QList<bool> blocks; // whether each open block is active
    const auto active = [&] { return blocks.isEmpty() || blocks.back(); };

    const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                  .split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral("line ") + QString::number(i + 1) + QStringLiteral(": ");
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1Char('#'))) {
            const QStringList words = detail::wordsOf(detail::codeOf(line.mid(1)));
            const QString directive = words.value(0).toLower();
            const QString name = words.value(1).toLower();
            if (directive == QLatin1String("define") && active() && !name.isEmpty()) {
                defines.insert(name);
            } else if (directive == QLatin1String("ifdef")) {
                blocks.append(active() && defines.contains(name));
            } else if (directive == QLatin1String("endif")) {
                if (blocks.isEmpty())
                    check.errors.append(where + QStringLiteral("#endif without #ifdef"));
                else
                    blocks.removeLast();
            }
            continue;
        }
        if (!active())
            continue;
        const QStringList words = detail::wordsOf(detail::codeOf(line));
        qsizetype first = 0;
        if (words.size() >= 2 && words.at(0).compare(QLatin1String("symbol"), Qt::CaseInsensitive) == 0) {
            declared.insert(words.at(1).toLower());
            check.declared.append(words.at(1));
            first = 2;
        }
        for (qsizetype k = first; k < words.size(); ++k) {
            const QString &word = words.at(k);
            if (word.startsWith(QLatin1String("IO_"), Qt::CaseInsensitive) &&
                !declared.contains(word.toLower()))
                check.errors.append(where + QStringLiteral("undeclared symbol ") + word);
        }
    }
    if (!blocks.isEmpty())
        check.errors.append(QStringLiteral("#ifdef without #endif"));
    return check;
}

// The program as the first define line selects target ("20Q2", "28Q2", "40Q2"): that line
// names the target, every other line is kept.
inline QString withFirstDefine(const QString &text, const QString &target)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.trimmed().startsWith(QLatin1String("#define for"), Qt::CaseInsensitive)) {
            line = QStringLiteral("  #define for") + target;
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace fakecompiler
