// GetAdaptersInfo over the Linux network interfaces.
#include <port/adapters.h>
#include <port/errors.h>

#include "probe/adapter_guid.h"
#include "probe/net_interfaces.h"

#include <algorithm>
#include <cstring>

namespace port {
namespace {

// Zeroing the entry first leaves every field not set below at zero and supplies the terminator of
// the truncated Description.
void FillAdapter(const NetInterface& from, IP_ADAPTER_INFO& to) {
    to = IP_ADAPTER_INFO{};
    const std::string guid = AdapterGuidFromInterface(from.name);
    std::memcpy(to.AdapterName, guid.c_str(), guid.size() + 1);
    // The description is the interface name, cut to leave room for a terminator.
    const std::size_t described = std::min(from.name.size(), sizeof(to.Description) - 1);
    std::memcpy(to.Description, from.name.data(), described);
    // Hardware addresses are capped at 8 bytes. A 6-byte MAC gives an AddressLength of 6.
    to.AddressLength = static_cast<UINT>(std::min<std::size_t>(from.address.size(), 8));
    std::copy_n(from.address.begin(), to.AddressLength, to.Address);
    to.Index = from.index;
    to.ComboIndex = from.index;
    to.Type = from.type;
    for (IP_ADDR_STRING* address : {&to.IpAddressList, &to.GatewayList, &to.DhcpServer,
                                    &to.PrimaryWinsServer, &to.SecondaryWinsServer}) {
        std::strcpy(address->IpAddress.String, "0.0.0.0");
        std::strcpy(address->IpMask.String, "0.0.0.0");
    }
}

}  // namespace
}  // namespace port

ULONG GetAdaptersInfo(PIP_ADAPTER_INFO adapterInfo, ULONG* outBufLen) {
    if (outBufLen == nullptr) return ERROR_INVALID_PARAMETER;
    const std::vector<port::NetInterface> interfaces = port::ListNetInterfaces();
    if (interfaces.empty()) return ERROR_NO_DATA;
    // One structure per interface, so three interfaces need 3 × sizeof(IP_ADAPTER_INFO) bytes.
    const ULONG needed = static_cast<ULONG>(interfaces.size() * sizeof(IP_ADAPTER_INFO));
    // A null buffer or one that is too short only receives the needed size, and nothing else is
    // written.
    if (adapterInfo == nullptr || *outBufLen < needed) {
        *outBufLen = needed;
        return ERROR_BUFFER_OVERFLOW;
    }
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        port::FillAdapter(interfaces[i], adapterInfo[i]);
        // The entries are chained through Next in array order, and the last one ends the chain
        // with null.
        adapterInfo[i].Next = i + 1 < interfaces.size() ? &adapterInfo[i + 1] : nullptr;
    }
    return ERROR_SUCCESS;
}
