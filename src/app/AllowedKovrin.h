#pragma once
// Whether an OEM edition allows a chip type.

#include <QString>

namespace Kovrin
{

// true when App.oemAllowedKovrin is empty; otherwise whether the type (without a leading
// "KOVRIN-") followed by "," occurs in the list followed by ",", or followed by a blank in the
// list followed by a blank, letter case ignored. The text is found anywhere in the list.
bool IsAllowedKovrin(const QString &chipType);

} // namespace Kovrin
