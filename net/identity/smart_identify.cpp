// SMART identification: the drive's own IDENTIFY data through the disk driver.
#include "net/identity/disk_serial.h"

#include "base/scoped_handle.h"
#include "net/identity/drive_handle.h"

#include <algorithm>
#include <cstddef>

namespace {

// The reply starts with the fixed part of SENDCMDOUTPARAMS, and the 512-byte IDENTIFY block
// follows it at this offset.
constexpr std::size_t kReplyHeader = offsetof(SENDCMDOUTPARAMS, bBuffer);
constexpr DWORD kReplySize = kReplyHeader + IDENTIFY_BUFFER_SIZE;

// Builds one IDENTIFY request. Odd drive numbers select the second device on the channel (0xB0),
// even ones the first (0xA0). The map is a single byte, so only drives 0 to 3 can be marked ATAPI.
// For example, map 0x20 and drive 1 gives 0x10 after the shift, so the ATAPI command is used.
SENDCMDINPARAMS IdentifyRequest(int drive, BYTE deviceMap) {
    SENDCMDINPARAMS request = {};
    request.cBufferSize = IDENTIFY_BUFFER_SIZE;
    request.irDriveRegs.bSectorCountReg = 1;
    request.irDriveRegs.bDriveHeadReg = (drive & 1) ? 0xB0 : 0xA0;
    // Bits 4 to 7 of the map mark ATAPI devices, which answer only their own command.
    request.irDriveRegs.bCommandReg = ((deviceMap >> drive) & 0x10) ? ATAPI_ID_CMD : ID_CMD;
    request.bDriveNumber = static_cast<BYTE>(drive);
    return request;
}

}  // namespace

bool ReadDiskSerialsSmart(DiskSerialList& list) {
    bool found = false;
    for (int drive = 0; drive < 16 && !list.IsFull(); ++drive) {
        // A drive that does not open with read and write access is skipped.
        const ScopedHandle device(
            OpenNumberedDevice(L"\\\\.\\PhysicalDrive%d", drive, GENERIC_READ | GENERIC_WRITE));
        if (!device.valid()) continue;
        GETVERSIONINPARAMS version = {};
        DWORD returned = 0;
        // A failed version query, or a device map of 0, means there is no SMART device to ask, so
        // the drive is skipped.
        if (!DeviceIoControl(device.get(), SMART_GET_VERSION, nullptr, 0, &version, sizeof(version),
                             &returned, nullptr) ||
            version.bIDEDeviceMap == 0) {
            continue;
        }
        SENDCMDINPARAMS request = IdentifyRequest(drive, version.bIDEDeviceMap);
        BYTE reply[kReplySize] = {};
        returned = 0;
        // The input length leaves out the last byte of the request's one-byte data buffer, which
        // IDENTIFY does not fill.
        if (!DeviceIoControl(device.get(), SMART_RCV_DRIVE_DATA, &request, sizeof(request) - 1,
                             reply, kReplySize, &returned, nullptr)) {
            continue;
        }
        // Only the bytes the driver reported are parsed, and never more than the buffer holds.
        const std::size_t size = std::min<std::size_t>(returned, kReplySize);
        if (size > kReplyHeader && list.AddAtaSerial(reply + kReplyHeader, size - kReplyHeader)) {
            found = true;
        }
    }
    return found;
}
