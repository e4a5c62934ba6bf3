#include "TestSupport.h"

namespace ostrel::test {

void installTestDoubles()
{
}

} // namespace ostrel::test
