// flood seconds lines|raw [@]: writes to the line as fast as it takes bytes for that many
// seconds: "lines" sends 60-character lines each ended by CR LF, "raw" the same characters
// with no line break at all. With "@" it first waits for a line on standard input. At the
// end it prints the number of bytes written.
#include "ChipSim.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

static int flood(chipsim::Link &link, const std::vector<std::string> &args)
{
    const int seconds = args.empty() ? 30 : std::stoi(args[0]);
    const bool lines = args.size() < 2 || args[1] != "raw";
    if (args.size() > 2 && args[2] == "@") {
        std::string go;
        std::getline(std::cin, go);
    }

    // 62-byte records: 60 printable characters, then CR LF or two more characters.
    std::string block;
    for (int record = 0; record < 64; ++record) {
        for (int i = 0; i < 60; ++i)
            block.push_back(char('A' + (record + i) % 26));
        block += lines ? "\r\n" : "..";
    }

    // Non-blocking, so a program that stops reading cannot keep the flood past its end.
    ::fcntl(link.master, F_SETFL, ::fcntl(link.master, F_GETFL) | O_NONBLOCK);
    long long written = 0;
    size_t at = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        const ssize_t n = ::write(link.master, block.data() + at, block.size() - at);
        if (n > 0) {
            written += n;
            at = (at + size_t(n)) % block.size();
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            chipsim::pauseMs(5); // no program on the line
        } else {
            pollfd p{link.master, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
    }
    std::printf("%lld\n", written);
    std::fflush(stdout);
    return 0;
}

CHIPSIM_MODE("flood", flood);
