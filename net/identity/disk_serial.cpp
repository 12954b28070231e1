/*
 * Collects disk serial texts and hands them out in order. GetDiskSerialText resets the hand-out
 * position, runs the platform's identification methods into the list, then returns the text at
 * that position. AddAtaSerial and KeepIfAlphanumeric count a slot only after its text has been
 * written.
 */
#include "net/identity/disk_serial.h"

#include "net/identity/os_version.h"

#include "net/identity/identify_text.h"

#include <cwchar>

bool DiskSerialList::AddAtaSerial(const unsigned char* identify, std::size_t size) {
    // Data shorter than kAtaSerialEnd bytes cannot hold words 10 to 19.
    if (size < kAtaSerialEnd) return false;
    AtaSerialText(identify, size, NextSlot(), kSlotChars);
    ++nFound;
    return true;
}

bool DiskSerialList::KeepIfAlphanumeric() {
    // The caller has already written the text into the uncounted slot. A rejected text stays there
    // and is overwritten by the next one.
    const wchar_t first = NextSlot()[0];
    if (!((first >= L'0' && first <= L'9') || (first >= L'A' && first <= L'Z') ||
          (first >= L'a' && first <= L'z'))) {
        return false;
    }
    ++nFound;
    return true;
}

bool GetDiskSerialText(DiskSerialList& list, wchar_t (&out)[64]) {
    list.nNext = 0;
    if (IsNtPlatform()) {
        // On NT, SCSI runs only when SMART found nothing, and the method without rights runs only
        // when both found nothing.
        if (!ReadDiskSerialsSmart(list) && !ReadDiskSerialsScsi(list)) {
            ReadDiskSerialsNoRights(list);
        }
    } else {
        // The driver method is tried up to ten times and stops at its first success.
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (ReadDiskSerialsVxd(list)) break;
        }
    }
    // Since nNext was reset to 0, this hands out the first serial found; with nothing found it
    // returns false.
    if (list.nNext >= list.nFound) return false;
    // wcsncpy leaves no terminator when it copies all 63 characters, hence out[63].
    std::wcsncpy(out, list.szSerial[list.nNext], 63);
    out[63] = L'\0';
    ++list.nNext;
    return true;
}
