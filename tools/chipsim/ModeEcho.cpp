// echo [seconds]: sends back every byte that arrives, as it arrives.
#include "ChipSim.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

static int echo(chipsim::Link &link, const std::vector<std::string> &args)
{
    const int seconds = args.empty() ? 60 : std::stoi(args[0]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{link.master, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const ssize_t n = (p.revents & POLLIN) ? ::read(link.master, buffer, sizeof buffer) : -1;
        if (n > 0)
            chipsim::writeAll(link.master, buffer, size_t(n));
        else
            chipsim::pauseMs(5); // no program on the line yet, or it has just closed it
    }
    return 0;
}

CHIPSIM_MODE("echo", echo);
