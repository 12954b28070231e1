// The identification driver of the Windows 9x platform, which answers for up to
// eight drives on four controllers at once. Never used on the NT platform.
#include "net/identity/disk_serial.h"

#include "base/scoped_handle.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// The record holds 4 controller flags, then 8 drive flags, then 8 IDENTIFY blocks of 512 bytes: 12
// + 8 * 512 = 4108 bytes.
constexpr std::size_t kControllerFlags = 4;
constexpr std::size_t kDriveFlags = 8;
constexpr std::size_t kBlocksStart = kControllerFlags + kDriveFlags;
constexpr std::size_t kRecordSize = kBlocksStart + kDriveFlags * IDENTIFY_BUFFER_SIZE;

}  // namespace

bool ReadDiskSerialsVxd(DiskSerialList& list) {
    // Priority is raised for the driver call, and both return paths set it back to normal.
    SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
    std::vector<BYTE> record(kRecordSize, 0);
    DWORD returned = 0;
    {
        // The handle closes at the end of this block, before the record is parsed.
        const ScopedHandle device(CreateFileW(L"\\\\.\\IDE21201.VXD", 0, 0, nullptr, 0,
                                              FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (!device.valid()) {
            SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
            return false;
        }
        // A failed call counts as zero bytes returned, so no drive passes the size check below.
        // The function still returns true.
        if (!DeviceIoControl(device.get(), 1, nullptr, 0, record.data(), kRecordSize, &returned,
                             nullptr)) {
            returned = 0;
        }
    }
    const std::size_t size = std::min<std::size_t>(returned, kRecordSize);
    for (std::size_t drive = 0; drive < kDriveFlags && !list.IsFull(); ++drive) {
        const std::size_t block = kBlocksStart + drive * IDENTIFY_BUFFER_SIZE;
        // A drive needs part of its block inside the returned data, its own flag, and its
        // controller's flag, which drives 2n and 2n+1 share. Drive 5 reads block 12 + 5 * 512 =
        // 2572 and controller flag 2.
        if (size <= block || !record[kControllerFlags + drive] || !record[drive / 2]) continue;
        list.AddAtaSerial(record.data() + block, size - block);
    }
    SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
    return true;
}
