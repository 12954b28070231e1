// The machine identity end to end over a described machine: adapter choice, the
// disk identification chain and the hashes.
#include "app/usage_reports.h"
#include "net/identity/adapter_address.h"
#include "net/identity/cpu_id_text.h"
#include "net/identity/disk_serial.h"
#include "net/identity/machine_hash.h"
#include "net/identity/text_hash.h"
#include "tests/net/identity/fake_host.h"
#include "tests/net/identity/machine_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Interface = FakeHost::Interface;

// Every test gets the registry store from SetUp and a FakeHost member that interfaces and disks
// are added to; the helpers below read the machine only through the identity functions, never
// through the host object.
class Identity : public ::testing::Test {
protected:
    void SetUp() override { UseOwnRegistryStore(); }
    // Adds the interfaces to the fixture's host in the order given, and that order decides which
    // adapter comes first when nothing better is found.
    void Add(const std::vector<Interface>& interfaces) {
        for (const Interface& interface : interfaces) m_host.AddInterface(interface);
    }
    std::wstring AddressText() {
        // 16 wide characters hold the twelve hex digits of an address plus the terminator.
        wchar_t text[16] = {};
        // "(none)" marks a failed lookup, so the table can tell it apart from "000000000000",
        // which an adapter without an address yields.
        return GetAdapterAddressText(text) ? text : L"(none)";
    }
    std::wstring DiskText() {
        // A fresh list on each call, so serials found in one case cannot be handed out in the
        // next.
        DiskSerialList list;
        wchar_t text[64] = {};
        return GetDiskSerialText(list, text) ? text : L"(none)";
    }
    FakeHost m_host;
};

// Fields as the probe tests show them: name, index, address, interface type, PCI slot, bus and a
// wireless flag. Type 1 is reported as Ethernet, and a wireless flag turns it into IEEE 802.11.
const Interface kBridge{"br0", 2, "02:42:ac:11:00:01", 1, "", "", false};
const Interface kPciEthernet{"eth0", 3, "52:54:00:12:34:56", 1, "0000:00:03.0", "", false};
const Interface kPciWireless{"wlan0", 4, "a0:b1:c2:d3:e4:f5", 1, "0000:02:00.0", "", true};
const Interface kUsbEthernet{"usb0", 5, "02:00:00:00:00:01", 1, "", "usb", false};
// Type 65534 with an empty address, used for the case that expects twelve zeros.
const Interface kTunnel{"tun0", 6, "", 65534, "", "", false};

// Taken together, the cases give the rule: the first PCI Ethernet adapter wins wherever it stands,
// and otherwise the first adapter listed is used. A PCI slot alone is not enough, because wireless
// stays out.
TEST_F(Identity, AdapterChoice) {
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        std::wstring address;
    } cases[] = {
        {"the only PCI Ethernet adapter, second in the list",
         {kBridge, kPciEthernet},
         L"525400123456"},
        {"only virtual adapters: the first", {kBridge, kUsbEthernet}, L"0242AC110001"},
        {"PCI wireless is not Ethernet", {kPciWireless, kUsbEthernet}, L"A0B1C2D3E4F5"},
        {"PCI Ethernet after others",
         {kTunnel, kPciWireless, kUsbEthernet, kPciEthernet},
         L"525400123456"},
        {"an adapter without address", {kTunnel}, L"000000000000"},
        {"none", {}, L"(none)"},
    };
    for (const Case& c : cases) {
        // Each case builds its own host and destroys it at the end of the pass. The final "none"
        // case expects no adapter after five cases that added some, so the adapters must go away
        // with their host.
        FakeHost host;
        for (const Interface& interface : c.interfaces) host.AddInterface(interface);
        EXPECT_EQ(AddressText(), c.address) << c.what;
    }
}

TEST_F(Identity, MacHashOfTheChosenAddressOrOfNothing) {
    StatContext context;
    // This is the MD5 of empty input, as in the md5 test. With no adapter, the hash is taken over
    // nothing rather than failing.
    EXPECT_EQ(ComputeMacHash(context.macHash), L"d41d8cd98f00b204e9800998ecf8427e");
    Add({kBridge, kPciEthernet});
    EXPECT_EQ(ComputeMacHash(context.macHash), HashText(L"525400123456"));
    // A non-empty value already in the context is returned unchanged, so the address is not read
    // again. The same holds for hwHash below.
    context.macHash = L"kept";
    EXPECT_EQ(ComputeMacHash(context.macHash), L"kept");
    context.hwHash = L"kept too";
    EXPECT_EQ(ComputeHwHash(context.hwHash), L"kept too");
}

TEST_F(Identity, DiskSerialThroughTheChain) {
    struct Disk {
        std::string name;
        std::string serial;
        // Empty means the disk has no identify data and so gives no SMART answer; the probe tests
        // show such a disk refusing SMART_GET_VERSION.
        std::string identifyFixture;
    };
    struct Case {
        const char* what;
        std::vector<Disk> disks;
        std::wstring serial;
    } cases[] = {
        {"SMART identification", {{"sda", "", "ata_disk.bin"}}, L"WD-WCC4N1234567"},
        {"blanks inside the serial", {{"sda", "", "ata_blanks_inside.bin"}}, L"S2R6NX0H5"},
        {"the first drive that answers",
         {{"sda", "", "ata_disk.bin"}, {"sdb", "", "ata_blanks_inside.bin"}},
         L"WD-WCC4N1234567"},
        {"SMART wins over a drive that only has a descriptor",
         {{"nvme0n1", "S4EWNX0R123456", ""}, {"sda", "", "ata_blanks_inside.bin"}},
         L"S2R6NX0H5"},
        {"storage descriptor without rights", {{"vda", "104663557414454", ""}}, L"104663557414454"},
        {"an odd number of characters", {{"vda", "ABC", ""}}, L"ABC"},
        {"a serial that starts with no letter or digit", {{"vda", "-X1", ""}}, L"(none)"},
        {"no disk", {}, L"(none)"},
    };
    for (const Case& c : cases) {
        FakeHost host;
        for (const Disk& disk : c.disks) {
            host.AddDisk(disk.name, disk.serial,
                         disk.identifyFixture.empty() ? "" : ReadFixture(disk.identifyFixture));
        }
        EXPECT_EQ(DiskText(), c.serial) << c.what;
    }
}

TEST_F(Identity, SerialsAreHandedOutInOrder) {
    m_host.AddDisk("sda", "", ReadFixture("ata_disk.bin"));
    m_host.AddDisk("sdb", "", ReadFixture("ata_blanks_inside.bin"));
    // The list is passed in and filled by the call, so a test can look at what was found beyond
    // the single text returned.
    DiskSerialList list;
    wchar_t text[64] = {};
    ASSERT_TRUE(GetDiskSerialText(list, text));
    // Both drives were found in a single call, and after that call nNext is 1. The serial stored
    // at index 1 is sdb's, so serials keep the order of the drives.
    EXPECT_EQ(list.nFound, 2);
    EXPECT_EQ(list.nNext, 1);
    EXPECT_EQ(std::wstring(list.szSerial[1]), L"S2R6NX0H5");
}

// One sequence, because the processor text is cached once read: a process that
// may run on one processor only gets no processor part, later ones do.
TEST_F(Identity, HardwareTextAndHash) {
    m_host.AddDisk("sda", "", ReadFixture("ata_disk.bin"));
    Add({kBridge, kPciEthernet});
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask));
    // The test narrows the mask only when some processor other than number 0 exists; on a
    // single-processor system, mask 1 changes nothing.
    if (systemMask & ~DWORD_PTR{1}) {
        ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), 1));
        wchar_t narrow[128] = {};
        GetHardwareText(narrow);
        // With one processor the text is the disk serial followed at once by the MAC address, with
        // no processor part and no separator.
        EXPECT_EQ(std::wstring(narrow), L"WD-WCC4N1234567525400123456");
        // The original mask is put back before GetCpuIdText and the second GetHardwareText, so the
        // processor part is read with the process's own processors.
        ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), processMask));
    }
    // 36 wide characters fit a processor text of four 8-digit groups and three dashes (35
    // characters), like the one in the md5 test, plus its terminator.
    wchar_t cpu[36] = {};
    ASSERT_TRUE(GetCpuIdText(cpu));
    wchar_t full[128] = {};
    GetHardwareText(full);
    // The full text is the processor text, then the disk serial, then the MAC address.
    // ComputeHwHash on an empty context must equal HashText of exactly this text.
    const std::wstring expected = std::wstring(cpu) + L"WD-WCC4N1234567525400123456";
    EXPECT_EQ(std::wstring(full), expected);
    StatContext context;
    EXPECT_EQ(ComputeHwHash(context.hwHash), HashText(expected.c_str()));
}

}  // namespace
