// The symbol table and the symbol statement. The analysis pass enters every symbol with the
// value of its definition, worked out left to right by a small constant evaluator; the pin
// rewriting marks the symbols used as pins, and a fix-up spreads the mark to the symbols
// defined from them. In the output pass the line of a marked symbol names the pin's Q2 form.

#include "conversion/ConvertToQ2.h"

#include "conversion/Q2Expr.h"

namespace conversion
{

namespace
{

constexpr int kEnd = 4;
constexpr int kNumber = 16;

} // namespace

int ConvertToQ2::SymbolIndex(const QString &name) const
{
    if (symIndex.isEmpty())
        return 0;
    return symIndex.value(name.toUpper(), 0);
}

// A definition ends with its line or at a colon, after which the next statement begins.
bool ConvertToQ2::AtDefinitionEnd() const
{
    return t == kEnd || w == QLatin1String(":");
}

QString ConvertToQ2::Constant(const QString &name)
{
    QString result;
    if (t == kNumber) {
        result = QLatin1Char('+') + QString::number(v);
    } else if (const int i = SymbolIndex(u); i > 0) {
        if (!symIncMembers[i].contains(name)) {
            symIncMembers[i].insert(name);
            AddDesc(symInc[i], name);
        }
        result = symVal.at(i);
    }
    AddThenGetWord();
    return result;
}

QString ConvertToQ2::kExpr(const QString &name)
{
    if (AtDefinitionEnd()) {
        Failed(QStringLiteral("Expression*"));
        return QString();
    }
    QString p = Constant(name);
    while (!AtDefinitionEnd()) {
        const QString op = u;
        if (!Q2Expr::isOperator(op))
            Failed(QStringLiteral("Uknown Operator"));
        AddThenGetWord();
        if (AtDefinitionEnd()) {
            Failed(QStringLiteral("Constant*"));
            break;
        }
        const QString b = Constant(name);
        if (p.size() >= 2 && b.size() >= 2)
            p = QLatin1Char('+') +
                QString::number(Q2Expr::combine(op, p.mid(1).toInt(), b.mid(1).toInt()));
    }
    return p;
}

void ConvertToQ2::Symbol()
{
    o += w;
    GetWord();
    if (AtDefinitionEnd()) {
        Failed(QStringLiteral("Symbol name*"));
        return;
    }
    const QString name = u;
    const int i = SymbolIndex(name);
    const bool marked = pass == 0 && i > 0 && symVal.at(i).startsWith(QLatin1Char('-'));
    const QStringList uses =
        i > 0 ? symUse.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();

    QString head;
    o += w;
    if (marked && uses.size() > 1) {
        head = o;
        o += QLatin1Char('_') + Readable(QString(), uses.first());
    }
    GetWord();
    if (w != QLatin1String("=")) {
        Failed(QStringLiteral("=*"));
        return;
    }
    o += w;
    SkipSpaces();
    GetWord();
    if (AtDefinitionEnd()) {
        Failed(QStringLiteral("Symbol definition*"));
        return;
    }

    if (marked) {
        if (!uses.isEmpty())
            o += updatePinNumInline ? MapTo(uses.first()) : Readable(QStringLiteral("IO_"), uses.first());
        else
            o += symVal.at(i).mid(1);
        // The rest of the definition goes; the blanks before its words and a comment stay.
        while (!AtDefinitionEnd())
            GetWord();
    } else {
        const QString value = kExpr(name);
        if (pass == 1) {
            if (!value.isEmpty())
                o = QLatin1Char('{') + value + QLatin1Char('}') + o;
            if (i == 0) {
                ++symTop;
                symNam.append(name);
                symVal.append(value);
                symUse.append(QString());
                symInc.append(QString());
                symIncMembers.append(QSet<QString>());
                symIndex.insert(name, symTop);
            }
        }
    }

    if (!head.isEmpty()) {
        for (qsizetype k = 1; k < uses.size(); ++k) {
            const QString &code = uses.at(k);
            WriteLine(head + QLatin1Char('_') + Readable(QString(), code) + QStringLiteral(" = ") +
                      (updatePinNumInline ? MapTo(code) : Readable(QStringLiteral("IO_"), code)));
        }
    }
}

void ConvertToQ2::FixVars()
{
    for (int i = 1; i <= symTop; ++i) {
        if (!symVal.at(i).startsWith(QLatin1Char('-')))
            continue;
        // The names of later symbols: a mark spreads along a whole chain in this one walk.
        const QStringList names = symInc.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &name : names)
            FixVar(name);
    }
}

void ConvertToQ2::FixVar(const QString &name)
{
    const int i = SymbolIndex(name);
    if (i > 0 && !symVal.at(i).isEmpty())
        symVal[i] = QLatin1Char('-') + symVal.at(i).mid(1);
}

} // namespace conversion
