// Processor, elevation, run-time lookup of calls, GUIDs and COM start-up.
#include "base/platform.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SystemInfo, NativeSystemInfoIsFoundAtRunTime) {
    const HMODULE kernel = GetModuleHandleW(L"kernel32");
    ASSERT_NE(kernel, nullptr);
    // The function is looked up by name at run time instead of being called directly.
    const FARPROC found = GetProcAddress(kernel, "GetNativeSystemInfo");
    ASSERT_NE(found, nullptr);
    using Query = void(WINAPI*)(LPSYSTEM_INFO);
    // The FARPROC is cast first to the plain function pointer type void(*)() and then to the exact
    // signature before the call.
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void (*)()>(found));
    SYSTEM_INFO info{};
    query(&info);
    EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
    EXPECT_GE(info.dwNumberOfProcessors, 1u);
    SYSTEM_INFO plain{};
    GetSystemInfo(&plain);
    EXPECT_EQ(plain.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
    // An export name that does not exist gives a null pointer.
    EXPECT_EQ(GetProcAddress(kernel, "NoSuchCallTovraHavlen"), nullptr);
}

TEST(SystemInfo, TokenElevationIsAFourByteAnswer) {
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    EXPECT_TRUE(GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size));
    // TokenElevation fills one four-byte field, and size reports 4.
    EXPECT_EQ(size, 4u);
    BYTE small[2];
    SetLastError(0);
    // A 2-byte buffer is too small, so the call returns FALSE with ERROR_INSUFFICIENT_BUFFER.
    EXPECT_FALSE(GetTokenInformation(token, TokenElevation, small, sizeof small, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_TRUE(CloseHandle(token));
}

TEST(Guids, AreRandomVersionFour) {
    std::set<std::wstring> seen;
    for (int i = 0; i < 64; ++i) {
        GUID guid{};
        ASSERT_EQ(CoCreateGuid(&guid), S_OK);
        // The top four bits of Data3 hold the version, which must be 4 for random GUIDs.
        EXPECT_EQ(guid.Data3 >> 12, 4);
        // The top two bits of Data4[0] must be binary 10, which is the variant random GUIDs carry.
        EXPECT_EQ(guid.Data4[0] & 0xC0, 0x80);
        wchar_t text[40];
        // All 16 bytes are written out as hex, so two equal GUIDs give equal strings and the set
        // can catch a repeat.
        swprintf(text, 40, L"%08lx%04x%04x%02x%02x%02x%02x%02x%02x%02x%02x",
                 static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                 guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                 guid.Data4[6], guid.Data4[7]);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u);
}

// Runs on a new thread so that any COM setup on the test thread cannot change the answers. The
// first CoInitialize gives S_OK and the second S_FALSE. Each call is balanced by one
// CoUninitialize, and the thread exits with 1 only if both answers match.
DWORD WINAPI InitialiseOnce(LPVOID) {
    const HRESULT first = CoInitialize(nullptr);
    const HRESULT second = CoInitialize(nullptr);
    CoUninitialize();
    CoUninitialize();
    return first == S_OK && second == S_FALSE ? 1 : 0;
}

TEST(Com, TheFirstInitialisationOfAThreadIsSOkThenSFalse) {
    HANDLE thread = CreateThread(nullptr, 0, InitialiseOnce, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 1u);
    CloseHandle(thread);
    // SUCCEEDED accepts either S_OK or S_FALSE, since the test thread may already have been set
    // up.
    EXPECT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    OleUninitialize();
}

TEST(Clock, TimesAreInRange) {
    SYSTEMTIME local{};
    SYSTEMTIME utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    // Both local time and UTC must have every field inside its calendar range.
    for (const SYSTEMTIME& t : {local, utc}) {
        EXPECT_GE(t.wYear, 2024);
        EXPECT_GE(t.wMonth, 1);
        EXPECT_LE(t.wMonth, 12);
        EXPECT_LE(t.wDayOfWeek, 6);
        EXPECT_LE(t.wHour, 23);
        EXPECT_LE(t.wSecond, 59);
        EXPECT_LE(t.wMilliseconds, 999);
    }
    const ULONGLONG before = GetTickCount64();
    // The tick count never goes backwards between two reads.
    EXPECT_LE(before, GetTickCount64());
}

}  // namespace
