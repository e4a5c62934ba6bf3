// hangup: keeps the line open, discarding what arrives, until a line comes on standard input
// (or 60 seconds have passed); then closes its end, as an unplugged cable does, and ends.
#include "ChipSim.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

static int hangup(chipsim::Link &link, const std::vector<std::string> &)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p[2] = {{0, POLLIN, 0}, {link.master, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0)
            continue;
        if (p[0].revents)
            break;
        if ((p[1].revents & POLLIN) && ::read(link.master, buffer, sizeof buffer) > 0)
            continue;
        chipsim::pauseMs(5); // no program on the line yet, or it has just closed it
    }
    ::close(link.master);
    link.master = -1;
    return 0;
}

CHIPSIM_MODE("hangup", hangup);
