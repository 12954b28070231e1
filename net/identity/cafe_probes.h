// The traces that internet-cafe management software leaves on a machine: keys it
// creates under HKEY_LOCAL_MACHINE and programs it keeps running.
#pragma once

#include <cstddef>

enum class CafeTraceKind { RegistryKey, Process };

struct CafeProbe {
    CafeTraceKind kind;
    const wchar_t* trace;  // key path, or executable file name
};

// The probes in the order they run: the cheap registry probes of the most common
// products first.
constexpr std::size_t kCafeProbeCount = 30;
extern const CafeProbe kCafeProbes[kCafeProbeCount];
