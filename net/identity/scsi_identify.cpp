// Identification through a SCSI controller's miniport driver, for drives behind
// controllers whose disks do not answer SMART requests themselves.
#include "net/identity/disk_serial.h"

#include "base/scoped_handle.h"
#include "net/identity/drive_handle.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The miniport's IDENTIFY function; the system headers leave it to the drivers.
constexpr ULONG kMiniportIdentify = 0x001B0501;
// The reply is an SRB_IO_CONTROL header followed by SENDCMDOUTPARAMS. This constant is the offset
// of its bBuffer, where the IDENTIFY data begins.
constexpr std::size_t kIdentifyStart = sizeof(SRB_IO_CONTROL) + offsetof(SENDCMDOUTPARAMS, bBuffer);
// Room for IDENTIFY_BUFFER_SIZE bytes of data after that offset, plus one byte.
constexpr std::size_t kBufferSize = kIdentifyStart + IDENTIFY_BUFFER_SIZE + 1;
// The request is the header plus SENDCMDINPARAMS without its trailing one-byte buffer.
constexpr DWORD kRequestSize = sizeof(SRB_IO_CONTROL) + sizeof(SENDCMDINPARAMS) - 1;
// The model number (words 27 to 46) is empty for a position without a drive.
constexpr std::size_t kModelStart = 54;

// Zeroes the whole buffer, then writes the header and the command after it.
void BuildRequest(BYTE (&buffer)[kBufferSize], int drive) {
    std::memset(buffer, 0, kBufferSize);
    SRB_IO_CONTROL control = {};
    control.HeaderLength = sizeof(SRB_IO_CONTROL);
    std::memcpy(control.Signature, "SCSIDISK", 8);
    control.Timeout = 10000;
    control.ControlCode = kMiniportIdentify;
    // Length counts the bytes that follow the header.
    control.Length = kBufferSize - sizeof(SRB_IO_CONTROL);
    std::memcpy(buffer, &control, sizeof(control));
    SENDCMDINPARAMS command = {};
    command.irDriveRegs.bCommandReg = ID_CMD;
    command.bDriveNumber = static_cast<BYTE>(drive);
    // Copies one byte less than the structure, to match kRequestSize.
    std::memcpy(buffer + sizeof(SRB_IO_CONTROL), &command, sizeof(command) - 1);
}

}  // namespace

bool ReadDiskSerialsScsi(DiskSerialList& list) {
    bool found = false;
    // Up to 16 controllers with two drive positions each, stopping once the list is full.
    for (int controller = 0; controller < 16 && !list.IsFull(); ++controller) {
        const ScopedHandle device(
            OpenNumberedDevice(L"\\\\.\\Scsi%d:", controller, GENERIC_READ | GENERIC_WRITE));
        // Controllers that cannot be opened for reading and writing are skipped.
        if (!device.valid()) continue;
        for (int drive = 0; drive < 2 && !list.IsFull(); ++drive) {
            BYTE buffer[kBufferSize];
            BuildRequest(buffer, drive);
            DWORD returned = 0;
            // The same buffer carries the request and receives the reply.
            if (!DeviceIoControl(device.get(), IOCTL_SCSI_MINIPORT, buffer, kRequestSize, buffer,
                                 kBufferSize, &returned, nullptr)) {
                continue;
            }
            // `returned` is capped at the buffer's size before it is used.
            const std::size_t size = std::min<std::size_t>(returned, kBufferSize);
            // The reply must reach past byte 54 of the IDENTIFY data, so reading
            // identify[kModelStart] stays within what was returned.
            if (size <= kIdentifyStart + kModelStart) continue;
            const BYTE* identify = buffer + kIdentifyStart;
            // A zero first model byte means no drive is at that position. AddAtaSerial's 40-byte
            // minimum always holds here, since more than 54 bytes are present.
            if (identify[kModelStart] != 0 && list.AddAtaSerial(identify, size - kIdentifyStart)) {
                found = true;
            }
        }
    }
    return found;
}
