// A program that records how it was started, for the tests of CreateProcessW and
// ShellExecute: its command line, then each argument as the Windows rules split
// it, one per line in UTF-8, into the file named by its last argument. Its exit
// code is the number of arguments.
#include "base/platform.h"

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    const std::wstring line = GetCommandLineW();
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(line.c_str(), &count);
    if (arguments == nullptr || count < 2) return 255;
    std::wstring record = line + L"\n";
    for (int i = 1; i < count; ++i) record += std::wstring(arguments[i]) + L"\n";
    const std::wstring output = arguments[count - 1];
    LocalFree(arguments);

    const int size = WideCharToMultiByte(CP_UTF8, 0, record.data(), static_cast<int>(record.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, record.data(), static_cast<int>(record.size()), bytes.data(),
                        size, nullptr, nullptr);
    HANDLE file = CreateFileW(output.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 254;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return count - 1;
}
