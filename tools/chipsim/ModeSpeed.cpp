// speed [seconds]: watches the line settings of the program's end through the chip's end and
// writes "speed <bits per second>" to standard output each time the rate changes, the first
// time at start. A pseudo-terminal's master reads and sets the slave's settings, so the rate
// is the one the program gave its port.
#include "ChipSim.h"

#include <chrono>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace
{

long bitsPerSecond(speed_t code)
{
    static const std::pair<speed_t, long> table[] = {
        {B0, 0},         {B50, 50},       {B75, 75},         {B110, 110},       {B134, 134},
        {B150, 150},     {B200, 200},     {B300, 300},       {B600, 600},       {B1200, 1200},
        {B1800, 1800},   {B2400, 2400},   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},
        {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800},
    };
    for (const auto &[c, bps] : table)
        if (c == code)
            return bps;
    return -1;
}

} // namespace

static int speed(chipsim::Link &link, const std::vector<std::string> &args)
{
    const int seconds = args.empty() ? 60 : std::stoi(args[0]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long last = -2;
    while (std::chrono::steady_clock::now() < end) {
        termios settings{};
        if (::tcgetattr(link.master, &settings) == 0) {
            const long now = bitsPerSecond(::cfgetospeed(&settings));
            if (now != last) {
                std::printf("speed %ld\n", now);
                std::fflush(stdout);
                last = now;
            }
        }
        chipsim::pauseMs(5);
    }
    return 0;
}

CHIPSIM_MODE("speed", speed);
