// The adapter name of a network interface: a GUID text, as adapter names are on
// Windows, that holds the interface name itself (at most 16 bytes) so that it
// stays the same across runs.
#pragma once

#include <string>

namespace port {

// "{65746830-0000-0000-0000-000000000000}" for "eth0".
std::string AdapterGuidFromInterface(const std::string& interfaceName);

}  // namespace port
