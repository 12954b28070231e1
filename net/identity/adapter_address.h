// The network adapter that identifies the machine: the first physical PCI
// adapter, else the first adapter of all.
#pragma once

#include "base/platform.h"

// Writes the first six bytes of the chosen adapter's address as 12 upper-case
// hexadecimal digits; false (nothing written) when there is no adapter.
bool GetAdapterAddressText(wchar_t (&text)[16]);

// True for an adapter whose connection key names a PCI device and that is an
// Ethernet adapter (before Vista: whose media subtype is 1).
bool IsPhysicalPciAdapter(const IP_ADAPTER_INFO& adapter);
