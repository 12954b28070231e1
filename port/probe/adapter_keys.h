// Registry keys that the machine's hardware answers rather than the stored hive:
// the connection key of each network adapter under HKEY_LOCAL_MACHINE, the adapter
// name between "System\CurrentControlSet\Control\Network\{4D36E972-E325-11CE-BFC1-08002BE10318}"
// and "Connection", with the values "Name", "PnpInstanceID" and, for
// Ethernet and wireless adapters, "MediaSubType". They exist exactly while the
// interface does and are never stored: what a program writes there is shadowed.
#pragma once

#include "reg/hive.h"

namespace port {

// Adds the keys to a machine hive just read from its store.
void AddHardwareKeys(Hive& machine);

}  // namespace port
