// The registry calls over the stored hives.
#include <port/errors.h>
#include <port/registry.h>

#include "reg/hive_store.h"
#include "reg/key_path.h"
#include "reg/run_entry_observer.h"

#include <cstring>
#include <memory>

namespace {

HKEY NewHandle(const port::KeyPath& key, REGSAM desired) {
    // The view flags only chose the path, which is already resolved, so the handle keeps just the
    // rights.
    const REGSAM access = desired & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
    return static_cast<HKEY>(
        port::AddHandle(std::make_shared<port::OpenKey>(key.root, key.path, access)));
}

// The opened key named by a handle alone, checked for the access a call needs.
LONG Opened(HKEY handle, REGSAM needed, port::KeyPath& key) {
    // With no subkey and no view flags, ResolveKey returns the handle's own root, path and access
    // unchanged.
    const LONG resolved = port::ResolveKey(handle, nullptr, 0, key);
    if (resolved != ERROR_SUCCESS) return resolved;
    return (key.access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

std::wstring ValueName(LPCWSTR name) {
    // A null name is the key's default value, stored under the empty name and written as "@".
    return name != nullptr ? name : L"";
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    port::KeyPath path;
    const LONG resolved = port::ResolveKey(key, subKey, desired, path);
    if (resolved != ERROR_SUCCESS) return resolved;
    // The hive is read afresh on each open. The handle records only the path, so later calls on it
    // must recheck that the key still exists.
    if (!port::LoadHive(path.root).HasKey(path.path)) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(path, desired);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM desired,
                        LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    port::KeyPath path;
    LONG status = port::ResolveKey(key, subKey, desired, path);
    if (status != ERROR_SUCCESS) return status;
    bool created = false;
    status = port::UpdateHive(path.root, [&](port::Hive& hive, bool& changed) {
        // Only a new key marks the hive changed, so opening an existing key leaves the file
        // unwritten.
        changed = created = hive.CreateKey(path.path);
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS) return status;
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(path, desired);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    // Roots are not in the handle table, so closing one succeeds and does nothing.
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    if (!port::LookupHandleAs<port::OpenKey>(key)) return ERROR_INVALID_HANDLE;
    port::RemoveHandle(key);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize) {
    // A buffer without a size to check it against is refused.
    if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
    port::KeyPath path;
    const LONG status = Opened(key, KEY_QUERY_VALUE, path);
    if (status != ERROR_SUCCESS) return status;
    const port::Hive hive = port::LoadHive(path.root);
    // The key can be deleted after its handle was opened.
    if (!hive.HasKey(path.path)) return ERROR_KEY_DELETED;
    const port::RegistryValue* value = hive.FindValue(path.path, ValueName(valueName));
    // A Run value whose autostart entry the desktop no longer starts reads as absent, even though
    // it is still stored.
    if (value == nullptr ||
        port::RunValueWithdrawn(path.root, path.path, ValueName(valueName), *value))
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr) *type = value->type;
    if (dataSize == nullptr) return ERROR_SUCCESS;
    const auto size = static_cast<DWORD>(value->data.size());
    const DWORD room = *dataSize;
    *dataSize = size;
    if (data == nullptr) return ERROR_SUCCESS;
    if (room < size) return ERROR_MORE_DATA;
    // The data exactly as stored: a string stored without a terminator has none.
    std::memcpy(data, value->data.data(), size);
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                       DWORD dataSize) {
    // Null data with a zero size stores a value with empty data.
    if (data == nullptr && dataSize != 0) return ERROR_INVALID_PARAMETER;
    port::KeyPath path;
    LONG status = Opened(key, KEY_SET_VALUE, path);
    if (status != ERROR_SUCCESS) return status;
    port::RegistryValue value;
    value.type = type;
    if (dataSize != 0) value.data.assign(reinterpret_cast<const char*>(data), dataSize);
    const std::wstring name = ValueName(valueName);
    status = port::UpdateHive(path.root, [&](port::Hive& hive, bool& changed) {
        // SetValue would recreate a key deleted since the handle was opened, so that case is
        // refused first.
        if (!hive.HasKey(path.path)) return static_cast<LONG>(ERROR_KEY_DELETED);
        hive.SetValue(path.path, name, value);
        changed = true;
        return static_cast<LONG>(ERROR_SUCCESS);
    });
    // The observer hears of the change only after it is stored, so the autostart mirror follows
    // what the hive holds.
    if (status == ERROR_SUCCESS) port::ReportValueChange(path.root, path.path, name, &value);
    return status;
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    port::KeyPath path;
    LONG status = Opened(key, KEY_SET_VALUE, path);
    if (status != ERROR_SUCCESS) return status;
    const std::wstring name = ValueName(valueName);
    status = port::UpdateHive(path.root, [&](port::Hive& hive, bool& changed) {
        if (!hive.HasKey(path.path)) return static_cast<LONG>(ERROR_KEY_DELETED);
        // Deleting a value that is not there returns ERROR_FILE_NOT_FOUND and leaves the file
        // unwritten.
        changed = hive.DeleteValue(path.path, name);
        return static_cast<LONG>(changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    });
    if (status == ERROR_SUCCESS) port::ReportValueChange(path.root, path.path, name, nullptr);
    return status;
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    return RegDeleteKeyExW(key, subKey, 0, 0);
}

LSTATUS RegDeleteKeyExW(HKEY key, LPCWSTR subKey, REGSAM view, DWORD) {
    // A null subkey is refused, while an empty one resolves to the handle's own key.
    if (subKey == nullptr) return ERROR_INVALID_PARAMETER;
    port::KeyPath path;
    // The view flags pick the key to delete, with or without the Wow6432Node level.
    const LONG status = port::ResolveKey(key, subKey, view, path);
    if (status != ERROR_SUCCESS) return status;
    return port::UpdateHive(path.root, [&](port::Hive& hive, bool& changed) {
        // The root, whose path is empty, cannot be deleted.
        if (path.path.empty() || !hive.HasKey(path.path))
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        // Only a key without subkeys can go.
        if (hive.HasSubkeys(path.path)) return static_cast<LONG>(ERROR_ACCESS_DENIED);
        hive.DeleteKey(path.path);
        changed = true;
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}
