// The disk part of the hardware text: the serial number of the machine's first
// drive that answers one of the identification requests.
#pragma once

#include <cstddef>

// Serial texts found by the identification methods, handed out in order.
struct DiskSerialList {
    static constexpr int kSlots = 32;
    static constexpr int kSlotChars = 64;

    int nFound = 0;
    int nNext = 0;
    wchar_t szSerial[kSlots][kSlotChars] = {};

    bool IsFull() const { return nFound >= kSlots; }
    // The slot the next text is written to; only while not full.
    wchar_t* NextSlot() { return szSerial[nFound]; }
    // Stores the serial of `size` bytes of ATA IDENTIFY data; data that ends before
    // the serial number adds nothing. Only while not full.
    bool AddAtaSerial(const unsigned char* identify, std::size_t size);
    // Counts the text written to the next slot when it starts with an ASCII letter
    // or digit. Only while not full.
    bool KeepIfAlphanumeric();
};

// Runs the identification methods for the platform and hands out the next serial
// found (at most 63 characters); false when none is left.
bool GetDiskSerialText(DiskSerialList& list, wchar_t (&out)[64]);

// The methods, each adding what it finds to the list and answering whether it found
// anything. SMART identification of physical drives, needing read and write access:
bool ReadDiskSerialsSmart(DiskSerialList& list);
// Identification through the SCSI miniport of the first drives of each controller:
bool ReadDiskSerialsScsi(DiskSerialList& list);
// The storage descriptor's serial number, available without access rights:
bool ReadDiskSerialsNoRights(DiskSerialList& list);
// The identification driver of the Windows 9x platform; false when it cannot be
// opened:
bool ReadDiskSerialsVxd(DiskSerialList& list);
