/*
 * Splits a Windows command line into its words. The program name is read first under its own
 * rules, with no escapes. Each later argument is then built one character at a time, while the
 * loop tracks a run of backslashes and whether quoting is open.
 */
#include "sys/command_line_split.h"

namespace port {
namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
    std::vector<std::wstring> arguments;
    size_t i = 0;
    std::wstring program;
    // A quoted program runs to the closing quote, or to the end of the line if there is none. For
    // `"a b"c d`, the program is `a b`, and `c` starts the next argument because i stops just past
    // the quote.
    if (i < line.size() && line[i] == L'"') {
        const size_t close = line.find(L'"', i + 1);
        program =
            line.substr(i + 1, close == std::wstring::npos ? std::wstring::npos : close - i - 1);
        i = close == std::wstring::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && !IsBlank(line[i])) program += line[i++];
    }
    arguments.push_back(program);

    for (;;) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        std::wstring argument;
        bool quoted = false;
        size_t backslashes = 0;
        for (; i < line.size(); ++i) {
            const wchar_t c = line[i];
            // Backslashes are counted rather than added, because their meaning depends on whether
            // a quote follows them.
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            if (c == L'"') {
                // For three backslashes and then a quote, one backslash is added and the odd count
                // makes the quote literal.
                argument.append(backslashes / 2, L'\\');
                const bool escaped = backslashes % 2 == 1;
                backslashes = 0;
                if (escaped) {
                    argument += L'"';
                } else if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
                    // Two quotes inside quoting: a literal quote, and quoting ends.
                    argument += L'"';
                    quoted = false;
                    ++i;
                } else {
                    quoted = !quoted;
                }
                continue;
            }
            // Backslashes that are not followed by a quote are kept as they are.
            argument.append(backslashes, L'\\');
            backslashes = 0;
            // The blank is left in place here, and the outer loop skips it before the next
            // argument.
            if (!quoted && IsBlank(c)) break;
            argument += c;
        }
        // Backslashes at the very end of the line stay literal.
        argument.append(backslashes, L'\\');
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace port
