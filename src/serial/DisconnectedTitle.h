#pragma once
// The mark that the debug window's and the terminal's titles carry while their port is lost
// (the cable pulled, the far end hung up): " (disconnected)" after the rest of the title.

#include <QString>

// title with the mark once at its end when disconnected, without it otherwise.
QString DisconnectedTitle(const QString &title, bool disconnected);
