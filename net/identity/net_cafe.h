// Whether the machine belongs to an internet cafe: some trace of cafe management
// software can be found on it.
#pragma once

// True at the first probe that finds its trace; a probe that cannot run finds
// nothing.
bool IsNetCafe();

// True when the key under HKEY_LOCAL_MACHINE (in the registry view of 32-bit
// programs) can be opened for querying values.
bool RegistryKeyExists(const wchar_t* key);

// True when a running process's executable file name is exactly `name` (with case).
bool IsProcessRunning(const wchar_t* name);
