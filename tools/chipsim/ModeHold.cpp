// hold [seconds]: keeps the line open and silent, discarding what arrives.
#include "ChipSim.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

static int hold(chipsim::Link &link, const std::vector<std::string> &args)
{
    const int seconds = args.empty() ? 10 : std::stoi(args[0]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{link.master, POLLIN, 0};
        // The 50 ms limit lets the loop notice its end time on a quiet line. Reading what arrives
        // keeps the buffer from filling up, which would block the program's writes.
        if (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN))
            (void)::read(link.master, buffer, sizeof buffer);
    }
    return 0;
}

CHIPSIM_MODE("hold", hold);
