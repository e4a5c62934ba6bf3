#pragma once
// The private temporary folders of this run. Temporary files never sit loose in a shared
// folder: each run makes its own folder (mode 0700) inside the chosen parent and removes it,
// with everything in it, when it quits.

#include <QString>

namespace platform::RunTemporaryFolder
{

// This run's private folder inside parent, made on the first request for that parent.
// Empty when it cannot be made (parent missing or not writable).
QString inside(const QString &parent);

// Removes every private folder of this run. A later request makes a new one.
void removeAll();

} // namespace platform::RunTemporaryFolder
