/*
 * Picks the network adapter whose address identifies the machine and formats that address.
 * GetAdapterAddressText lists the adapters with GetAdaptersInfo and tests each with
 * IsPhysicalPciAdapter. That test opens the adapter's connection key in the registry, checks that
 * its PnpInstanceID starts with "PCI", then checks the media: the adapter's Type from Vista on,
 * the key's MediaSubType before. The first adapter that passes is used, else the first one listed.
 */
#include "net/identity/adapter_address.h"

#include "base/ansi_text.h"
#include "base/scoped_handle.h"
#include "net/identity/os_version.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// swprintf puts the adapter name in place of %ls, giving a key path that is opened under
// HKEY_LOCAL_MACHINE.
constexpr const wchar_t* kConnectionKey =
    L"System\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\%ls"
    L"\\Connection";

bool StartsWithPci(HKEY key) {
    constexpr DWORD kBytes = 1024;
    constexpr DWORD kChars = kBytes / sizeof(wchar_t);
    // One more character for the terminator a stored value may lack.
    wchar_t value[kChars + 1] = {};
    // The size given is kBytes, not the array's full size, so the query can never write into the
    // extra terminator slot.
    DWORD size = kBytes;
    if (RegQueryValueExW(key, L"PnpInstanceID", nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                         &size) != ERROR_SUCCESS) {
        return false;
    }
    // An odd byte count rounds down, and min caps the index at kChars. For example, a full
    // 1024-byte value puts the terminator at index 512, the extra slot.
    value[std::min<DWORD>(size / sizeof(wchar_t), kChars)] = L'\0';
    static const wchar_t kPci[] = L"PCI";
    // The comparison ignores case. A value shorter than three characters fails at its terminator,
    // since L'\0' matches no letter of "PCI".
    for (int i = 0; i < 3; ++i) {
        if (static_cast<wchar_t>(std::towupper(value[i])) != kPci[i]) return false;
    }
    return true;
}

bool IsEthernetMedia(HKEY key) {
    DWORD subType = 0;
    DWORD size = sizeof(subType);
    // A value that is too large fails the query itself, and one shorter than a DWORD fails the
    // size check, so only a full DWORD equal to 1 counts.
    return RegQueryValueExW(key, L"MediaSubType", nullptr, nullptr,
                            reinterpret_cast<BYTE*>(&subType), &size) == ERROR_SUCCESS &&
           size >= sizeof(subType) && subType == 1;
}

}  // namespace

bool IsPhysicalPciAdapter(const IP_ADAPTER_INFO& adapter) {
    // AdapterName need not be terminated inside its array, so strnlen bounds the copy.
    const std::string ansiName(adapter.AdapterName,
                               strnlen(adapter.AdapterName, sizeof(adapter.AdapterName)));
    std::wstring name;
    AnsiToWide(ansiName.c_str(), name);
    wchar_t keyText[512];
    // A negative result means the path did not fit in 512 characters; the adapter then does not
    // count as physical.
    if (std::swprintf(keyText, 512, kConnectionKey, name.c_str()) < 0) return false;
    ScopedKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyText, 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
        return false;
    }
    if (!StartsWithPci(key.get())) return false;
    if (IsVistaOrLater()) return adapter.Type == MIB_IF_TYPE_ETHERNET;
    return IsEthernetMedia(key.get());
}

bool GetAdapterAddressText(wchar_t (&text)[16]) {
    // The first call has room for one entry. On ERROR_BUFFER_OVERFLOW, `size` holds the bytes
    // needed and the list is read again; a second failure returns false.
    std::vector<unsigned char> buffer(sizeof(IP_ADAPTER_INFO));
    ULONG size = static_cast<ULONG>(buffer.size());
    ULONG result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    if (result == ERROR_BUFFER_OVERFLOW) {
        buffer.resize(size);
        result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (result != ERROR_SUCCESS) return false;
    const auto* first = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data());
    // The first adapter is the default when none passes the physical PCI test.
    const IP_ADAPTER_INFO* chosen = first;
    for (const IP_ADAPTER_INFO* adapter = first; adapter; adapter = adapter->Next) {
        if (IsPhysicalPciAdapter(*adapter)) {
            chosen = adapter;
            break;
        }
    }
    const BYTE* a = chosen->Address;
    // Only six bytes are formatted, whatever the address length: 12 digits plus the terminator fit
    // in 16.
    std::swprintf(text, 16, L"%02X%02X%02X%02X%02X%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
    return true;
}
