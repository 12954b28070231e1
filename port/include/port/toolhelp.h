// Snapshots of the running processes.
#pragma once

#include <port/wintypes.h>

#define TH32CS_SNAPPROCESS 0x00000002
#define ERROR_NO_MORE_FILES 18L

struct PROCESSENTRY32W {
    DWORD dwSize;
    DWORD cntUsage;
    DWORD th32ProcessID;
    ULONG_PTR th32DefaultHeapID;
    DWORD th32ModuleID;
    DWORD cntThreads;
    DWORD th32ParentProcessID;
    LONG pcPriClassBase;
    DWORD dwFlags;
    WCHAR szExeFile[MAX_PATH];
};
using LPPROCESSENTRY32W = PROCESSENTRY32W*;

// Only process snapshots are supported; the process id is ignored for them. The
// executable name of a process is the last part of the program path it was
// started with (either separator counts), else the kernel's short name for it.
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
// Both need dwSize to be at least the size of the record.
BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry);
BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry);
