/*
 * Turns a chip layout into the byte and word lists that the decoder fills and the debug window
 * shows. SetVarNames starts afresh on each call and appends registers, general variables, system
 * words and trailing bytes in that order; a row's index is its identity for the callers. VarName
 * supplies the user's names on the way.
 */
#include "serial/DebugVariableTable.h"

#include "app/Foreign.h"

void DebugVariableTable::SetVarNames(const DebugLayout &layout, const VarNameList *names)
{
    // Only the pointer is kept, so the list must outlive later calls of VarName.
    names_ = names;
    bRows.clear();
    wRows.clear();
    dataSize_ = layout.dataSize;

    for (const DebugRegister &reg : layout.registers) {
        const QString name = QLatin1String(reg.name);
        // AddByte advances the position it is given. Registers pass a copy and ignore that; the
        // trailing rows rely on it.
        int position = reg.lsbPtr;
        switch (reg.size) {
        case 0:
            AddB(name, 0, reg.lsbPtr, reg.lsbPtr);
            AddW(name, 0, reg.lsbPtr, reg.lsbPtr);
            break;
        case 1:
            AddByte(name, position);
            break;
        default:
            AddWord(name, reg.msbPtr, reg.lsbPtr);
            break;
        }
    }

    int first = layout.firstGeneral;
    // Bytes are added in pairs, so the last number must be odd. With b0 at 19, b1 is at 20 and w0
    // takes its low byte from 19 and its high byte from 20.
    for (int i = 0; i <= layout.lastGeneralByte; i += 2) {
        AddB(VarName(QStringLiteral("b%1").arg(i)), 1, first, first);
        AddB(VarName(QStringLiteral("b%1").arg(i + 1)), 1, first + 1, first + 1);
        AddW(VarName(QStringLiteral("w%1").arg(i / 2)), 2, first + 1, first);
        first += 2;
    }

    const int base = layout.systemBase;
    for (size_t k = 0; k < layout.systemRows.size(); ++k) {
        const DebugSystemRow &row = layout.systemRows[k];
        const QString name = QLatin1String(row.name);
        // With base 41, slot 1 reads its low byte at 42 and its high byte at 50.
        AddWord(row.userName ? VarName(name) : name, base + 8 + int(k), base + int(k));
    }

    int position = layout.trailingStart;
    for (const char *name : layout.trailingRows)
        AddByte(QLatin1String(name), position);
}

QString DebugVariableTable::VarName(const QString &name) const
{
    if (!names_)
        return name;
    if (names_->contains(name))
        return names_->value(name);
    if (name.startsWith(QLatin1Char('b'), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (!ok || n < 0)
            return name;
        // For b5 the word is w2; if the user calls that "total", the byte shows as "total (MSB)".
        const QString word = QStringLiteral("w%1").arg(n / 2);
        if (!names_->contains(word))
            return name;
        const QString half = n % 2 ? Foreign::Foreign(11696, QStringLiteral("(MSB)"))
                                   : Foreign::Foreign(11695, QStringLiteral("(LSB)"));
        return names_->value(word) + QLatin1Char(' ') + half;
    }
    return name;
}

void DebugVariableTable::AddB(const QString &name, int size, int msbPtr, int lsbPtr)
{
    bRows.push_back({name, size, msbPtr, lsbPtr, -1});
}

void DebugVariableTable::AddW(const QString &name, int size, int msbPtr, int lsbPtr)
{
    wRows.push_back({name, size, msbPtr, lsbPtr, -1});
}

void DebugVariableTable::AddByte(const QString &name, int &position)
{
    AddB(name, 1, position, position);
    AddW(name, 1, position, position);
    ++position;
}

void DebugVariableTable::AddWord(const QString &name, int msbPtr, int lsbPtr)
{
    AddB(name, 2, msbPtr, lsbPtr);
    AddW(name, 2, msbPtr, lsbPtr);
}
