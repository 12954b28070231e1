// System facts: time, processor, elevation, OS bits.
#pragma once

#include <port/wintypes.h>

// Milliseconds in 64 bits, so the count does not wrap after 2^32 ms, about 49.7 days, as a 32-bit
// tick count would.
ULONGLONG GetTickCount64();
// GetLocalTime gives the time in the local zone, GetSystemTime in UTC.
void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);

// Values of SYSTEM_INFO's wProcessorArchitecture.
#define PROCESSOR_ARCHITECTURE_INTEL 0
#define PROCESSOR_ARCHITECTURE_ARM 5
#define PROCESSOR_ARCHITECTURE_IA64 6
#define PROCESSOR_ARCHITECTURE_AMD64 9
#define PROCESSOR_ARCHITECTURE_ARM64 12
#define PROCESSOR_ARCHITECTURE_UNKNOWN 0xFFFF

struct SYSTEM_INFO {
    // dwOemId overlays wProcessorArchitecture and wReserved, so writing one changes the others.
    union {
        DWORD dwOemId;
        struct {
            WORD wProcessorArchitecture;
            WORD wReserved;
        };
    };
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    DWORD_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};
using LPSYSTEM_INFO = SYSTEM_INFO*;
void GetSystemInfo(LPSYSTEM_INFO info);
void GetNativeSystemInfo(LPSYSTEM_INFO info);

#define TOKEN_QUERY 0x0008
// TokenElevation makes GetTokenInformation fill a TOKEN_ELEVATION, so `length` is
// sizeof(TOKEN_ELEVATION), 4 bytes; TokenIsElevated is nonzero when the token is elevated.
enum TOKEN_INFORMATION_CLASS { TokenElevation = 20 };
struct TOKEN_ELEVATION {
    DWORD TokenIsElevated;
};
// Root counts as elevated.
BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, HANDLE* token);
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass, LPVOID information,
                         DWORD length, LPDWORD returnLength);
