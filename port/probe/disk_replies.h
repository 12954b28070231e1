// The replies a disk driver gives to the identification requests, built from what
// Linux knows of the disk.
#pragma once

#include "probe/disk_facts.h"

namespace port {

struct DeviceRequest {
    DWORD code = 0;
    const BYTE* in = nullptr;
    DWORD inSize = 0;
    BYTE* out = nullptr;
    DWORD outSize = 0;
    bool readWrite = false;  // the handle was opened for reading and writing
};

// Writes the reply of disk `number` and sets `returned`; answers ERROR_SUCCESS or
// the error of the request. SMART requests need a read-write handle and IDENTIFY
// data; the storage descriptor carries the serial number as hexadecimal pairs,
// two characters to a group of four with the second pair first, as the storage
// driver writes ATA serial numbers.
DWORD AnswerDiskRequest(const DiskFacts& facts, int number, const DeviceRequest& request,
                        DWORD& returned);

// "W1" gives "3157"; an odd last character is paired with a blank.
std::string HexPairSerial(const std::string& serial);

}  // namespace port
