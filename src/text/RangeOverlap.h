#pragma once
// How two half-open ranges A and B lie against each other, as the codes that character
// selections and line ranges share: 7 the same range, 3 A starts inside B and both end
// together, 6 both start together and A ends inside B, 1 B starts inside A and reaches A's end
// or beyond, 4 A starts inside B and reaches B's end or beyond, 2 A inside B, 5 B inside A,
// 0 no position in common. The tests run in this order; the first that holds gives the code.

#include "text/DataRange.h"

int rangeOverlapCode(const DataRange &a, const DataRange &b);
