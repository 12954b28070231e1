#include "tests/support/fake_browser_run.h"

#include "tests/support/test_folders.h"

std::wstring ProgramFolder() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self);
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

std::string WaitForParameters(const std::wstring& program) {
    // The browser runs in a process of its own; its finished record is the signal.
    const std::wstring record = program + L".args";
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!PathFileExistsW(record.c_str())) {
        if (GetTickCount64() > deadline) return "<not started>";
        Sleep(10);
    }
    const std::string parameters = ReadFileBytes(record);
    DeleteFileW(record.c_str());
    return parameters;
}
