#pragma once
// The value forms of syntax files: colours, styles and leading numbers.

#include <QString>

namespace SyntaxValues
{

// "#" and hexadecimal digits, or the digits alone; no digits read as 0 (black).
int colorFromText(const QString &text);
// The style attributes: "true" in any letter case is on, any other text off.
bool styleFromText(const QString &text);
// The leading decimal number of a text, 0 when there is none.
double leadingNumber(const QString &text);

} // namespace SyntaxValues
