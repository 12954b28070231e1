// Internet-cafe detection: the probe list, and the registry probes against a
// registry of the test's own.
#include "net/identity/cafe_probes.h"
#include "net/identity/net_cafe.h"
#include "tests/net/identity/machine_key.h"

#ifndef _WIN32
#include "tests/net/identity/fake_host.h"
#endif

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr CafeTraceKind kKey = CafeTraceKind::RegistryKey;
constexpr CafeTraceKind kProcess = CafeTraceKind::Process;

TEST(CafeProbes, TheListInItsOrder) {
    const CafeProbe expected[] = {
        {kKey, L"SOFTWARE\\Hintsoft\\PubwinClient"},
        {kKey, L"SOFTWARE\\Hintsoft\\pubwin"},
        {kKey, L"SOFTWARE\\Sicent\\wx2004Clt"},
        {kKey, L"SOFTWARE\\MpSoft\\smenu"},
        {kKey, L"SOFTWARE\\Microsoft\\jingzu"},
        {kKey, L"SOFTWARE\\iCafe8"},
        {kKey, L"SOFTWARE\\Goyoo\\i8desk"},
        {kKey, L"SOFTWARE\\Hintsoft1\\XunShanPro"},
        {kKey, L"SOFTWARE\\SyncExpertNetBar"},
        {kKey, L"SOFTWARE\\EYOOCLIENTSTATUS"},
        {kKey, L"SOFTWARE\\Richtech"},
        {kKey, L"SOFTWARE\\杭州顺网信息技术有限公司\\网维大师蝌蚪娱乐平台"},
        {kKey, L"SOFTWARE\\Sicent\\WxAdv"},
        {kKey, L"SOFTWARE\\Grabsun\\Netsense"},
        {kProcess, L"娱乐中心.exe"},
        {kProcess, L"网吧游戏外挂总管管理器.exe"},
        {kProcess, L"QQmenu.exe"},
        {kProcess, L"Txwu.exe"},
        {kProcess, L"网吧游戏管理专家2006.exe"},
        {kProcess, L"connetbar.exe"},
        {kKey, L"SOFTWARE\\MpSoft\\scon"},
        {kProcess, L"wbc.exe"},
        {kProcess, L"sunflowerTools.exe"},
        {kKey, L"SOFTWARE\\MpSoft\\VOD"},
        {kProcess, L"LBSserver.exe"},
        {kKey, L"\\QvodNetBar\\install"},
        {kProcess, L"TLnbLdr.exe"},
        {kProcess, L"DeepinStatus.exe"},
        {kKey, L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\网升游戏更新客户端"},
        {kKey, L"\\SOFTWARE\\sicent.com"},
    };
    static_assert(sizeof(expected) / sizeof(expected[0]) == kCafeProbeCount, "30 probes");
    for (std::size_t i = 0; i < kCafeProbeCount; ++i) {
        EXPECT_EQ(kCafeProbes[i].kind, expected[i].kind) << i + 1;
        EXPECT_EQ(std::wstring(kCafeProbes[i].trace), expected[i].trace) << i + 1;
    }
}

class CafeRegistry : public ::testing::Test {
protected:
    void SetUp() override { UseOwnRegistryStore(); }
#ifndef _WIN32
    FakeHost m_host;  // no processes at all
#endif
};

TEST_F(CafeRegistry, NoTraceIsNoCafe) {
    EXPECT_FALSE(IsNetCafe());
}

// Each registry probe on its own makes the machine a cafe; its key gone, it is none.
TEST_F(CafeRegistry, EachKeyProbeFindsItsKey) {
    for (const CafeProbe& probe : kCafeProbes) {
        if (probe.kind != kKey || probe.trace[0] == L'\\') continue;
        {
            MachineKey key(probe.trace, KEY_WOW64_32KEY);
            ASSERT_TRUE(key.created()) << probe.trace;
            EXPECT_TRUE(RegistryKeyExists(probe.trace)) << probe.trace;
            EXPECT_TRUE(IsNetCafe()) << probe.trace;
        }
        EXPECT_FALSE(RegistryKeyExists(probe.trace)) << probe.trace;
    }
    EXPECT_FALSE(IsNetCafe());
}

TEST_F(CafeRegistry, KeyNamesMatchWithoutCaseButNotAParentOrAChild) {
    MachineKey key(L"SOFTWARE\\Hintsoft\\pubwin", KEY_WOW64_32KEY);
    ASSERT_TRUE(key.created());
    EXPECT_TRUE(RegistryKeyExists(L"software\\HINTSOFT\\PubWin"));
    EXPECT_FALSE(RegistryKeyExists(L"SOFTWARE\\Hintsoft\\PubwinClient"));
    EXPECT_FALSE(RegistryKeyExists(L"SOFTWARE\\Hintsoft\\pubwin\\x"));
}

// Probes are looked up where 32-bit programs see the registry.
TEST_F(CafeRegistry, AKeyOnlyInTheOtherViewIsNotFound) {
    MachineKey key(L"SOFTWARE\\iCafe8", KEY_WOW64_64KEY);
    ASSERT_TRUE(key.created());
    EXPECT_FALSE(RegistryKeyExists(L"SOFTWARE\\iCafe8"));
}

// The system does not take key names that begin with a separator, so the probes
// written that way find nothing even when the key exists.
TEST_F(CafeRegistry, APathWithALeadingSeparatorIsNoKeyName) {
    MachineKey key(L"QvodNetBar\\install");
    ASSERT_TRUE(key.created());
    EXPECT_FALSE(RegistryKeyExists(L"\\QvodNetBar\\install"));
    EXPECT_TRUE(RegistryKeyExists(L"QvodNetBar\\install"));
}

}  // namespace
