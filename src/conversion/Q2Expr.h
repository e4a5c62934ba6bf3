#pragma once
// The operators of the converter's constant evaluator. Values are 32-bit and wrap around;
// no operation traps: a division by 0 gives 0, a remainder by 0 the dividend, and the
// smallest value divided by -1 gives itself with the remainder 0.

#include <QString>

namespace conversion::Q2Expr
{

// Whether the word (in capitals) is one of the evaluator's operators.
bool isOperator(const QString &op);

// d combined with n by the operator (in capitals); d itself for a word that is no operator.
int combine(const QString &op, int d, int n);

} // namespace conversion::Q2Expr
