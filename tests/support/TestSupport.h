#pragma once
// Helpers shared by the tests.

namespace ostrel::test {

// Replaces every platform service that could show a window, open a file with the
// system or read the real machine with a recording double.
void installTestDoubles();

} // namespace ostrel::test
