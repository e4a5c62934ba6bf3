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

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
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
std::vector<std::pair<std::string, std::string>> scenario(bool preProcessor)
{
    std::vector<std::pair<std::string, std::string>> keys;
    const char *path = std::getenv("OSTREL_FAKE_SCENARIO");
    if (!path)
        return keys;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const bool forPre = line.rfind("pre ", 0) == 0;
        if (forPre != preProcessor)
            continue;
        if (forPre)
            line = line.substr(4);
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
    for (const auto &[key, value] : scenario(true))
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

int compileMode(int argc, char **argv, const std::string &chip)
{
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
    for (const auto &[key, value] : scenario(false))
        if (key == "keywords")
            keywords = commandWords(value);
    Compilation c = compile(readAll(bas), chip, keywords);
    std::string summary = "Memory used = 12 bytes out of 2048";
    std::string errMode, asmMode;
    Outcome outcome;
    for (const auto &[key, value] : scenario(false)) {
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
