// The physical drives of the device namespace and DeviceIoControl on them.
#include <port/devices.h>
#include <port/errors.h>
#include <port/files.h>

#include "probe/device_open.h"
#include "probe/disk_replies.h"
#include "sys/handle_table.h"

#include <cwchar>
#include <cwctype>
#include <string>

namespace port {
namespace {

// Gives the physical drives their handles and answers their control codes. OpenDevice reads a
// disk's facts once through ReadDiskFacts and keeps them in a DiskDevice in the handle table.
// DeviceIoControl finds that object again, packs the caller's buffers into a DeviceRequest, and
// returns the error AnswerDiskRequest gives, which it also sets as the last error. OpenDevice
// expects a name that IsDeviceName accepted, since it skips the prefix's length without checking
// it.
constexpr wchar_t kDevicePrefix[] = L"\\\\.\\";
constexpr wchar_t kPhysicalDrive[] = L"physicaldrive";

// The disk is read when the handle is opened; the replies do not change after.
class DiskDevice : public KernelObject {
public:
    DiskDevice(DiskFacts facts, int number, bool readWrite)
        : facts_(std::move(facts)), number_(number), readWrite_(readWrite) {}
    // The handle's access replaces any readWrite the caller set, so SMART requests depend only on
    // how the handle was opened.
    DWORD Answer(DeviceRequest request, DWORD& returned) const {
        request.readWrite = readWrite_;
        return AnswerDiskRequest(facts_, number_, request, returned);
    }

private:
    DiskFacts facts_;
    int number_;
    bool readWrite_;
};

// "PhysicalDrive12" gives 12; -1 for any other name.
int DriveNumber(const std::wstring& name) {
    const std::size_t prefix = std::wcslen(kPhysicalDrive);
    // "physicaldrive" has 13 characters, so only names of 14 to 16 characters (1 to 3 digits) can
    // pass; "PhysicalDrive1234" gives -1.
    if (name.size() <= prefix || name.size() > prefix + 3) return -1;
    for (std::size_t i = 0; i < prefix; ++i) {
        if (std::towlower(name[i]) != static_cast<wint_t>(kPhysicalDrive[i])) return -1;
    }
    int number = 0;
    for (std::size_t i = prefix; i < name.size(); ++i) {
        if (name[i] < L'0' || name[i] > L'9') return -1;
        // Leading zeros are accepted: "PhysicalDrive007" gives 7.
        number = number * 10 + (name[i] - L'0');
    }
    return number;
}

}  // namespace

bool IsDeviceName(const wchar_t* fileName) {
    return std::wcsncmp(fileName, kDevicePrefix, std::wcslen(kDevicePrefix)) == 0;
}

HANDLE OpenDevice(const wchar_t* fileName, DWORD desiredAccess, DWORD creationDisposition) {
    const int number = DriveNumber(fileName + std::wcslen(kDevicePrefix));
    // A malformed name and a number beyond the listed disks both end as ERROR_FILE_NOT_FOUND, and
    // that check comes before the disposition check.
    auto facts = number >= 0 ? ReadDiskFacts(number) : std::nullopt;
    if (!facts) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (creationDisposition != OPEN_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Read-write needs both GENERIC_READ and GENERIC_WRITE in the mask; either one alone makes a
    // read-only handle.
    const bool readWrite = (desiredAccess & GENERIC_READ) && (desiredAccess & GENERIC_WRITE);
    SetLastError(ERROR_SUCCESS);
    return AddHandle(std::make_shared<DiskDevice>(std::move(*facts), number, readWrite));
}

}  // namespace port

BOOL DeviceIoControl(HANDLE device, DWORD ioControlCode, LPVOID inBuffer, DWORD inBufferSize,
                     LPVOID outBuffer, DWORD outBufferSize, LPDWORD bytesReturned, LPVOID) {
    const auto disk = port::LookupHandleAs<port::DiskDevice>(device);
    if (!disk) {
        // A live handle of another kind gives ERROR_INVALID_FUNCTION; an unknown one gives
        // ERROR_INVALID_HANDLE.
        SetLastError(port::LookupHandle(device) ? ERROR_INVALID_FUNCTION : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    port::DeviceRequest request;
    request.code = ioControlCode;
    request.in = static_cast<const BYTE*>(inBuffer);
    // A null buffer counts as size zero, so the replies' size checks reject it instead of reading
    // or writing through it.
    request.inSize = inBuffer ? inBufferSize : 0;
    request.out = static_cast<BYTE*>(outBuffer);
    request.outSize = outBuffer ? outBufferSize : 0;
    DWORD returned = 0;
    const DWORD error = disk->Answer(request, returned);
    // This is written on failure too; AnswerDiskRequest resets the count to zero first.
    if (bytesReturned != nullptr) *bytesReturned = returned;
    SetLastError(error);
    return error == ERROR_SUCCESS;
}
