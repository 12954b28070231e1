// The machine's network interfaces as Linux lists them under /sys/class/net.
#pragma once

#include <port/wintypes.h>

#include <string>
#include <vector>

namespace port {

struct NetInterface {
    std::string name;  // "eth0"
    DWORD index = 0;   // the kernel's interface index
    UINT type = 0;     // MIB_IF_TYPE_ETHERNET, IF_TYPE_IEEE80211, ...
    std::vector<BYTE> address;
    // The device's instance id as the Windows plug-and-play manager would give it:
    // "PCI\VEN_8086&DEV_100E&SUBSYS_001E8086&REV_02\0000:00:03.0" for a device on
    // a PCI bus (also behind a bus driver such as virtio), "<BUS>\<device>" for
    // other buses, "ROOT\NET\<index>" for interfaces without hardware.
    std::string instanceId;
};

// Every interface except loopback, in index order.
std::vector<NetInterface> ListNetInterfaces();

}  // namespace port
