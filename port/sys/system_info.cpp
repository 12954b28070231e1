/*
 * Fills SYSTEM_INFO from the build's target architecture and from sysconf, with a fixed address
 * range and allocation granularity.
 */
#include <port/sysinfo.h>

#include <unistd.h>

#include <cstring>

namespace {

WORD Architecture() {
#if defined(__x86_64__)
    return PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__aarch64__)
    return PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__i386__)
    return PROCESSOR_ARCHITECTURE_INTEL;
#elif defined(__arm__)
    return PROCESSOR_ARCHITECTURE_ARM;
#else
    return PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
}

}  // namespace

// The process runs natively, never under emulation, so both views agree.
void GetNativeSystemInfo(LPSYSTEM_INFO info) {
    GetSystemInfo(info);
}

void GetSystemInfo(LPSYSTEM_INFO info) {
    std::memset(info, 0, sizeof *info);
    info->wProcessorArchitecture = Architecture();
    info->dwPageSize = static_cast<DWORD>(sysconf(_SC_PAGESIZE));
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(0x10000));
    // Shifting all ones right by 17 on 64 bits gives 2^47 − 1, that is 0x00007FFFFFFFFFFF.
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(~static_cast<ULONG_PTR>(0) >> 17);
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // A failed sysconf (−1) or a zero result still reports one processor.
    info->dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
    const DWORD bits = 8 * sizeof(DWORD_PTR);
    // One bit per processor, so 4 processors give 0b1111. At or above the mask's width every bit
    // is set, because shifting by the full width is undefined.
    info->dwActiveProcessorMask =
        info->dwNumberOfProcessors >= bits
            ? ~static_cast<DWORD_PTR>(0)
            : (static_cast<DWORD_PTR>(1) << info->dwNumberOfProcessors) - 1;
    info->dwAllocationGranularity = 0x10000;
}
