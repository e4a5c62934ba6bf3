// debug <chip type>: a chip whose program runs `debug`. Reads one command per line on
// standard input and answers each with a line "ok ..." on standard output:
//   chip <type>          the chip type whose packets are sent
//   set b3=5 w1=4660 @41=7   variable values (bytes b<k>, words w<k>, raw positions @<p>)
//   packet [n]           n whole packets in one write
//   torn <ms>            one packet, one byte at a time, ms between bytes
//   short [missing]      a packet without its last bytes (10 by default)
//   run64                for the 63-byte headers: the packet behind a run of 64 bytes 0xF0
//   noise <n>            n random bytes
//   garbage <n>          n bytes of rubbish that looks like headers but never is one: runs of
//                        0xF0 too short for a header, "Z", random bytes
//   flood <ms>           packets back to back for ms milliseconds, b0 counting; "ok <count>"
//   speed                "ok <bit rate>" of the line as the program set it
//   hangup               closes the line and ends
//   quit                 ends
// The packet format is the chip's own: a run of 0xF0 bytes, "Z", the data block.
#include "ChipSim.h"

#include <asm/termbits.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <random>
#include <sstream>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

struct Chip {
    int headerRun = 64;
    int dataSize = 96;
    int firstByte = 19; // position of b0
};

bool sameName(std::string a, std::string b)
{
    for (auto &c : a)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (auto &c : b)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return a == b;
}

Chip chipOf(const std::string &type)
{
    for (const char *g2 : {"08G2", "08G2LP", "14G2"})
        if (sameName(type, g2))
            return {63, 56, 9};
    for (const char *g2 : {"18G2", "20G2"})
        if (sameName(type, g2))
            return {64, 56, 9};
    if (sameName(type, "28Q1 / 40Q1"))
        return {64, 80, 5};
    if (sameName(type, "20Q2") || sameName(type, "28Q2 / 40Q2"))
        return {64, 112, 49};
    return {64, 96, 19};
}

class DebugChip {
public:
    DebugChip(chipsim::Link &link, const std::string &type) : link_(link) { setChip(type); }

    void setChip(const std::string &type)
    {
        chip_ = chipOf(type);
        data_.assign(size_t(chip_.dataSize), 0);
    }

    void set(const std::string &assignment)
    {
        const auto eq = assignment.find('=');
        if (eq == std::string::npos || eq < 2)
            return;
        const std::string name = assignment.substr(0, eq);
        const long value = std::stol(assignment.substr(eq + 1));
        const int index = std::stoi(name.substr(1));
        if (name[0] == 'b') {
            put(chip_.firstByte + index, value & 0xFF);
        } else if (name[0] == 'w') {
            put(chip_.firstByte + 2 * index, value & 0xFF);
            put(chip_.firstByte + 2 * index + 1, (value >> 8) & 0xFF);
        } else if (name[0] == '@') {
            put(index, value & 0xFF);
        }
    }

    std::string packet(int run = 0) const
    {
        std::string bytes(size_t(run ? run : chip_.headerRun), char(0xF0));
        bytes += 'Z';
        bytes.append(data_.begin(), data_.end());
        return bytes;
    }

    bool send(const std::string &bytes) const
    {
        return chipsim::writeAll(link_.master, bytes.data(), bytes.size());
    }

    int headerRun() const { return chip_.headerRun; }
    std::mt19937 &random() { return random_; }
    void put(int position, long value)
    {
        if (position >= 1 && position <= chip_.dataSize)
            data_[size_t(position - 1)] = char(value);
    }
    int firstByte() const { return chip_.firstByte; }

private:
    chipsim::Link &link_;
    Chip chip_;
    std::vector<char> data_;
    std::mt19937 random_{12345};
};

unsigned bitRate(int fd)
{
    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0)
        return 0;
    return t.c_ospeed;
}

int debugMode(chipsim::Link &link, const std::vector<std::string> &args)
{
    DebugChip chip(link, args.empty() ? "08G2" : args[0]);
    // The chip's own hold on the line, through which it reads the rate the program set.
    const int slave = ::open(link.slavePath.c_str(), O_RDWR | O_NOCTTY);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::string reply;
        bool ok = true;
        if (command == "chip") {
            std::string type;
            std::getline(in >> std::ws, type);
            chip.setChip(type);
        } else if (command == "set") {
            std::string assignment;
            while (in >> assignment)
                chip.set(assignment);
        } else if (command == "packet") {
            int n = 1;
            in >> n;
            std::string bytes;
            for (int i = 0; i < n; ++i)
                bytes += chip.packet();
            ok = chip.send(bytes);
        } else if (command == "torn") {
            int ms = 5;
            in >> ms;
            for (char byte : chip.packet()) {
                ok = ok && chip.send(std::string(1, byte));
                chipsim::pauseMs(ms);
            }
        } else if (command == "short") {
            int missing = 10;
            in >> missing;
            std::string bytes = chip.packet();
            bytes.resize(bytes.size() - size_t(std::min<size_t>(size_t(missing), bytes.size())));
            ok = chip.send(bytes);
        } else if (command == "run64") {
            ok = chip.send(chip.packet(64));
        } else if (command == "noise" || command == "garbage") {
            size_t n = 0;
            in >> n;
            std::string bytes;
            bytes.reserve(n);
            std::uniform_int_distribution<int> byte(0, 255), run(0, 70);
            while (bytes.size() < n) {
                if (command == "garbage" && byte(chip.random()) < 64) {
                    // Almost a header: a run of 0xF0 that is too short or not followed by "Z".
                    const int length = std::min(run(chip.random()), chip.headerRun() - 1);
                    bytes.append(size_t(length), char(0xF0));
                    if (byte(chip.random()) < 128)
                        bytes += 'Z';
                }
                // Rubbish never holds a whole header: each run ends on a byte other than 0xF0.
                int next = byte(chip.random());
                if (command == "garbage" && next == 0xF0)
                    next = 0x0F;
                bytes += char(next);
            }
            bytes.resize(n);
            ok = chip.send(bytes);
        } else if (command == "flood") {
            int ms = 1000;
            in >> ms;
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            long count = 0;
            while (ok && std::chrono::steady_clock::now() < end) {
                chip.put(chip.firstByte(), count & 0xFF);
                ok = chip.send(chip.packet());
                ++count;
            }
            reply = std::to_string(count);
        } else if (command == "speed") {
            reply = std::to_string(bitRate(slave));
        } else if (command == "hangup") {
            ::close(link.master);
            link.master = -1;
            if (slave >= 0)
                ::close(slave);
            std::printf("ok\n");
            std::fflush(stdout);
            // Stay a moment so that the far side meets the hang-up, not a vanished process.
            chipsim::pauseMs(200);
            return 0;
        } else if (command == "quit") {
            break;
        } else {
            ok = false;
        }
        std::printf("%s%s%s\n", ok ? "ok" : "failed", reply.empty() ? "" : " ", reply.c_str());
        std::fflush(stdout);
    }
    if (slave >= 0)
        ::close(slave);
    return 0;
}

} // namespace

CHIPSIM_MODE("debug", debugMode);
