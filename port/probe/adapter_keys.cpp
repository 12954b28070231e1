/*
 * Adds to the machine hive one Connection key per network interface listed right now, under the
 * network adapter class. Each key is named by the GUID text built from the interface name and
 * holds its name, its instance id and, for Ethernet or wireless, a media subtype number. Text and
 * Number produce the typed byte forms that SetValue stores.
 */
#include "probe/adapter_keys.h"

#include "probe/adapter_guid.h"
#include "probe/net_interfaces.h"
#include "sys/text_convert.h"

#include <port/adapters.h>
#include <port/registry.h>

namespace port {
namespace {

constexpr const wchar_t kNetworkClass[] =
    L"System\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";

// The bytes RegSetValueExW would store for the text, terminator included.
RegistryValue Text(const std::string& utf8) {
    const std::wstring text = WideFromUtf8(utf8);
    RegistryValue value;
    value.type = REG_SZ;
    // The size counts the terminator too: "eth0" gives five wide characters' worth of bytes.
    value.data.assign(reinterpret_cast<const char*>(text.c_str()),
                      (text.size() + 1) * sizeof(wchar_t));
    return value;
}

RegistryValue Number(DWORD number) {
    RegistryValue value;
    value.type = REG_DWORD;
    // The DWORD is stored in its in-memory byte order.
    value.data.assign(reinterpret_cast<const char*>(&number), sizeof(number));
    return value;
}

}  // namespace

void AddHardwareKeys(Hive& machine) {
    for (const NetInterface& adapter : ListNetInterfaces()) {
        // For "eth0" this is the class path, then "{65746830-0000-0000-0000-000000000000}", then
        // "\Connection".
        const std::wstring key =
            kNetworkClass + WideFromUtf8(AdapterGuidFromInterface(adapter.name)) + L"\\Connection";
        machine.CreateKey(key);
        machine.SetValue(key, L"Name", Text(adapter.name));
        machine.SetValue(key, L"PnpInstanceID", Text(adapter.instanceId));
        // 802.3 and wireless media, as the connection keys of such adapters record them.
        if (adapter.type == MIB_IF_TYPE_ETHERNET) machine.SetValue(key, L"MediaSubType", Number(1));
        // Any other interface type gets no MediaSubType value.
        if (adapter.type == IF_TYPE_IEEE80211) machine.SetValue(key, L"MediaSubType", Number(2));
    }
}

}  // namespace port
