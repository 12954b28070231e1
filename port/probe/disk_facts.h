// What Linux knows of the machine's disks, the material of the identification
// replies of "\\.\PhysicalDriveN".
#pragma once

#include <port/devices.h>

#include <optional>
#include <string>
#include <vector>

namespace port {

struct DiskFacts {
    std::string name;            // "sda", "nvme0n1", "vda"
    std::vector<BYTE> identify;  // 512 bytes of ATA IDENTIFY data, or empty
    std::string serial;          // empty when unknown
    std::string vendor;
    std::string model;
    std::string revision;
    STORAGE_BUS_TYPE busType = BusTypeUnknown;
};

// Disk `number` in name order of /sys/block (disks with hardware behind them, no
// optical drives); nullopt when there is no such disk. The IDENTIFY data comes
// from the device node (HDIO_GET_IDENTITY; a regular file standing in for the node
// holds a recorded block), the serial from sysfs or a SCSI INQUIRY of the unit
// serial number page.
std::optional<DiskFacts> ReadDiskFacts(int number);

}  // namespace port
