// The two hashes that identify the machine in the usage statistics, computed from
// hardware facts each time a process needs them and never stored.
#pragma once

#include <string>

struct StatContext;

// `hwHash`: the context's value when it has one, else the hash of the hardware text.
std::wstring ComputeHwHash(const StatContext& context);
// `macHash`: the context's value when it has one, else the hash of the adapter
// address text (of an empty text when there is no adapter).
std::wstring ComputeMacHash(const StatContext& context);

// Appends to `text` (expected empty) the processor text, the first disk serial and
// the adapter address text, each only when it could be obtained.
void GetHardwareText(wchar_t (&text)[128]);
