#include "sys/command_line.h"

#include <port/process.h>

#include "sys/path_map.h"
#include "sys/text_convert.h"

#include <unistd.h>

#include <climits>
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

void SetProcessArguments(int argc, char** argv) {
    ProcessCommandLine& line = Stored();
    line.full = QuoteArgument(WindowsPathFromUnix(SelfExecutable()));
    line.afterProgram.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line.afterProgram += L' ';
        line.afterProgram += QuoteArgument(WideFromUtf8(argv[i]));
    }
    if (!line.afterProgram.empty()) line.full += L' ' + line.afterProgram;
}

LPWSTR CommandLineAfterProgram() { return Stored().afterProgram.data(); }

}  // namespace port

LPWSTR GetCommandLineW() {
    port::ProcessCommandLine& line = port::Stored();
    if (line.full.empty()) {
        // Not started through our main (a test program): the program alone.
        line.full = port::QuoteArgument(port::WindowsPathFromUnix(port::SelfExecutable()));
    }
    return line.full.data();
}
