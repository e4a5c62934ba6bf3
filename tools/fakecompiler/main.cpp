// A stand-in compiler for the tests.
//
// Named kovrin<chip> (a link in a fixture's compiler_mac folder) and called with
// "-a -p -l -s <file>.bas" it reads the program and writes <file>.err (the summary line last)
// and <file>.asm (the symbol report). It knows:
//   name:                         a label
//   symbol name = value           a constant when value is a number, else a variable
//   debug / sertxd / serrcv ...   commands the symbol report names
//   #kovrin <type>                a directive; another chip type than its own is a syntax error
//   error <text>                  a compile error with that text at this line
//   tune <pin>,<tempo>[,%<8 bits>],($XX,...)
//                                 checked: the pin part the chip takes, tempo 1 to 15,
//                                 an optional LED mask, note bytes; else a syntax error
//   pwmout [pwmdiv4|16|64,] <pin>,<period 0-255>,<duty 0-1023>
//   readadc|readtemp <pin>,<byte or word variable>   touch16 <pin>,<word variable>
//   adcsetup = <number>           checked the same way: the pin one of the chip's
// An error gives a numbered report line and exit code 1.
//
// Under any other name it is a pre-processor: it logs, may rewrite the file it is given last,
// and exits as told.
//
// Environment:
//   OSTREL_FAKE_LOG       a file each run appends to: "pid" and its process id, "argv" and
//                         every argument, tab separated, then "bas" and the source file's
//                         bytes, escaped
//   OSTREL_FAKE_SCENARIO  a file of lines "key value" that force an outcome; lines beginning
//                         with "pre " are for the pre-processor, the others for the compiler:
//     exit N | output TEXT | sleep SECONDS | selfkill
//     err missing|empty|garbage|blanktail | summary TEXT
//     keywords PATH (a syntax definition: a statement must then start with one of its
//                    command words, a label, an assignment or a directive)
//     asm missing|empty|garbage|short | firm TEXT | bug TEXT
//     rewrite TEXT (pre-processor: the file becomes TEXT and a LF)
//   lines beginning with "dl " are for the download and the firmware check:
//     output TEXT | flood BYTES | sleep SECONDS | selfkill | exit N | silent | blockdelay MS
//
// As downloader, "-c<device> <file>.bas", it opens the device raw and speaks the simulated
// chip's line protocol (tools/chipsim/ModeChip.cpp): HELLO, then the program in BLOCK lines,
// one output line per block, then END; it ends "PASS - <chip> v<firmware> OK", or "line# 0"
// and the failure on the next line with exit code 1. "-f -c<device> <file>.bas" asks HELLO
// only and prints "Firmware KOVRIN-<chip> v<firmware>", or "Error: <text>" with exit code 1.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/syscall.h>
#include <termios.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

std::string lower(std::string s)
{
    for (char &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string &s)
{
    const auto start = s.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return {};
    return s.substr(start, s.find_last_not_of(" \t\r") - start + 1);
}

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeAll(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string escaped(const std::string &bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else
            out += char(c);
    }
    return out;
}

void logRun(int argc, char **argv, const std::string &source)
{
    const char *logPath = std::getenv("OSTREL_FAKE_LOG");
    if (!logPath)
        return;
    std::ofstream log(logPath, std::ios::app | std::ios::binary);
    log << "pid\t" << ::getpid() << '\n';
    log << "argv";
    for (int i = 0; i < argc; ++i)
        log << '\t' << argv[i];
    log << '\n';
    if (!source.empty())
        log << "bas\t" << escaped(readAll(source)) << '\n';
}

// The scenario's keys for this kind of run, in file order.
std::vector<std::pair<std::string, std::string>> scenario(const std::string &prefix)
{
    std::vector<std::pair<std::string, std::string>> keys;
    const char *path = std::getenv("OSTREL_FAKE_SCENARIO");
    if (!path)
        return keys;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const bool pre = line.rfind("pre ", 0) == 0;
        const bool dl = line.rfind("dl ", 0) == 0;
        if (prefix.empty() ? (pre || dl) : line.rfind(prefix, 0) != 0)
            continue;
        line = line.substr(prefix.size());
        const auto blank = line.find(' ');
        keys.emplace_back(line.substr(0, blank),
                          blank == std::string::npos ? std::string() : line.substr(blank + 1));
    }
    return keys;
}

// The forced outcome of a run; applied after the files are written.
struct Outcome {
    int exitCode = -1;
    std::string output;
    double sleepSeconds = 0;
    bool selfKill = false;
};

void finish(const Outcome &outcome, int exitCode)
{
    std::cout << outcome.output << std::flush;
    if (outcome.sleepSeconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(outcome.sleepSeconds));
    if (outcome.selfKill)
        ::kill(::getpid(), SIGKILL);
    std::exit(outcome.exitCode >= 0 ? outcome.exitCode : exitCode);
}

bool common(const std::string &key, const std::string &value, Outcome &outcome)
{
    if (key == "exit")
        outcome.exitCode = std::atoi(value.c_str());
    else if (key == "output")
        outcome.output += value + "\n";
    else if (key == "sleep")
        outcome.sleepSeconds = std::atof(value.c_str());
    else if (key == "selfkill")
        outcome.selfKill = true;
    else
        return false;
    return true;
}

int preProcess(int argc, char **argv)
{
    const std::string file = argc > 1 ? argv[argc - 1] : std::string();
    logRun(argc, argv, file);
    Outcome outcome;
    for (const auto &[key, value] : scenario("pre "))
        if (!common(key, value, outcome) && key == "rewrite" && !file.empty())
            writeAll(file, value + "\n");
    finish(outcome, 0);
    return 0;
}

bool isNumber(const std::string &s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The chip type a directive names, as this compiler's own name would write it.
bool sameChip(std::string named, const std::string &chip)
{
    named = lower(named);
    if (named.rfind("kovrin-", 0) == 0)
        named = named.substr(7);
    if (named == chip)
        return true;
    // The 28-pin compiler of a series also serves its 40-pin chip.
    return chip.rfind("28q", 0) == 0 && named == "40" + chip.substr(2);
}

// The words of the syntax definition's "Command" context.
std::set<std::string> commandWords(const std::string &definitionPath)
{
    std::set<std::string> words;
    const std::string xml = readAll(definitionPath);
    const auto context = xml.find("name=\"Command\"");
    if (context == std::string::npos)
        return words;
    const auto end = xml.find("</keywords>", context);
    const std::string open = "<string>", close = "</string>";
    for (auto at = xml.find(open, context); at != std::string::npos && at < end;
         at = xml.find(open, at)) {
        at += open.size();
        const auto stop = xml.find(close, at);
        if (stop == std::string::npos)
            break;
        words.insert(lower(xml.substr(at, stop - at)));
    }
    return words;
}

// The pin part a chip's tune command takes, by the compiler's chip name.
std::string tunePinPattern(const std::string &chip)
{
    if (chip == "08g" || chip == "08g2" || chip == "08g2lp")
        return "[0-3]";
    if (chip == "14g")
        return "[0-5]";
    if (chip == "18g" || chip == "20g" || chip == "28q1")
        return "[0-7]";
    if (chip == "14g2" || chip == "18g2" || chip == "20g2")
        return "[bc]\\.[0-7]";
    if (chip == "20q2")
        return "[a-c]\\.[0-7]";
    if (chip == "28q2")
        return "[a-d]\\.[0-7]";
    return "[^,]+";
}

bool validTune(const std::string &line, const std::string &chip)
{
    // The head by pattern; the byte list by hand, so a long tune cannot exhaust the stack.
    const std::regex head("tune\\s+" + tunePinPattern(chip) +
                              "\\s*,\\s*(1[0-5]|[1-9])\\s*(,\\s*%[01]{8}\\s*)?,\\s*\\(",
                          std::regex::icase);
    std::smatch m;
    if (!std::regex_search(line, m, head, std::regex_constants::match_continuous))
        return false;
    size_t at = size_t(m.length(0));
    auto blanks = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
    };
    for (;;) {
        blanks();
        if (at + 3 > line.size() || line[at] != '$' || !std::isxdigit((unsigned char)line[at + 1]) ||
            !std::isxdigit((unsigned char)line[at + 2]))
            return false;
        at += 3;
        blanks();
        if (at < line.size() && line[at] == ',') {
            ++at;
            continue;
        }
        break;
    }
    if (at >= line.size() || line[at] != ')')
        return false;
    ++at;
    blanks();
    return at == line.size() || line[at] == '\'';
}

// A pin the chip has: an input channel number, or a port pin where the chip names its pins by
// port.
std::string pinPattern(const std::string &chip)
{
    const std::string channel = "(1[0-5]|[0-9])";
    if (chip == "14g2" || chip == "18g2" || chip == "20g2")
        return "(" + channel + "|[bc]\\.[0-7])";
    if (chip == "20q2")
        return "(" + channel + "|[a-c]\\.[0-7])";
    if (chip == "28q2")
        return "(" + channel + "|[a-d]\\.[0-7])";
    return channel;
}

bool inRange(const std::string &digits, long most)
{
    return !digits.empty() && digits.size() < 6 && std::stol(digits) <= most;
}

// The input and output commands the wizards write, by their first word; true when the line
// is one of them and well formed, false when it is malformed, nothing when another command.
std::optional<bool> validInputOutput(const std::string &line, const std::string &firstLow,
                                     const std::string &chip)
{
    const std::string pin = pinPattern(chip);
    const std::string tail = "\\s*('.*)?$";
    std::smatch m;
    if (firstLow == "pwmout") {
        const std::regex form("pwmout\\s+(pwmdiv(4|16|64)\\s*,\\s*)?" + pin +
                                  "\\s*,\\s*([0-9]+)\\s*,\\s*([0-9]+)" + tail,
                              std::regex::icase);
        if (!std::regex_match(line, m, form))
            return false;
        return inRange(m[m.size() - 3].str(), 255) && inRange(m[m.size() - 2].str(), 1023);
    }
    if (firstLow == "readadc" || firstLow == "readtemp")
        return std::regex_match(line, std::regex(firstLow + "\\s+" + pin +
                                                     "\\s*,\\s*(b|w)([0-9]|1[0-9]|2[0-7])" + tail,
                                                 std::regex::icase));
    if (firstLow == "touch16")
        return std::regex_match(line, std::regex("touch16\\s+" + pin +
                                                     "\\s*,\\s*w([0-9]|1[0-3])" + tail,
                                                 std::regex::icase));
    if (firstLow == "adcsetup")
        return std::regex_match(line, std::regex("adcsetup\\s*=\\s*(%[01]{1,16}|\\$[0-9a-f]{1,4}|"
                                                 "[0-9]{1,5})" + tail,
                                                 std::regex::icase));
    return std::nullopt;
}

struct Compilation {
    std::string asmText = "#REM symbol report\n";
    std::string errText;
    bool failed = false;
};

void compileError(Compilation &c, int lineNumber, const std::string &sourceLine,
                  const std::string &text)
{
    c.errText += sourceLine + "\n    ^\n";
    c.errText += "line# " + std::to_string(lineNumber) + ", col 1 Error: " + text + "\n";
    c.failed = true;
}

Compilation compile(const std::string &source, const std::string &chip,
                    const std::set<std::string> &keywords)
{
    Compilation c;
    std::istringstream in(source);
    std::string raw;
    int number = 0;
    while (!c.failed && std::getline(in, raw)) {
        ++number;
        const std::string line = trim(raw);
        const std::string low = lower(line);
        if (line.empty() || line[0] == '\'' || line[0] == ';' || low.rfind("rem", 0) == 0)
            continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        const std::string firstLow = lower(first);
        if (firstLow == "#kovrin") {
            std::string named;
            words >> named;
            if (!sameChip(named, chip))
                compileError(c, number, line, "Syntax Error");
            c.asmText += "#KOVRIN\t" + named + "\n";
        } else if (firstLow == "error") {
            compileError(c, number, line, trim(line.substr(5, line.find('\'') - 5)));
        } else if (first.size() > 1 && first.back() == ':') {
            c.asmText += "#LABEL\t" + first.substr(0, first.size() - 1) + "\t" +
                         std::to_string(number - 1) + "\n";
        } else if (firstLow == "symbol") {
            std::string name, equals, value;
            words >> name >> equals >> value;
            if (equals != "=" || value.empty())
                compileError(c, number, line, "Syntax Error");
            else
                c.asmText += (isNumber(value) ? "#SYMCON\t" : "#SYMVAR\t") + name + "\t" +
                             value + "\n";
        } else if (firstLow == "debug" || firstLow == "sertxd" || firstLow == "serrcv") {
            c.asmText += std::to_string(number) + "\t" + firstLow + "\n";
        } else if (firstLow == "tune") {
            if (!validTune(line, chip))
                compileError(c, number, line, "Syntax Error");
        } else if (const auto valid = validInputOutput(line, firstLow, chip)) {
            if (!*valid)
                compileError(c, number, line, "Syntax Error");
        } else if (!keywords.empty() && first[0] != '#' && !keywords.count(firstLow) &&
                   first.find('=') == std::string::npos &&
                   trim(line.substr(first.size())).rfind('=', 0) != 0) {
            compileError(c, number, line, "Syntax Error");
        }
    }
    return c;
}

std::string upper(std::string s)
{
    for (char &ch : s)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

int downloadMode(int argc, char **argv, const std::string &chip);

int compileMode(int argc, char **argv, const std::string &chip)
{
    const bool download = (argc == 3 && std::string(argv[1]).rfind("-c", 0) == 0) ||
                          (argc == 4 && std::string(argv[1]) == "-f" &&
                           std::string(argv[2]).rfind("-c", 0) == 0);
    if (download)
        return downloadMode(argc, argv, chip);
    const bool compileArgs = argc == 6 && std::string(argv[1]) == "-a" &&
                             std::string(argv[2]) == "-p" && std::string(argv[3]) == "-l" &&
                             std::string(argv[4]) == "-s";
    const std::string bas = argc > 1 ? argv[argc - 1] : std::string();
    logRun(argc, argv, compileArgs ? bas : std::string());
    if (!compileArgs) {
        std::cout << "usage: kovrin" << chip << " -a -p -l -s <file>.bas\n";
        return 2;
    }
    const std::string base = bas.size() > 4 ? bas.substr(0, bas.size() - 4) : bas;
    std::set<std::string> keywords;
    for (const auto &[key, value] : scenario(""))
        if (key == "keywords")
            keywords = commandWords(value);
    Compilation c = compile(readAll(bas), chip, keywords);
    std::string summary = "Memory used = 12 bytes out of 2048";
    std::string errMode, asmMode;
    Outcome outcome;
    for (const auto &[key, value] : scenario("")) {
        if (common(key, value, outcome))
            continue;
        if (key == "err")
            errMode = value;
        else if (key == "asm")
            asmMode = value;
        else if (key == "summary")
            summary = value;
        else if (key == "firm")
            c.asmText += "#FIRM " + value + "\n";
        else if (key == "bug")
            c.asmText += "#BUG " + value + "\n";
    }
    if (!c.failed)
        c.errText = "KOVRIN-" + upper(chip) + " compiler\nSyntax checked okay\n" + summary + "\n";

    const std::string garbage("\xff\xfe\x00\x01line#\x80 Error\r\x1b[0m\xc3", 16);
    if (errMode == "empty")
        writeAll(base + ".err", "");
    else if (errMode == "garbage")
        writeAll(base + ".err", garbage);
    else if (errMode == "blanktail")
        writeAll(base + ".err", c.errText + "   \n\t\n");
    else if (errMode != "missing")
        writeAll(base + ".err", c.errText);

    if (asmMode == "empty")
        writeAll(base + ".asm", "");
    else if (asmMode == "garbage")
        writeAll(base + ".asm", garbage);
    else if (asmMode == "short")
        writeAll(base + ".asm", c.asmText + "#SYMVAR\tlonely\n#LABEL\n#FIRM B\n#BUG\n#LABEL\tx\n");
    else if (asmMode != "missing" && !c.failed)
        writeAll(base + ".asm", c.asmText);

    finish(outcome, c.failed ? 1 : 0);
    return 0;
}

// The downloader runs as an ordinary user would, so that a device held exclusively refuses it.
void dropSysAdmin()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (::syscall(SYS_capget, &header, caps) != 0)
        return;
    caps[CAP_SYS_ADMIN / 32].effective &= ~(1u << (CAP_SYS_ADMIN % 32));
    caps[CAP_SYS_ADMIN / 32].permitted &= ~(1u << (CAP_SYS_ADMIN % 32));
    ::syscall(SYS_capset, &header, caps);
}

struct Line {
    int fd = -1;
    std::string pending;
    enum Result { Ok, Silent, HungUp };
    // The next line from the chip, waiting at most timeoutMs.
    Result read(std::string &line, int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto lf = pending.find('\n');
            if (lf != std::string::npos) {
                line = pending.substr(0, lf);
                pending.erase(0, lf + 1);
                return Ok;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0)
                return Silent;
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, int(left));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return Silent;
            char buffer[512];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (n <= 0)
                return HungUp;
            pending.append(buffer, size_t(n));
        }
    }
    bool write(const std::string &line)
    {
        const std::string bytes = line + "\n";
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }
};

std::string pairForm(std::string type)
{
    type = upper(type);
    if ((type.rfind("28Q", 0) == 0 || type.rfind("40Q", 0) == 0) && type.size() <= 4)
        return "28" + type.substr(2) + " (40" + type.substr(2) + ")";
    return type;
}

int downloadMode(int argc, char **argv, const std::string &chip)
{
    const bool firmwareCheck = argc == 4;
    const std::string device = std::string(argv[argc - 2]).substr(2);
    const std::string bas = argv[argc - 1];
    logRun(argc, argv, bas);
    Outcome outcome;
    bool silent = false;
    int blockDelayMs = 40;
    long flood = 0;
    for (const auto &[key, value] : scenario("dl ")) {
        if (common(key, value, outcome))
            continue;
        if (key == "silent")
            silent = true;
        else if (key == "blockdelay")
            blockDelayMs = std::atoi(value.c_str());
        else if (key == "flood")
            flood = std::atol(value.c_str());
    }
    if (silent) {
        outcome.output.clear();
        finish(outcome, 0);
    }
    std::cout << outcome.output << std::flush;
    outcome.output.clear();
    if (flood > 0) {
        std::string chunk;
        unsigned seed = 7;
        for (long i = 0; i < flood; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Any byte but the markers' letters, a line break now and then.
            char c = char((seed >> 16) & 0xff);
            if (i % 80 == 79)
                c = '\n';
            else if (c == '#' || c == '-' || c == '\r' || c == '\n')
                c = '.';
            chunk += c;
            if (chunk.size() >= 65536) {
                std::cout << chunk << std::flush;
                chunk.clear();
            }
        }
        std::cout << chunk << std::flush;
    }
    if (outcome.sleepSeconds > 0 || outcome.selfKill)
        finish(outcome, 0);

    auto fail = [&](const std::string &text) {
        if (firmwareCheck)
            std::cout << "Error: " << text << "\n" << std::flush;
        else
            std::cout << "line# 0\n" << text << "\n" << std::flush;
        std::exit(outcome.exitCode >= 0 ? outcome.exitCode : 1);
    };

    dropSysAdmin();
    Line line;
    line.fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (line.fd < 0) {
        if (errno == EBUSY)
            fail("Serial port " + device + " is busy");
        fail("Cannot open " + device + ": " + std::strerror(errno));
    }
    termios raw{};
    if (::tcgetattr(line.fd, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(line.fd, TCSANOW, &raw);
    }
    ::tcflush(line.fd, TCIOFLUSH);
    std::cout << "Connecting to " << device << "\n" << std::flush;

    auto answer = [&](const std::string &expected) {
        std::string reply;
        const Line::Result result = line.write(expected == "KOVRIN" ? "HELLO" : expected)
                                        ? line.read(reply, 2000)
                                        : Line::HungUp;
        if (result == Line::Silent)
            fail("No response from hardware on " + device);
        if (result == Line::HungUp)
            fail("Hardware connection lost on " + device);
        return reply;
    };
    std::istringstream hello(answer("KOVRIN"));
    std::string word, type, firmware;
    hello >> word >> type >> firmware;
    if (word != "KOVRIN" || type.empty())
        fail("No response from hardware on " + device);
    if (firmwareCheck) {
        std::cout << "Firmware KOVRIN-" << upper(type) << " v" << firmware << "\n" << std::flush;
        finish(outcome, 0);
    }
    if (!sameChip(lower(type), chip))
        fail("Incorrect Hardware Connected - kovrin-" + lower(type));

    const std::string program = readAll(bas);
    const size_t blocks = (program.size() + 15) / 16;
    static const char digits[] = "0123456789abcdef";
    for (size_t b = 0; b < blocks; ++b) {
        std::string block = "BLOCK ";
        for (unsigned char c : program.substr(b * 16, 16)) {
            block += digits[c >> 4];
            block += digits[c & 15];
        }
        if (answer(block) != "ACK")
            fail("No response from hardware on " + device);
        std::cout << "Block " << b + 1 << " of " << blocks << " written\n" << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(blockDelayMs));
    }
    if (answer("END") != "DONE")
        fail("No response from hardware on " + device);
    std::cout << "PASS - " << pairForm(type) << " v" << firmware << " OK\n" << std::flush;
    finish(outcome, 0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::string name = argv[0];
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    if (name.rfind("kovrin", 0) == 0)
        return compileMode(argc, argv, lower(name.substr(6)));
    return preProcess(argc, argv);
}
