/*
 * Opens a pseudo-terminal, prints the path of its slave end for a program to open, and hands the
 * master end to the mode named by the first argument. The mode gets the remaining arguments, and
 * its return value becomes the exit code. A missing or unknown mode ends with 2 before any
 * terminal is opened; a terminal that cannot be set up ends with 1.
 */
#include "ChipSim.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace chipsim {

std::map<std::string, Mode> &modes()
{
    // Built on the first call, so the table is ready even for a caller that runs during another
    // file's static initialisation.
    static std::map<std::string, Mode> all;
    return all;
}

bool writeAll(int fd, const void *data, size_t size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // A non-blocking descriptor with a full buffer lands here; the retry has no time
            // limit, so a reader that stops holds the caller.
            if (errno == EAGAIN) {
                pauseMs(1);
                continue;
            }
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

void pauseMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace chipsim

static int usage()
{
    std::fprintf(stderr, "usage: chipsim <mode> [arguments...]\nmodes:");
    for (const auto &[name, mode] : chipsim::modes())
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    auto it = chipsim::modes().find(argv[1]);
    if (it == chipsim::modes().end())
        return usage();

    chipsim::Link link;
    link.master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (link.master < 0 || ::grantpt(link.master) != 0 || ::unlockpt(link.master) != 0) {
        std::perror("chipsim: pseudo-terminal");
        return 1;
    }
    link.slavePath = ::ptsname(link.master);

    // The master side passes bytes through unchanged.
    termios raw{};
    if (::tcgetattr(link.master, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(link.master, TCSANOW, &raw);
    }

    // Flushed before the mode runs, because output to a pipe is buffered and a reader waiting for
    // the path would not see it yet.
    std::printf("%s\n", link.slavePath.c_str());
    std::fflush(stdout);

    std::vector<std::string> args(argv + 2, argv + argc);
    int rc = it->second(link, args);
    ::close(link.master);
    return rc;
}
