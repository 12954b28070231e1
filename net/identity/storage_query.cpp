// The storage driver's description of a drive, which any user may ask for: its
// serial number, or else the serial number of its medium.
#include "net/identity/disk_serial.h"

#include "base/scoped_handle.h"
#include "net/identity/drive_handle.h"
#include "net/identity/identify_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// One 8 KB buffer serves both queries. The caller zeroes it before each query, so no bytes of an
// earlier drive remain.
constexpr DWORD kReplySize = 8192;
// This is where SerialNumberOffset lies in the reply. It is copied out with memcpy because the
// char buffer gives no alignment for a DWORD.
constexpr std::size_t kSerialOffsetField = offsetof(STORAGE_DEVICE_DESCRIPTOR, SerialNumberOffset);
// The media serial text is read from 16 bytes into the reply.
constexpr std::size_t kMediaSerialStart = 16;

// The descriptor's offset field points inside the same reply. The bytes from there to the end of
// the returned data become the list's next slot. For example, 200 bytes returned with offset 150
// passes 50 bytes. The slot's fate is decided by KeepIfAlphanumeric, whose result is returned.
bool AddDescriptorSerial(HANDLE device, DiskSerialList& list, std::vector<char>& reply) {
    STORAGE_PROPERTY_QUERY query = {};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    DWORD returned = 0;
    if (!DeviceIoControl(device, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query), reply.data(),
                         kReplySize, &returned, nullptr)) {
        return false;
    }
    const std::size_t size = std::min<std::size_t>(returned, kReplySize);
    // Too short a reply to hold the offset field means no serial.
    if (size < kSerialOffsetField + sizeof(DWORD)) return false;
    DWORD offset = 0;
    std::memcpy(&offset, reply.data() + kSerialOffsetField, sizeof(offset));
    // Offset 0 means the drive reports no serial number.
    if (offset == 0 || offset >= size) return false;
    HexPairText(reply.data() + offset, size - offset, list.NextSlot(), DiskSerialList::kSlotChars);
    return list.KeepIfAlphanumeric();
}

bool AddMediaSerial(HANDLE device, DiskSerialList& list, std::vector<char>& reply) {
    DWORD returned = 0;
    if (!DeviceIoControl(device, IOCTL_STORAGE_GET_MEDIA_SERIAL_NUMBER, nullptr, 0, reply.data(),
                         kReplySize, &returned, nullptr)) {
        return false;
    }
    const std::size_t size = std::min<std::size_t>(returned, kReplySize);
    // At least one byte must follow the 16 skipped ones.
    if (size <= kMediaSerialStart) return false;
    EveryFourthText(reply.data() + kMediaSerialStart, size - kMediaSerialStart, list.NextSlot(),
                    DiskSerialList::kSlotChars);
    return list.KeepIfAlphanumeric();
}

}  // namespace

bool ReadDiskSerialsNoRights(DiskSerialList& list) {
    bool found = false;
    std::vector<char> reply(kReplySize);
    for (int drive = 0; drive < 16 && !list.IsFull(); ++drive) {
        // The handle is opened with no access rights, which these two queries do not need.
        const ScopedHandle device(OpenNumberedDevice(L"\\\\.\\PhysicalDrive%d", drive, 0));
        if (!device.valid()) continue;
        std::fill(reply.begin(), reply.end(), '\0');
        // The media serial is asked for only when the descriptor gave no serial that was kept.
        if (AddDescriptorSerial(device.get(), list, reply)) {
            found = true;
            continue;
        }
        std::fill(reply.begin(), reply.end(), '\0');
        if (AddMediaSerial(device.get(), list, reply)) found = true;
    }
    return found;
}
