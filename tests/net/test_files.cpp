#include "tests/net/test_files.h"

#include "base/guid_text.h"
#include "base/platform.h"
#include "base/scoped_handle.h"

std::wstring NewTempFolder() {
    WCHAR temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"th-net-" + CreateGuidString() + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReadWholeFile(const std::wstring& path, std::string* content) {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.valid()) return false;
    content->clear();
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        content->append(buffer, got);
    }
    return true;
}

bool WriteWholeFile(const std::wstring& path, const std::string& content) {
    ScopedHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    return file.valid() &&
           WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written,
                     nullptr) &&
           written == content.size();
}

bool IsPortalPattern(const std::string& body) {
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != static_cast<char>(i % 251)) return false;
    }
    return true;
}
