// The processor: its identification instruction, the processors a process may run
// on, and the scheduling class of the process.
#pragma once

#include <port/wintypes.h>

#if defined(__i386__) || defined(__x86_64__)
// Executes CPUID with EAX = leaf; info receives EAX, EBX, ECX and EDX. Declared
// only where the instruction exists.
void __cpuid(int info[4], int leaf);
#endif

using PDWORD_PTR = DWORD_PTR*;

// Masks of the first processors of the machine (at most one bit per pointer bit).
BOOL GetProcessAffinityMask(HANDLE process, PDWORD_PTR processMask, PDWORD_PTR systemMask);
// The mask must be a non-empty subset of the system mask.
BOOL SetProcessAffinityMask(HANDLE process, DWORD_PTR processMask);

#define IDLE_PRIORITY_CLASS 0x00000040
#define HIGH_PRIORITY_CLASS 0x00000080
#define REALTIME_PRIORITY_CLASS 0x00000100

// Accepted and remembered only: a process here keeps its scheduling.
BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
