// The two hashes that identify the machine in the usage statistics, computed from
// hardware facts each time a process needs them and never stored.
#pragma once

#include <string>

// `hwHash`: `known` when the process has one already, else the hash of the
// hardware text.
std::wstring ComputeHwHash(const std::wstring& known);
// `macHash`: `known` when the process has one already, else the hash of the
// adapter address text (of an empty text when there is no adapter).
std::wstring ComputeMacHash(const std::wstring& known);

// Appends to `text` (expected empty) the processor text, the first disk serial and
// the adapter address text, each only when it could be obtained.
void GetHardwareText(wchar_t (&text)[128]);
