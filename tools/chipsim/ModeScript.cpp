// script step...: plays the steps in order, then keeps the line open (discarding what
// arrives) until standard input closes or 60 seconds have passed.
//   hex digits   sends those bytes in one write ("410d0a" sends A CR LF)
//   +ms          pauses for that many milliseconds
//   @            waits for a line on standard input, so a test can say when the program
//                listens
#include "ChipSim.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace
{

std::string fromHex(const std::string &hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

void discardArrivals(int master, int ms)
{
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
        char buffer[4096];
        (void)::read(master, buffer, sizeof buffer);
    } else if (p.revents) {
        chipsim::pauseMs(ms);
    }
}

} // namespace

static int script(chipsim::Link &link, const std::vector<std::string> &args)
{
    for (const std::string &step : args) {
        if (step == "@") {
            std::string line;
            std::getline(std::cin, line);
        } else if (!step.empty() && step[0] == '+') {
            chipsim::pauseMs(std::stoi(step.substr(1)));
        } else {
            const std::string bytes = fromHex(step);
            if (!chipsim::writeAll(link.master, bytes.data(), bytes.size()))
                return 1;
        }
    }
    std::printf("done\n");
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        pollfd in{0, POLLIN, 0};
        if (::poll(&in, 1, 0) > 0) {
            char c;
            if (::read(0, &c, 1) <= 0)
                break;
        }
        discardArrivals(link.master, 20);
    }
    return 0;
}

CHIPSIM_MODE("script", script);
