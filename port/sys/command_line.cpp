#include "sys/command_line.h"

#include <port/process.h>

#include "sys/command_line_split.h"
#include "sys/path_map.h"
#include "sys/text_convert.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <cstdlib>
#include <mutex>

namespace port {
namespace {

struct ProcessCommandLine {
    std::wstring full;
    std::wstring afterProgram;
};

ProcessCommandLine& Stored() {
    static ProcessCommandLine line;
    return line;
}

std::string SelfExecutable() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::wstring QuoteArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

// The text after the program and the blanks that follow it, as wWinMain gets it.
std::wstring AfterProgram(const std::wstring& line) {
    size_t i = 0;
    if (!line.empty() && line[0] == L'"') {
        const size_t close = line.find(L'"', 1);
        i = close == std::wstring::npos ? line.size() : close + 1;
    }
    while (i < line.size() && line[i] != L' ' && line[i] != L'\t') ++i;
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
    return line.substr(i);
}

// The exact command line our parent gave, when it is the one argv came from.
bool TakeExactCommandLine(int argc, char** argv, ProcessCommandLine& line) {
    const char* exact = std::getenv(kCommandLineVariable);
    if (exact == nullptr) return false;
    const std::wstring text = WideFromUtf8(exact);
    // Our own children must not inherit it.
    unsetenv(kCommandLineVariable);
    const std::vector<std::wstring> words = SplitCommandLine(text);
    if (words.size() != static_cast<size_t>(argc)) return false;
    for (int i = 1; i < argc; ++i) {
        if (words[static_cast<size_t>(i)] != WideFromUtf8(argv[i])) return false;
    }
    line.full = text;
    line.afterProgram = AfterProgram(text);
    return true;
}

void SetProcessArguments(int argc, char** argv) {
    ProcessCommandLine& line = Stored();
    if (TakeExactCommandLine(argc, argv, line)) return;
    line.full = QuoteArgument(WindowsPathFromUnix(SelfExecutable()));
    line.afterProgram.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line.afterProgram += L' ';
        line.afterProgram += QuoteArgument(WideFromUtf8(argv[i]));
    }
    if (!line.afterProgram.empty()) line.full += L' ' + line.afterProgram;
}

LPWSTR CommandLineAfterProgram() {
    return Stored().afterProgram.data();
}

}  // namespace port

LPWSTR GetCommandLineW() {
    port::ProcessCommandLine& line = port::Stored();
    if (line.full.empty()) {
        // Asked before main ran (the client's static construction reads its
        // switches) or in a program with a main of its own: the kernel keeps argv.
        std::ifstream file("/proc/self/cmdline", std::ios::binary);
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(file, argument, '\0');)
            arguments.push_back(argument);
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        port::SetProcessArguments(static_cast<int>(argv.size()), argv.data());
    }
    return line.full.data();
}
