/*
 * Produces the processor text from CPUID leaf 1, read while the process is narrowed to the first
 * processor. The text is stored in file-scope globals so that later calls only copy it. A failed
 * read leaves the cache unset.
 */
#include "net/identity/cpu_id_text.h"

#include "base/platform.h"

#include <cwchar>

#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
#define TH_HAVE_CPUID 1
#endif

namespace {

// Set only after a successful read and format, so a failed read is tried again on the next call.
bool g_cached = false;
wchar_t g_cache[36];

#ifdef TH_HAVE_CPUID
// The mask is narrowed to the first processor only for the instruction itself.
bool ReadOnFirstProcessor(unsigned (&registers)[4]) {
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    // The code goes on only when the process may run on every processor, so restoring processMask
    // afterwards gives back the full system mask.
    if (!GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask) ||
        processMask != systemMask) {
        return false;
    }
    // Sleep(0) yields so the thread can be moved to the first processor before the instruction
    // runs. If narrowing fails, the read still happens wherever the thread is.
    if (SetProcessAffinityMask(GetCurrentProcess(), 1)) Sleep(0);
    int info[4] = {};
    __cpuid(info, 1);
    SetProcessAffinityMask(GetCurrentProcess(), processMask);
    for (int i = 0; i < 4; ++i) registers[i] = static_cast<unsigned>(info[i]);
    return true;
}
#else
bool ReadOnFirstProcessor(unsigned (&)[4]) {
    return false;
}
#endif

}  // namespace

void FormatCpuIdText(const unsigned (&registers)[4], wchar_t (&text)[36]) {
    // Each register becomes eight upper-case hex digits: 4 × 8 digits plus 3 dashes is 35
    // characters, plus the terminator is 36.
    std::swprintf(text, 36, L"%08X-%08X-%08X-%08X", registers[0], registers[1], registers[2],
                  registers[3]);
}

bool GetCpuIdText(wchar_t (&text)[36]) {
    if (!g_cached) {
        unsigned registers[4];
        if (!ReadOnFirstProcessor(registers)) return false;
        FormatCpuIdText(registers, g_cache);
        g_cached = true;
    }
    std::wmemcpy(text, g_cache, 36);
    return true;
}
