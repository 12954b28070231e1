// The Linux platform layer's view of the machine, read from a prepared tree:
// adapters and their connection keys, physical drives, processes, the processor
// masks and the system version.
#include "base/platform.h"
#include "tests/net/identity/fake_host.h"
#include "tests/net/identity/machine_key.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Same setup as the identity tests: an empty registry store per process, and a host that adapters,
// disks, processes and files are added to.
class Probe : public ::testing::Test {
protected:
    void SetUp() override { UseOwnRegistryStore(); }
    FakeHost m_host;
};

TEST_F(Probe, NoInterfaceButLoopbackIsNoData) {
    // Type 772 is the loopback. It is left out of the list, so a host with only this interface
    // reports ERROR_NO_DATA.
    m_host.AddInterface({"lo", 1, "00:00:00:00:00:00", 772, "", "", false});
    ULONG size = 0;
    EXPECT_EQ(GetAdaptersInfo(nullptr, &size), static_cast<ULONG>(ERROR_NO_DATA));
    // A null size pointer is rejected before anything else is looked at.
    EXPECT_EQ(GetAdaptersInfo(nullptr, nullptr), static_cast<ULONG>(ERROR_INVALID_PARAMETER));
}

// Interfaces are added out of index order, and the loopback is added too. The result is three
// records sorted by index (2, 3 and 4), without the loopback.
TEST_F(Probe, AdaptersInIndexOrderWithTheirFacts) {
    m_host.AddInterface({"lo", 1, "00:00:00:00:00:00", 772, "", "", false});
    m_host.AddInterface({"wlan0", 4, "a0:b1:c2:d3:e4:f5", 1, "0000:02:00.0", "", true});
    m_host.AddInterface({"eth0", 2, "52:54:00:12:34:56", 1, "0000:00:03.0", "", false});
    m_host.AddInterface({"ppp0", 3, "", 512, "", "", false});
    ULONG size = sizeof(IP_ADAPTER_INFO);  // one record: too small for three
    IP_ADAPTER_INFO one;
    // A buffer for one record gets ERROR_BUFFER_OVERFLOW, and size is raised to the whole need of
    // 3 records, which the second call then uses.
    EXPECT_EQ(GetAdaptersInfo(&one, &size), static_cast<ULONG>(ERROR_BUFFER_OVERFLOW));
    EXPECT_EQ(size, 3 * sizeof(IP_ADAPTER_INFO));
    std::vector<IP_ADAPTER_INFO> list(3);
    ASSERT_EQ(GetAdaptersInfo(list.data(), &size), static_cast<ULONG>(ERROR_SUCCESS));
    // The records are chained through Next inside the caller's own buffer, and the last record's
    // Next is null.
    EXPECT_EQ(list[0].Next, &list[1]);
    EXPECT_EQ(list[1].Next, &list[2]);
    EXPECT_EQ(list[2].Next, nullptr);
    struct Expected {
        const char* name;
        DWORD index;
        UINT type;
        UINT addressLength;
        BYTE first;
    } expected[] = {
        {"{65746830-0000-0000-0000-000000000000}", 2, MIB_IF_TYPE_ETHERNET, 6, 0x52},
        {"{70707030-0000-0000-0000-000000000000}", 3, MIB_IF_TYPE_PPP, 0, 0},
        {"{776C616E-3000-0000-0000-000000000000}", 4, IF_TYPE_IEEE80211, 6, 0xA0},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(list[i].AdapterName, expected[i].name);
        EXPECT_EQ(list[i].Index, expected[i].index);
        EXPECT_EQ(list[i].Type, expected[i].type);
        EXPECT_EQ(list[i].AddressLength, expected[i].addressLength);
        EXPECT_EQ(list[i].Address[0], expected[i].first);
    }
    // The first and last bytes (0x52 and 0x56) confirm that all six address bytes are parsed in
    // the order written.
    EXPECT_EQ(list[0].Address[5], 0x56);
}

std::wstring ConnectionValue(const char* guid, const wchar_t* name, DWORD* number = nullptr) {
    // The GUID is widened character by character, which is enough for the ASCII braces, hex digits
    // and dashes it holds.
    const std::wstring key =
        L"System\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\" +
        std::wstring(guid, guid + std::strlen(guid)) + L"\\Connection";
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return L"(no key)";
    }
    wchar_t text[256] = {};
    // One wide character is held back from the size, so the zeroed last character still ends the
    // text even if the stored data has no terminator.
    DWORD size = sizeof(text) - sizeof(wchar_t);
    DWORD type = 0;
    const LSTATUS status =
        RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS) return L"(no value)";
    // A REG_DWORD lands in the first four bytes of the text buffer and is copied out only when the
    // caller asked for the number.
    if (type == REG_DWORD && number) std::memcpy(number, text, sizeof(DWORD));
    return type == REG_SZ ? text : L"(number)";
}

TEST_F(Probe, ConnectionKeysTellWhereTheAdapterSits) {
    m_host.AddInterface({"eth0", 2, "52:54:00:12:34:56", 1, "0000:00:03.0", "", false});
    m_host.AddInterface({"usb0", 5, "02:00:00:00:00:01", 1, "", "usb", false});
    m_host.AddInterface({"br0", 7, "02:42:ac:11:00:01", 1, "", "", false});
    struct Case {
        const char* guid;
        std::wstring pnp;
    } cases[] = {
        {"{65746830-0000-0000-0000-000000000000}",
         L"PCI\\VEN_8086&DEV_100E&SUBSYS_001E8086&REV_02\\0000:00:03.0"},
        {"{75736230-0000-0000-0000-000000000000}", L"USB\\DEV-USB0"},
        {"{62723000-0000-0000-0000-000000000000}", L"ROOT\\NET\\0007"},
        {"{65746831-0000-0000-0000-000000000000}", L"(no key)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConnectionValue(c.guid, L"PnpInstanceID"), c.pnp);
    DWORD media = 0;
    EXPECT_EQ(ConnectionValue(cases[0].guid, L"MediaSubType", &media), L"(number)");
    EXPECT_EQ(media, 1u);
    EXPECT_EQ(ConnectionValue(cases[0].guid, L"Name"), L"eth0");
}

// A stored value at the same path does not replace the generated one: the read still returns the
// PCI id. The inner block removes the written key again before the test ends.
TEST_F(Probe, ConnectionKeysAreNotStoredAndWinOverWrites) {
    m_host.AddInterface({"eth0", 2, "52:54:00:12:34:56", 1, "0000:00:03.0", "", false});
    {
        MachineKey written(
            L"System\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}"
            L"\\{65746830-0000-0000-0000-000000000000}\\Connection");
        written.SetText(L"PnpInstanceID", L"ROOT\\FAKE");
        EXPECT_EQ(ConnectionValue("{65746830-0000-0000-0000-000000000000}", L"PnpInstanceID"),
                  L"PCI\\VEN_8086&DEV_100E&SUBSYS_001E8086&REV_02\\0000:00:03.0");
    }
}

class Drive {
public:
    Drive(int number, DWORD access) {
        const std::wstring name = L"\\\\.\\PhysicalDrive" + std::to_wstring(number);
        // An access of 0 still opens the drive; the SMART tests below show that such a handle is
        // refused SMART requests.
        m_handle = CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        // The error is saved right after CreateFileW, before any other call can overwrite it.
        m_error = GetLastError();
    }
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;
    ~Drive() {
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    }
    HANDLE get() const { return m_handle; }
    DWORD error() const { return m_error; }

private:
    HANDLE m_handle;
    DWORD m_error;
};

// Drives are numbered in the order they were added, so sda is PhysicalDrive0.
TEST_F(Probe, SmartRequestsAnswerWithTheRecordedIdentifyData) {
    const std::string identify = ReadFixture("ata_disk.bin");
    ASSERT_EQ(identify.size(), 512u);
    m_host.AddDisk("sda", "", identify);
    const Drive drive(0, GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(drive.get(), INVALID_HANDLE_VALUE);
    GETVERSIONINPARAMS version = {};
    DWORD returned = 0;
    ASSERT_TRUE(DeviceIoControl(drive.get(), SMART_GET_VERSION, nullptr, 0, &version,
                                sizeof(version), &returned, nullptr));
    EXPECT_EQ(returned, sizeof(version));
    // bIDEDeviceMap 1 reports one IDE device.
    EXPECT_EQ(version.bIDEDeviceMap, 1);
    SENDCMDINPARAMS request = {};
    request.irDriveRegs.bCommandReg = ID_CMD;
    std::vector<BYTE> reply(528);
    // The input size is one byte short because SENDCMDINPARAMS ends with a one-byte data array.
    // The 528-byte reply is a 16-byte header followed by the 512 identify bytes, which are
    // compared at offset 16.
    ASSERT_TRUE(DeviceIoControl(drive.get(), SMART_RCV_DRIVE_DATA, &request, sizeof(request) - 1,
                                reply.data(), 528, &returned, nullptr));
    EXPECT_EQ(returned, 528u);
    EXPECT_EQ(std::memcmp(reply.data() + 16, identify.data(), 512), 0);
    // Too small for the data, or another command.
    EXPECT_FALSE(DeviceIoControl(drive.get(), SMART_RCV_DRIVE_DATA, &request, sizeof(request) - 1,
                                 reply.data(), 100, &returned, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    request.irDriveRegs.bCommandReg = 0xB0;
    EXPECT_FALSE(DeviceIoControl(drive.get(), SMART_RCV_DRIVE_DATA, &request, sizeof(request) - 1,
                                 reply.data(), 528, &returned, nullptr));
}

TEST_F(Probe, SmartNeedsReadWriteAccessAndIdentifyData) {
    m_host.AddDisk("sda", "", ReadFixture("ata_disk.bin"));
    m_host.AddDisk("vda", "BHYVE-1234", "");
    GETVERSIONINPARAMS version = {};
    DWORD returned = 0;
    // The drives follow AddDisk order: sda is 0, vda is 1, and there is no drive 2.
    const Drive noRights(0, 0);
    ASSERT_NE(noRights.get(), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeviceIoControl(noRights.get(), SMART_GET_VERSION, nullptr, 0, &version,
                                 sizeof(version), &returned, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    const Drive virtualDisk(1, GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(virtualDisk.get(), INVALID_HANDLE_VALUE);
    // vda has no identify data, so SMART fails even with read and write access.
    EXPECT_FALSE(DeviceIoControl(virtualDisk.get(), SMART_GET_VERSION, nullptr, 0, &version,
                                 sizeof(version), &returned, nullptr));
    const Drive missing(2, 0);
    EXPECT_EQ(missing.get(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(missing.error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    const HANDLE scsi =
        CreateFileW(L"\\\\.\\Scsi0:", GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // Only PhysicalDriveN names are opened here; the SCSI port name finds nothing.
    EXPECT_EQ(scsi, INVALID_HANDLE_VALUE);
}

TEST_F(Probe, StorageDescriptorCarriesTheSerialAsHexadecimalPairs) {
    m_host.AddDisk("vda", "W1X", "");
    const Drive drive(0, 0);
    ASSERT_NE(drive.get(), INVALID_HANDLE_VALUE);
    STORAGE_PROPERTY_QUERY query = {};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    // The reply is filled with 0x55, not zeros, so the string checks pass only if the layer writes
    // each terminator itself.
    std::vector<char> reply(8192, '\x55');
    DWORD returned = 0;
    ASSERT_TRUE(DeviceIoControl(drive.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query),
                                reply.data(), 8192, &returned, nullptr));
    STORAGE_DEVICE_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, reply.data(), sizeof(descriptor));
    // Size in the descriptor equals the bytes returned, and both offsets point inside that range.
    EXPECT_EQ(descriptor.Size, returned);
    ASSERT_GT(descriptor.SerialNumberOffset, 0u);
    ASSERT_LT(descriptor.SerialNumberOffset, returned);
    EXPECT_STREQ(reply.data() + descriptor.SerialNumberOffset, "31572058");
    EXPECT_STREQ(reply.data() + descriptor.ProductIdOffset, "Recorded disk");
    // A buffer for the first two numbers only still learns the size.
    DWORD header[2] = {};
    ASSERT_TRUE(DeviceIoControl(drive.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query),
                                header, sizeof(header), &returned, nullptr));
    EXPECT_EQ(returned, sizeof(header));
    EXPECT_EQ(header[1], descriptor.Size);
    // The media serial request is not answered; only the property query carries a serial.
    EXPECT_FALSE(DeviceIoControl(drive.get(), IOCTL_STORAGE_GET_MEDIA_SERIAL_NUMBER, nullptr, 0,
                                 reply.data(), 8192, &returned, nullptr));
}

// An empty list comes back if no snapshot can be taken. The loop ends when Process32NextW fails,
// and it must fail with ERROR_NO_MORE_FILES.
std::vector<PROCESSENTRY32W> Processes() {
    std::vector<PROCESSENTRY32W> list;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return list;
    PROCESSENTRY32W entry = {};
    // dwSize must equal the structure size; the next test shows that one byte less is refused.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        list.push_back(entry);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    CloseHandle(snapshot);
    return list;
}

// Processes are added out of order and come back sorted by id. A Windows-style path reduces to its
// file name, /usr/bin/bash gives "bash", and kthreadd without a command line still gets its name.
TEST_F(Probe, ProcessSnapshotNamesEachProgram) {
    m_host.AddProcess(42, {"C:\\Program Files\\Cafe\\QQmenu.exe", "/min"}, "QQmenu.exe");
    m_host.AddProcess(7, {"/usr/bin/bash", "-c", "x"}, "bash");
    m_host.AddProcess(2, {}, "kthreadd");
    m_host.AddProcess(100, {"wbc.exe"}, "wbc.exe");
    // The cmdline under "self" is not a numeric process id, so it stays out and the count remains
    // 4.
    m_host.AddFile("/proc/self/cmdline", "not a process");
    const std::vector<PROCESSENTRY32W> list = Processes();
    ASSERT_EQ(list.size(), 4u);
    const struct {
        DWORD id;
        std::wstring name;
    } expected[] = {{2, L"kthreadd"}, {7, L"bash"}, {42, L"QQmenu.exe"}, {100, L"wbc.exe"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].th32ProcessID, expected[i].id);
        EXPECT_EQ(std::wstring(list[i].szExeFile), expected[i].name);
        // All entries report parent 1 and 3 threads, whatever was added.
        EXPECT_EQ(list[i].th32ParentProcessID, 1u);
        EXPECT_EQ(list[i].cntThreads, 3u);
    }
}

TEST_F(Probe, ProcessEntriesNeedTheirSize) {
    m_host.AddProcess(42, {"wbc.exe"}, "wbc.exe");
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry) - 1;
    EXPECT_FALSE(Process32FirstW(snapshot, &entry));
    entry.dwSize = sizeof(entry);
    EXPECT_TRUE(Process32FirstW(snapshot, &entry));
    CloseHandle(snapshot);
}

TEST(ProbeSystem, AffinityMasks) {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    EXPECT_NE(process, 0u);
    // The process mask is non-zero and has no bit outside the system mask.
    EXPECT_EQ(process & ~system, 0u);
    // An empty mask is refused. Mask 1 is then applied and read back, and the original is restored
    // so later tests run unrestricted.
    EXPECT_FALSE(SetProcessAffinityMask(GetCurrentProcess(), 0));
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), 1));
    DWORD_PTR narrowed = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &narrowed, &system));
    EXPECT_EQ(narrowed, 1u);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process));
}

TEST(ProbeSystem, VersionIsNtTen) {
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    ASSERT_TRUE(GetVersionExW(&version));
    EXPECT_EQ(version.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(version.dwMajorVersion, 10u);
    // A size of 8, smaller than the structure, makes the call fail.
    version.dwOSVersionInfoSize = 8;
    EXPECT_FALSE(GetVersionExW(&version));
}

}  // namespace
