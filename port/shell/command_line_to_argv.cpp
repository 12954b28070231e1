/*
 * Splits a command line into words and returns them in one allocated block: a null-terminated
 * array of pointers followed by the texts they point at, with the count passed back through
 * numArgs.
 */
#include <port/errors.h>
#include <port/process.h>
#include <port/shell.h>

#include "sys/command_line_split.h"

#include <cstdlib>
#include <cstring>
#include <vector>

LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* numArgs) {
    if (numArgs == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // An empty command line stands for the program alone.
    std::vector<std::wstring> arguments;
    if (commandLine == nullptr || *commandLine == L'\0') {
        WCHAR path[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
        arguments.emplace_back(path, length);
    } else {
        arguments = port::SplitCommandLine(commandLine);
    }
    // One block, freed by one LocalFree: the pointers, then the texts.
    size_t bytes = (arguments.size() + 1) * sizeof(LPWSTR);
    // With two words of 3 and 5 characters, the block holds three pointers, then 4 and 6
    // characters, terminators included.
    for (const std::wstring& argument : arguments) bytes += (argument.size() + 1) * sizeof(WCHAR);
    auto* block = static_cast<LPWSTR*>(std::malloc(bytes));
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The texts start right after the pointer array and its null entry.
    auto* text = reinterpret_cast<WCHAR*>(block + arguments.size() + 1);
    for (size_t i = 0; i < arguments.size(); ++i) {
        block[i] = text;
        std::memcpy(text, arguments[i].c_str(), (arguments[i].size() + 1) * sizeof(WCHAR));
        text += arguments[i].size() + 1;
    }
    block[arguments.size()] = nullptr;
    *numArgs = static_cast<int>(arguments.size());
    return block;
}
