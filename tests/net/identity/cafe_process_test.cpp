// The process probes of the cafe detection over a described process list.
#include "base/platform.h"
#include "net/identity/cafe_probes.h"
#include "net/identity/net_cafe.h"
#include "tests/net/identity/fake_host.h"
#include "tests/net/identity/machine_key.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Process names reach the platform layer as the UTF-8 the kernel keeps.
std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

class CafeProcesses : public ::testing::Test {
protected:
    void SetUp() override { UseOwnRegistryStore(); }
};

TEST_F(CafeProcesses, NamesMatchExactlyWithCase) {
    FakeHost host;
    host.AddProcess(10, {"C:\\Program Files\\Menu\\qqmenu.exe"}, "qqmenu.exe");
    host.AddProcess(11, {"/opt/bar/QQmenu.exe.bak"}, "QQmenu.exe.bak");
    host.AddProcess(12, {"/usr/bin/xQQmenu.exe"}, "xQQmenu.exe");
    EXPECT_FALSE(IsProcessRunning(L"QQmenu.exe"));
    EXPECT_TRUE(IsProcessRunning(L"qqmenu.exe"));
    EXPECT_FALSE(IsNetCafe());
    host.AddProcess(13, {"C:\\Program Files\\Menu\\QQmenu.exe", "/tray"}, "QQmenu.exe");
    EXPECT_TRUE(IsProcessRunning(L"QQmenu.exe"));
    EXPECT_TRUE(IsNetCafe());
}

// Each process probe on its own makes the machine a cafe.
TEST_F(CafeProcesses, EachProcessProbeFindsItsProgram) {
    int processProbes = 0;
    for (const CafeProbe& probe : kCafeProbes) {
        if (probe.kind != CafeTraceKind::Process) continue;
        ++processProbes;
        FakeHost host;
        host.AddProcess(1, {"/sbin/init"}, "init");
        EXPECT_FALSE(IsNetCafe());
        host.AddProcess(4242, {"C:\\Cafe\\" + Utf8(probe.trace)}, "cafe");
        EXPECT_TRUE(IsNetCafe()) << Utf8(probe.trace);
    }
    EXPECT_EQ(processProbes, 11);
}

}  // namespace
