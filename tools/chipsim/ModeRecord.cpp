// record [seconds]: writes one line to standard output for every arrival (each read that
// returns bytes): the microseconds since the mode started, a blank, the bytes in hexadecimal.
//   12345 68
//   17410 0d
#include "ChipSim.h"

#include <chrono>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

static int record(chipsim::Link &link, const std::vector<std::string> &args)
{
    const int seconds = args.empty() ? 60 : std::stoi(args[0]);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    unsigned char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{link.master, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const ssize_t n = (p.revents & POLLIN) ? ::read(link.master, buffer, sizeof buffer) : -1;
        if (n <= 0) {
            chipsim::pauseMs(1); // no program on the line yet, or it has just closed it
            continue;
        }
        const auto at = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        std::printf("%lld ", static_cast<long long>(at));
        for (ssize_t i = 0; i < n; ++i)
            std::printf("%02x", buffer[i]);
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}

CHIPSIM_MODE("record", record);
