// The installation's identity in section "Install": when it was first started and
// its GUID. Each is created once, by whichever part needs it first, and then read.
#pragma once

#include "base/time_text.h"

#include <string>

// "InstallTime"; when empty, `now` as "%Y-%m-%d %H:%M:%S", written back and returned.
std::wstring ReadOrRecordInstallTime(UnixSeconds now);

// "GUID"; when it is not 32 hexadecimal digits (empty or damaged), a new GUID as 32 upper-case
// hexadecimal digits without dashes, written back and returned.
std::wstring ReadOrCreateInstallGuid();
