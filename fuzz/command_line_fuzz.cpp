// Command lines come from whoever starts the client (the installer, the shell, a
// user's shortcut). Splitting follows the Windows rules whatever the text; an
// argument quoted by our rules splits back to itself; and splitting the joined
// arguments of a split gives the same arguments again.
#include "fuzz/fuzz_support.h"
#include "sys/command_line.h"
#include "sys/command_line_split.h"
#include "sys/text_convert.h"

#include <string>
#include <vector>

namespace {

using fuzz::Require;

// The program as the first argument: it knows no escapes, only enclosing quotes.
std::wstring ProgramText(const std::wstring& program) {
    if (program.empty() || program.find_first_of(L" \t") != std::wstring::npos) {
        return L"\"" + program + L"\"";
    }
    return program;
}

std::wstring Join(const std::vector<std::wstring>& arguments) {
    std::wstring line = ProgramText(arguments.at(0));
    for (size_t i = 1; i < arguments.size(); ++i) line += L" " + port::QuoteArgument(arguments[i]);
    return line;
}

}  // namespace

// The input is the command line as UTF-8; after a zero byte, arguments to quote.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::Parts(data, size, 2);
    for (const std::wstring& line : {port::WideFromUtf8(parts[0]), fuzz::Widen(parts[0])}) {
        const std::vector<std::wstring> arguments = port::SplitCommandLine(line);
        Require(!arguments.empty(), "there is always a program");
        Require(arguments[0].find(L'"') == std::wstring::npos || line[0] != L'"',
                "a quoted program holds no quote");
        // A program name with a quote inside cannot be written again unquoted.
        if (arguments[0].find(L'"') != std::wstring::npos) continue;
        Require(port::SplitCommandLine(Join(arguments)) == arguments,
                "split, joined and split again gives the same arguments");
    }

    // Arguments of our own, quoted and split back.
    std::vector<std::wstring> mine{L"C:\\Program Files\\TovraHavlen.exe"};
    std::wstring argument;
    for (const wchar_t c : port::WideFromUtf8(parts[1])) {
        if (c == L'\n') {
            mine.push_back(argument);
            argument.clear();
        } else {
            argument += c;
        }
    }
    mine.push_back(argument);
    Require(port::SplitCommandLine(Join(mine)) == mine, "quoted arguments split back unchanged");
    return 0;
}
