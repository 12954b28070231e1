// Stands in for an outside browser: records the parameter text it was started with
// in "<its own path>.args". The record appears whole (written aside, then renamed),
// so the test can wait for the file itself.
#include "base/platform.h"
#include "base/scoped_handle.h"

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR parameters, int) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring text(parameters ? parameters : L"");
    std::string utf8(
        static_cast<size_t>(WideCharToMultiByte(
            CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &utf8[0],
                        static_cast<int>(utf8.size()), nullptr, nullptr);
    const std::wstring record = std::wstring(self) + L".args";
    const std::wstring part = record + L".part";
    {
        const ScopedHandle file(CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        WriteFile(file.get(), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
    MoveFileExW(part.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING);
    return 0;
}
