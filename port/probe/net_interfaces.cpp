/*
 * Lists network interfaces from /sys/class/net. ReadInterface reads each entry's type, index and
 * address files, skipping loopback and entries without a readable type. ListNetInterfaces orders
 * the rest by index with a stable sort, so equal indexes keep name order. The instance id comes
 * from the resolved device link, walked upward to the nearest PCI slot folder, whose hexadecimal
 * id files fill in the PCI form.
 */
#include "probe/net_interfaces.h"

#include "probe/host_files.h"

#include <port/adapters.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace port {
namespace {

constexpr int kArpEther = 1;
constexpr int kArpPpp = 512;
constexpr int kArpLoopback = 772;

std::string ClassPath(const std::string& name) {
    return "/sys/class/net/" + name;
}

std::vector<BYTE> ParseAddress(const std::string& text) {
    std::vector<BYTE> bytes;
    // Pairs are read every 3 characters, and reading stops at the first pair that is not two hex
    // digits: "00:1a:2b" gives 0x00 0x1A 0x2B, and "" gives nothing.
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const std::string pair = text.substr(i, 2);
        if (pair.size() != 2 || !std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
            break;
        }
        bytes.push_back(static_cast<BYTE>(std::strtoul(pair.c_str(), nullptr, 16)));
    }
    return bytes;
}

bool IsPciAddress(const std::string& component) {
    // "0000:00:03.0"
    if (component.size() != 12) return false;
    for (std::size_t i = 0; i < component.size(); ++i) {
        const char c = component[i];
        const bool separator = i == 4 || i == 7 || i == 10;
        // Positions 4 and 7 must be ':' and position 10 must be '.'; all other positions must be
        // hex digits.
        if (separator ? c != (i == 10 ? '.' : ':')
                      : !std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

unsigned HexFile(const std::string& folder, const char* name) {
    const auto text = ReadFirstLine(folder + "/" + name);
    // A missing file counts as 0, which is printed as "0000".
    return text ? static_cast<unsigned>(std::strtoul(text->c_str(), nullptr, 16)) : 0;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string LastComponent(const std::string& path) {
    // Without a '/', rfind's npos plus one wraps to 0, so the whole text is returned.
    return path.substr(path.rfind('/') + 1);
}

std::string InstanceId(const std::string& name, DWORD index) {
    char text[96];
    const std::string device = ResolveHostPath(ClassPath(name) + "/device");
    if (device.empty()) {
        // With no device link, index 3 gives "ROOT\NET\0003".
        std::snprintf(text, sizeof(text), "ROOT\\NET\\%04u", index);
        return text;
    }
    // The nearest PCI device at or above the interface's device.
    for (std::string folder = device; folder.size() > 1; folder.resize(folder.rfind('/'))) {
        const std::string slot = LastComponent(folder);
        if (!IsPciAddress(slot)) continue;
        const auto id = [&folder](const char* file) { return HexFile(folder, file); };
        // The subsystem device comes before the subsystem vendor in the SUBSYS field.
        std::snprintf(text, sizeof(text), "PCI\\VEN_%04X&DEV_%04X&SUBSYS_%04X%04X&REV_%02X\\",
                      id("vendor"), id("device"), id("subsystem_device"), id("subsystem_vendor"),
                      id("revision"));
        return text + Upper(slot);
    }
    // Off PCI, the bus name comes from the subsystem link, so "usb" gives "USB\" plus the device's
    // name; when that link does not resolve, "ROOT" is used instead.
    const std::string bus = LastComponent(ResolveHostPath(ClassPath(name) + "/device/subsystem"));
    return Upper(bus.empty() ? "ROOT" : bus) + "\\" + Upper(LastComponent(device));
}

std::optional<NetInterface> ReadInterface(const std::string& name) {
    const auto type = ReadHostLine(ClassPath(name) + "/type");
    if (!type) return std::nullopt;
    // A type that is not a number reads as 0 and ends as MIB_IF_TYPE_OTHER.
    const int arpType = std::atoi(type->c_str());
    if (arpType == kArpLoopback) return std::nullopt;
    NetInterface result;
    result.name = name;
    result.index = static_cast<DWORD>(
        std::atoi(ReadHostLine(ClassPath(name) + "/ifindex").value_or("0").c_str()));
    if (arpType == kArpEther) {
        // An Ethernet-type interface counts as wireless when its wireless folder has entries or
        // its phy80211 link resolves.
        const bool wireless = !ListHostFolder(ClassPath(name) + "/wireless").empty() ||
                              !ResolveHostPath(ClassPath(name) + "/phy80211").empty();
        result.type = wireless ? IF_TYPE_IEEE80211 : MIB_IF_TYPE_ETHERNET;
    } else {
        result.type = arpType == kArpPpp ? MIB_IF_TYPE_PPP : MIB_IF_TYPE_OTHER;
    }
    result.address = ParseAddress(ReadHostLine(ClassPath(name) + "/address").value_or(""));
    result.instanceId = InstanceId(name, result.index);
    return result;
}

}  // namespace

std::vector<NetInterface> ListNetInterfaces() {
    std::vector<NetInterface> list;
    for (const std::string& name : ListHostFolder("/sys/class/net")) {
        if (auto found = ReadInterface(name)) list.push_back(std::move(*found));
    }
    std::stable_sort(list.begin(), list.end(), [](const NetInterface& a, const NetInterface& b) {
        return a.index < b.index;
    });
    return list;
}

}  // namespace port
