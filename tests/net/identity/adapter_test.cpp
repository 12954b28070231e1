// Which adapters count as physical PCI adapters: the connection key of the adapter
// in a registry of the test's own.
#include "net/identity/adapter_address.h"
#include "net/identity/os_version.h"
#include "tests/net/identity/machine_key.h"

#ifndef _WIN32
#include "tests/net/identity/fake_host.h"
#endif

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// The network class path ends in a separator so that Connection() can append the GUID directly as
// a child key, followed by "\\Connection".
const std::wstring kNetworkClass =
    L"System\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
// The same GUID names both the adapter and its registry key, so IsPhysicalPciAdapter finds the key
// that Connection() created for it.
const char kGuid[] = "{0E6B8A51-7C11-4D2B-9A40-5E1D2C3B4A01}";

// Zeroing the whole structure first leaves the name terminated and every other field zero. The
// strcpy needs a name shorter than the AdapterName field; callers pass kGuid or an empty name.
IP_ADAPTER_INFO Adapter(const char* name, UINT type) {
    IP_ADAPTER_INFO adapter;
    std::memset(&adapter, 0, sizeof(adapter));
    std::strcpy(adapter.AdapterName, name);
    adapter.Type = type;
    return adapter;
}

class PciAdapter : public ::testing::Test {
protected:
    void SetUp() override { UseOwnRegistryStore(); }
    // The GUID is ASCII, so widening it one char at a time gives the same text. Callers hold the
    // returned key while they call IsPhysicalPciAdapter.
    std::unique_ptr<MachineKey> Connection() {
        std::wstring guid(kGuid, kGuid + std::strlen(kGuid));
        return std::make_unique<MachineKey>(kNetworkClass + guid + L"\\Connection");
    }
#ifndef _WIN32
    // It lives as long as the fixture, so TH_HOST_ROOT points at its empty tree for the whole
    // test.
    FakeHost m_host;  // no interfaces of the machine itself
#endif
};

TEST_F(PciAdapter, PnpInstanceAndType) {
    ASSERT_TRUE(IsVistaOrLater());
    struct Case {
        // An empty optional means no PnpInstanceID value is written for that case.
        std::optional<std::wstring> pnpInstance;
        UINT type;
        bool expected;
    } cases[] = {
        {L"PCI\\VEN_8086&DEV_100E&SUBSYS_001E8086&REV_02\\3&267A616A&0&18", MIB_IF_TYPE_ETHERNET,
         true},
        {L"pci\\ven_8086&dev_100e", MIB_IF_TYPE_ETHERNET, true},
        {L"PCI", MIB_IF_TYPE_ETHERNET, true},
        {L"PCI\\VEN_8086&DEV_24F3", IF_TYPE_IEEE80211, false},
        {L"PCI\\VEN_8086&DEV_100E", MIB_IF_TYPE_PPP, false},
        {L"ROOT\\NET\\0000", MIB_IF_TYPE_ETHERNET, false},
        {L"USB\\VID_0BDA&PID_8153\\000001", MIB_IF_TYPE_ETHERNET, false},
        {L"PC", MIB_IF_TYPE_ETHERNET, false},
        {L"", MIB_IF_TYPE_ETHERNET, false},
        {std::nullopt, MIB_IF_TYPE_ETHERNET, false},
        // Longer than the 1024 bytes the value is read into: it cannot be read.
        {L"PCI\\" + std::wstring(600, L'X'), MIB_IF_TYPE_ETHERNET, false},
    };
    // The table expects a case-insensitive "PCI" prefix on an Ethernet adapter. "PC" is too short,
    // and a PCI wireless or PPP adapter does not count.
    for (const Case& c : cases) {
        const auto key = Connection();
        ASSERT_TRUE(key->created());
        if (c.pnpInstance) key->SetText(L"PnpInstanceID", *c.pnpInstance);
        // The failure message narrows each wide character to char, which reads correctly only
        // because every case text is ASCII.
        EXPECT_EQ(IsPhysicalPciAdapter(Adapter(kGuid, c.type)), c.expected)
            << (c.pnpInstance ? std::string(c.pnpInstance->begin(), c.pnpInstance->end())
                              : "(none)");
    }
}

TEST_F(PciAdapter, AValueWithoutTerminatorIsReadWithinItsSize) {
    const auto key = Connection();
    ASSERT_TRUE(key->created());
    // Six bytes, exactly "PCI" with no terminator, must still match.
    key->SetBytes(L"PnpInstanceID", REG_SZ, L"PCI", 3 * sizeof(wchar_t));
    EXPECT_TRUE(IsPhysicalPciAdapter(Adapter(kGuid, MIB_IF_TYPE_ETHERNET)));
    // Only four bytes, "PC", are stored, which is short of the prefix and so must not count.
    key->SetBytes(L"PnpInstanceID", REG_SZ, L"PCX", 2 * sizeof(wchar_t));
    EXPECT_FALSE(IsPhysicalPciAdapter(Adapter(kGuid, MIB_IF_TYPE_ETHERNET)));
}

TEST_F(PciAdapter, NoConnectionKeyOrAHostileName) {
    // No Connection key was created in this test, so the lookup finds nothing.
    EXPECT_FALSE(IsPhysicalPciAdapter(Adapter(kGuid, MIB_IF_TYPE_ETHERNET)));
    // A name that fills the whole field without a terminator is cut at the field.
    IP_ADAPTER_INFO adapter = Adapter("", MIB_IF_TYPE_ETHERNET);
    // Every byte of the name is 'A', so the name has no terminator inside the field.
    std::memset(adapter.AdapterName, 'A', sizeof(adapter.AdapterName));
    EXPECT_FALSE(IsPhysicalPciAdapter(adapter));
}

}  // namespace
