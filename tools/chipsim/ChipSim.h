// A simulated chip on the far side of a pseudo-terminal.
//
// `chipsim <mode> [arguments...]` opens a pseudo-terminal pair, prints the slave's path on
// the first line of standard output, and runs the mode on the master side. Each mode lives
// in its own source file and registers itself with CHIPSIM_MODE.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace chipsim {

struct Link {
    int master = -1;          // the chip's end of the line
    std::string slavePath;    // the device the program under test opens
};

using Mode = std::function<int(Link &, const std::vector<std::string> &args)>;

std::map<std::string, Mode> &modes();

struct Registrar {
    Registrar(const std::string &name, Mode mode) { modes()[name] = std::move(mode); }
};

// Writes all of data to the master side; false when the line is gone.
bool writeAll(int fd, const void *data, size_t size);

// Sleeps for the given number of milliseconds.
void pauseMs(int ms);

} // namespace chipsim

#define CHIPSIM_CONCAT2(a, b) a##b
#define CHIPSIM_CONCAT(a, b) CHIPSIM_CONCAT2(a, b)
#define CHIPSIM_MODE(name, fn) \
    static chipsim::Registrar CHIPSIM_CONCAT(chipsimRegistrar_, __LINE__)(name, fn)
