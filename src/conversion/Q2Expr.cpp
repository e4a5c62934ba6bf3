/*
 * Evaluates one two-operand step of a constant expression. Both public functions look the word up
 * through operatorOf, so a new operator needs a table entry and a case in combine. Precedence and
 * order of evaluation are left to the caller, who passes the running value as d.
 */
#include "conversion/Q2Expr.h"

#include <cstdint>
#include <limits>

namespace conversion::Q2Expr
{

namespace
{

enum class Op { None, Add, Sub, Mul, Div, Mod, And, Or, Xor, AndNot, OrNot, XorNot, Nand, Nor, Xnor };

Op operatorOf(const QString &op)
{
    struct Entry {
        const char *word;
        Op op;
    };
    static const Entry entries[] = {
        {"+", Op::Add},         {"-", Op::Sub},       {"*", Op::Mul},       {"/", Op::Div},
        {"%", Op::Mod},         {"MOD", Op::Mod},     {"&", Op::And},       {"AND", Op::And},
        {"|", Op::Or},          {"OR", Op::Or},       {"^", Op::Xor},       {"XOR", Op::Xor},
        {"ANDNOT", Op::AndNot}, {"ORNOT", Op::OrNot}, {"XORNOT", Op::XorNot}, {"NAND", Op::Nand},
        {"NOR", Op::Nor},       {"XNOR", Op::Xnor},
    };
    for (const Entry &entry : entries) {
        // The comparison is case-sensitive: "and" is no operator, "AND" is.
        if (op == QLatin1String(entry.word))
            return entry.op;
    }
    return Op::None;
}

} // namespace

bool isOperator(const QString &op)
{
    return operatorOf(op) != Op::None;
}

int combine(const QString &op, int d, int n)
{
    // Sums and products are computed without sign, so that they wrap instead of overflowing.
    const uint32_t a = uint32_t(d);
    const uint32_t b = uint32_t(n);
    // The one quotient that does not fit in 32 bits; evaluating d / n or d % n for it would be
    // undefined behaviour.
    const bool overflowingDivision = d == std::numeric_limits<int>::min() && n == -1;
    switch (operatorOf(op)) {
    case Op::None:
        return d;
    case Op::Add:
        return int(a + b);
    case Op::Sub:
        return int(a - b);
    case Op::Mul:
        return int(a * b);
    case Op::Div:
        if (n == 0)
            return 0;
        return overflowingDivision ? d : d / n;
    case Op::Mod:
        if (n == 0)
            return d;
        // The remainder takes the sign of the dividend: -7 MOD 3 is -1.
        return overflowingDivision ? 0 : d % n;
    case Op::And:
        return int(a & b);
    case Op::Or:
        return int(a | b);
    case Op::Xor:
        return int(a ^ b);
    case Op::AndNot:
        // The complement applies to n alone: 12 ANDNOT 10 is 4, whereas 12 NAND 10 is -9.
        return int(a & ~b);
    case Op::OrNot:
        return int(a | ~b);
    case Op::XorNot:
        // Gives the same bits as XNOR, since inverting one operand inverts the result.
        return int(a ^ ~b);
    case Op::Nand:
        return int(~(a & b));
    case Op::Nor:
        return int(~(a | b));
    case Op::Xnor:
        return int(~(a ^ b));
    }
    return d;
}

} // namespace conversion::Q2Expr
