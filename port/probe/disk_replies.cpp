/*
 * Builds a disk's replies to three control codes from its DiskFacts alone, so the same request
 * always gets the same bytes. AnswerDiskRequest dispatches by code, and only the storage property
 * query is answered on a read-only handle. Each builder checks its input and output sizes before
 * writing to request.out, and sets `returned` only when it succeeds.
 */
#include "probe/disk_replies.h"

#include <port/errors.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace port {
namespace {

constexpr std::size_t kIdentifySize = 512;
// ATA drives answer IDENTIFY and SMART commands.
constexpr DWORD kCapabilities = 0x01 | 0x04;

DWORD SmartVersion(const DiskFacts& facts, int number, const DeviceRequest& request,
                   DWORD& returned) {
    // No IDENTIFY data means ReadDiskFacts did not classify the disk as ATA.
    if (facts.identify.empty()) return ERROR_INVALID_FUNCTION;
    if (request.outSize < sizeof(GETVERSIONINPARAMS)) return ERROR_INSUFFICIENT_BUFFER;
    GETVERSIONINPARAMS version{};
    // Disk 5 gives 5 & 3 = 1 below, and so a map of 0x02, the same bit as disk 1.
    version.bVersion = 1;
    version.bRevision = 1;
    // One ATA drive, at the position of its number among the first four.
    version.bIDEDeviceMap = static_cast<BYTE>(1u << (number & 3));
    version.fCapabilities = kCapabilities;
    std::memcpy(request.out, &version, sizeof(version));
    returned = sizeof(version);
    return ERROR_SUCCESS;
}

DWORD SmartIdentify(const DiskFacts& facts, const DeviceRequest& request, DWORD& returned) {
    if (facts.identify.size() != kIdentifySize) return ERROR_INVALID_FUNCTION;
    // The input may lack the last byte of SENDCMDINPARAMS; only the bytes before it are copied,
    // and that byte of `command` stays zero.
    if (request.inSize < sizeof(SENDCMDINPARAMS) - 1) return ERROR_INVALID_PARAMETER;
    SENDCMDINPARAMS command{};
    std::memcpy(&command, request.in, sizeof(command) - 1);
    // Only the IDENTIFY command is answered.
    if (command.irDriveRegs.bCommandReg != ID_CMD) return ERROR_NOT_SUPPORTED;
    const std::size_t header = offsetof(SENDCMDOUTPARAMS, bBuffer);
    if (request.outSize < header + kIdentifySize) return ERROR_INSUFFICIENT_BUFFER;
    SENDCMDOUTPARAMS reply{};
    reply.cBufferSize = kIdentifySize;
    // Only the part before bBuffer comes from the struct, which is zero except for cBufferSize.
    // The 512 data bytes follow it directly, so `out` must hold the header plus 512 bytes.
    std::memcpy(request.out, &reply, header);
    std::memcpy(request.out + header, facts.identify.data(), kIdentifySize);
    returned = static_cast<DWORD>(header + kIdentifySize);
    return ERROR_SUCCESS;
}

DWORD StorageDescriptor(const DiskFacts& facts, const DeviceRequest& request, DWORD& returned) {
    STORAGE_PROPERTY_QUERY query{};
    // The input must reach AdditionalParameters, so that PropertyId and QueryType are present.
    if (request.inSize < offsetof(STORAGE_PROPERTY_QUERY, AdditionalParameters)) {
        return ERROR_INVALID_PARAMETER;
    }
    std::memcpy(&query, request.in, offsetof(STORAGE_PROPERTY_QUERY, AdditionalParameters));
    if (query.PropertyId != StorageDeviceProperty || query.QueryType != PropertyStandardQuery) {
        return ERROR_NOT_SUPPORTED;
    }
    // Header, then the texts, each followed by its zero byte.
    std::string reply(offsetof(STORAGE_DEVICE_DESCRIPTOR, RawDeviceProperties), '\0');
    STORAGE_DEVICE_DESCRIPTOR descriptor{};
    const auto append = [&reply](const std::string& text) -> DWORD {
        // An empty text gets offset 0, meaning absent; real offsets start past the header, so 0 is
        // never one of them.
        if (text.empty()) return 0;
        const auto offset = static_cast<DWORD>(reply.size());
        reply += text;
        reply += '\0';
        return offset;
    };
    descriptor.VendorIdOffset = append(facts.vendor);
    descriptor.ProductIdOffset = append(facts.model);
    descriptor.ProductRevisionOffset = append(facts.revision);
    descriptor.SerialNumberOffset = append(HexPairSerial(facts.serial));
    descriptor.Version = sizeof(STORAGE_DEVICE_DESCRIPTOR);
    // Size counts the header and every text with its zero byte, which is the total a caller needs
    // for the whole reply.
    descriptor.Size = static_cast<DWORD>(reply.size());
    descriptor.BusType = facts.busType;
    // The header is written last because its offsets and Size are known only after all texts are
    // appended.
    std::memcpy(&reply[0], &descriptor, offsetof(STORAGE_DEVICE_DESCRIPTOR, RawDeviceProperties));
    // A short buffer gets the beginning of the descriptor, which tells the size.
    if (request.outSize < 2 * sizeof(DWORD)) return ERROR_INSUFFICIENT_BUFFER;
    // A buffer of at least 8 bytes but smaller than the reply still succeeds, with `returned`
    // equal to outSize: an 8-byte buffer for a 120-byte reply gets only Version and Size.
    returned = static_cast<DWORD>(std::min<std::size_t>(reply.size(), request.outSize));
    std::memcpy(request.out, reply.data(), returned);
    return ERROR_SUCCESS;
}

}  // namespace

std::string HexPairSerial(const std::string& serial) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    // "ABC" is read as the pairs "AB" and "C ", second character first: the bytes 0x42 0x41 0x20
    // 0x43 give "42412043".
    for (std::size_t i = 0; i < serial.size(); i += 2) {
        const unsigned char first = static_cast<unsigned char>(serial[i]);
        const unsigned char second =
            i + 1 < serial.size() ? static_cast<unsigned char>(serial[i + 1]) : ' ';
        for (const unsigned char byte : {second, first}) {
            // High nibble first, then the low one, in lowercase digits.
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0x0F];
        }
    }
    return text;
}

DWORD AnswerDiskRequest(const DiskFacts& facts, int number, const DeviceRequest& request,
                        DWORD& returned) {
    // Failures report zero bytes.
    returned = 0;
    switch (request.code) {
        case SMART_GET_VERSION:
            // The access check comes before any size or data check.
            if (!request.readWrite) return ERROR_ACCESS_DENIED;
            return SmartVersion(facts, number, request, returned);
        case SMART_RCV_DRIVE_DATA:
            if (!request.readWrite) return ERROR_ACCESS_DENIED;
            return SmartIdentify(facts, request, returned);
        case IOCTL_STORAGE_QUERY_PROPERTY:
            return StorageDescriptor(facts, request, returned);
        default:
            // Fixed disks have no media serial number; nothing else is answered.
            return ERROR_INVALID_FUNCTION;
    }
}

}  // namespace port
