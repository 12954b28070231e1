/*
 * Creates a per-test folder under the temp folder and turns names in it into two forms: Windows
 * paths for the calls under test, and native std::filesystem paths for direct checks. On Linux,
 * wide names are converted to and from UTF-8 with the platform's conversion calls, and paths are
 * shown under drive Z: with backslashes. A global test environment also points XDG_CONFIG_HOME at
 * a per-process folder before any test runs. UniqueName supplies each folder's suffix, and
 * ProgramBesideTest finds programs in the running test program's own folder.
 */
#include "tests/support/scratch_folder.h"

#include "base/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Linux paths are UTF-8 bytes; the standard library would convert through the
// C locale, which knows no Chinese, so the tests convert themselves.
std::wstring WindowsPath(const std::filesystem::path& path) {
#ifdef _WIN32
    return path.wstring();
#else
    const std::string bytes = path.string();
    // Two wide characters are reserved for the drive prefix, and UTF-8 never yields more UTF-16
    // units than it has bytes, so bytes.size() more is room enough.
    std::wstring text(bytes.size() + 2, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                      text.data() + 2, static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(n) + 2);
    // The prefix and the slash swap below turn "/tmp/a" (6 bytes, n = 6, size 8) into "Z:\tmp\a".
    text[0] = L'Z';
    text[1] = L':';
    for (wchar_t& c : text) {
        if (c == L'/') c = L'\\';
    }
    return text;
#endif
}

std::filesystem::path Child(const std::filesystem::path& folder, const std::wstring& name) {
#ifdef _WIN32
    return folder / name;
#else
    // The first call passes a null buffer to measure the UTF-8 length, and the second converts
    // into a string of exactly that size.
    const int size = WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), bytes.data(), size,
                        nullptr, nullptr);
    return folder / bytes;
#endif
}

#ifndef _WIN32
// The store of the registry is a folder of files on Linux: every test program gets
// its own, so tests never see the user's registry nor each other's.
class IsolatedRegistry : public testing::Environment {
public:
    void SetUp() override {
        // Keyed by process id, so test programs running side by side get separate folders; the
        // variable is set in SetUp, before any test reads it.
        folder_ = std::filesystem::temp_directory_path() /
                  ("th-winapi-config-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

private:
    std::filesystem::path folder_;
};
// Registering during static initialization makes gtest run SetUp before the first test and
// TearDown after the last; gtest owns the environment from here on.
const auto* const g_isolatedRegistry = testing::AddGlobalTestEnvironment(new IsolatedRegistry);
#endif

}  // namespace

std::wstring UniqueName() {
    GUID guid{};
    CoCreateGuid(&guid);
    wchar_t text[40];
    // Prints 24 hex digits: Data1 as 8, Data2 and Data3 as 4 each, and bytes 0, 1, 6 and 7 of
    // Data4 as 2 each, which fits the 40-character buffer with its terminator.
    swprintf(text, 40, L"%08lx%04x%04x%02x%02x%02x%02x", static_cast<unsigned long>(guid.Data1),
             guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[6], guid.Data4[7]);
    return text;
}

ScratchFolder::ScratchFolder()
    : folder_(Child(std::filesystem::temp_directory_path(), L"th-winapi-" + UniqueName())) {
    std::filesystem::create_directories(folder_);
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::wstring ScratchFolder::Path(const std::wstring& name) const {
    // An empty name stands for the folder itself, without going through Child.
    return WindowsPath(name.empty() ? folder_ : Child(folder_, name));
}

std::filesystem::path ScratchFolder::Native(const std::wstring& name) const {
    return folder_ / name;
}

void ScratchFolder::WriteBytes(const std::wstring& name, const std::string& bytes) const {
    // trunc replaces any earlier content; the stream flushes and closes when out leaves scope.
    std::ofstream out(Native(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchFolder::ReadBytes(const std::wstring& name) const {
    std::ifstream in(Native(name), std::ios::binary);
    // A file that cannot be opened yields an empty string, since the iterator starts at end of
    // stream.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::wstring ProgramBesideTest(const std::wstring& name) {
    wchar_t self[MAX_PATH];
    // A null module handle asks for the path of the running test program itself.
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    // Keeps everything up to and including the last backslash; with none, npos + 1 wraps to 0 and
    // the whole path is erased, leaving just the name. For "Z:\build\core_tests" and "probe" the
    // Linux result is "Z:\build\probe".
    path.erase(path.find_last_of(L'\\') + 1);
#ifdef _WIN32
    return path + name + L".exe";
#else
    return path + name;
#endif
}
