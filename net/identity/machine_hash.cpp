/*
 * Builds the machine identifiers. GetHardwareText concatenates the processor text, the first disk
 * serial and the adapter address text, each only when it is available. Each Compute function
 * hashes its text with HashText unless a known value is passed in.
 */
#include "net/identity/machine_hash.h"

#include "net/identity/adapter_address.h"
#include "net/identity/cpu_id_text.h"
#include "net/identity/disk_serial.h"
#include "net/identity/text_hash.h"

#include <cwchar>

namespace {

template <std::size_t N>
void Append(wchar_t (&text)[N], const wchar_t* part) {
    // Appends after the current text and stops at N - 1 characters so the result stays terminated.
    // From an empty start, 35 + 63 + 12 = 110 characters always fit in 128.
    const std::size_t used = std::wcslen(text);
    std::size_t i = 0;
    for (; used + i + 1 < N && part[i] != L'\0'; ++i) text[used + i] = part[i];
    text[used + i] = L'\0';
}

}  // namespace

void GetHardwareText(wchar_t (&text)[128]) {
    // A fresh list, so GetDiskSerialText returns the first serial found.
    DiskSerialList disks;
    wchar_t cpu[36] = {};
    if (GetCpuIdText(cpu)) Append(text, cpu);
    wchar_t serial[64] = {};
    if (GetDiskSerialText(disks, serial)) Append(text, serial);
    wchar_t address[16] = {};
    if (GetAdapterAddressText(address)) Append(text, address);
}

std::wstring ComputeHwHash(const std::wstring& known) {
    // A known value is returned as it is, and no hardware is read.
    if (!known.empty()) return known;
    wchar_t text[128] = {};
    GetHardwareText(text);
    return HashText(text);
}

std::wstring ComputeMacHash(const std::wstring& known) {
    if (!known.empty()) return known;
    wchar_t text[16] = {};
    // The result is ignored: with no adapter the text stays empty, and the hash of the empty text
    // is returned.
    GetAdapterAddressText(text);
    return HashText(text);
}
