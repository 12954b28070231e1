/*
 * Waits on a named auto-reset event for a fake browser's signal, then reads and deletes its
 * ".args" record.
 */
#include "tests/app/fake_browser_run.h"

#include "tests/app/test_folders.h"

std::wstring ProgramFolder() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self);
    // Keeps the trailing backslash; when none is found, npos + 1 wraps to 0 and the result is
    // empty.
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

FakeBrowserWatch::FakeBrowserWatch()
    : m_done(CreateEventW(nullptr, FALSE, FALSE, L"TovraHavlenFakeBrowser")) {}

std::string FakeBrowserWatch::WaitForParameters(const std::wstring& program) {
    if (WaitForSingleObject(m_done.get(), 30000) != WAIT_OBJECT_0) return "<not started>";
    const std::wstring record = program + L".args";
    const std::string parameters = ReadFileBytes(record);
    DeleteFileW(record.c_str());
    return parameters;
}
