// chip <type> <firmware> [hangup=N] [mute] [seconds=S]: plays a chip of that type and firmware
// for the downloader's line protocol (every line ends in LF):
//   HELLO                  the chip answers "KOVRIN <type> <firmware>"
//   BLOCK <hex bytes>      one block of the program; the chip answers "ACK"
//   END                    the program is complete; the chip answers "DONE"
// It writes to standard output what it got: "hello" for each HELLO and, at END, "program"
// and the program's bytes in hexadecimal. hangup=N closes the line after N bytes have
// arrived; mute answers nothing. It serves one connection after another for S seconds
// (default 60).
#include "ChipSim.h"

#include <chrono>
#include <cstdio>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace
{

void say(int fd, const std::string &line)
{
    const std::string bytes = line + "\n";
    chipsim::writeAll(fd, bytes.data(), bytes.size());
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

static int chip(chipsim::Link &link, const std::vector<std::string> &args)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: chipsim chip <type> <firmware> [hangup=N] [mute] "
                             "[seconds=S]\n");
        return 2;
    }
    const std::string type = args[0];
    const std::string firmware = args[1];
    long hangUpAfter = -1;
    bool mute = false;
    int seconds = 60;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i].rfind("hangup=", 0) == 0)
            hangUpAfter = std::stol(args[i].substr(7));
        else if (args[i] == "mute")
            mute = true;
        else if (args[i].rfind("seconds=", 0) == 0)
            seconds = std::stoi(args[i].substr(8));
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string line;
    std::string program;
    long received = 0;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{link.master, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const ssize_t n = (p.revents & POLLIN) ? ::read(link.master, buffer, sizeof buffer) : -1;
        if (n <= 0) {
            chipsim::pauseMs(1); // nobody has the line open
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            ++received;
            if (hangUpAfter >= 0 && received >= hangUpAfter) {
                std::printf("hangup %ld\n", received);
                std::fflush(stdout);
                return 0;
            }
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            if (line == "HELLO") {
                program.clear();
                std::printf("hello\n");
                if (!mute)
                    say(link.master, "KOVRIN " + type + " " + firmware);
            } else if (line.rfind("BLOCK ", 0) == 0) {
                for (size_t k = 6; k + 1 < line.size(); k += 2)
                    if (hexValue(line[k]) >= 0 && hexValue(line[k + 1]) >= 0)
                        program += char(hexValue(line[k]) * 16 + hexValue(line[k + 1]));
                if (!mute)
                    say(link.master, "ACK");
            } else if (line == "END") {
                std::printf("program ");
                for (unsigned char c : program)
                    std::printf("%02x", c);
                std::printf("\n");
                if (!mute)
                    say(link.master, "DONE");
            }
            std::fflush(stdout);
            line.clear();
        }
    }
    return 0;
}

CHIPSIM_MODE("chip", chip);
