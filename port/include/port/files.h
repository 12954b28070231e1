// Files and folders.
#pragma once

#include <port/wintypes.h>
#include <port/process.h>

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define DELETE 0x00010000u

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// A link in the file's place is not followed; this layer refuses to open it.
#define FILE_FLAG_OPEN_REPARSE_POINT 0x00200000
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

#define MOVEFILE_REPLACE_EXISTING 0x00000001

// Share modes hold between all handles of a file, in this process and in others.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                   LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD numberOfBytesToRead, LPDWORD numberOfBytesRead,
              LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD numberOfBytesToWrite,
               LPDWORD numberOfBytesWritten, LPVOID overlapped);
DWORD GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
BOOL DeleteFileW(LPCWSTR fileName);
BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
BOOL RemoveDirectoryW(LPCWSTR pathName);
// Copies contents and permissions; with `failIfExists` an existing target is kept.
BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists);
DWORD GetFileAttributesW(LPCWSTR fileName);
// Read-only clears every write permission; without it, those who may read may write.
BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes);
BOOL PathFileExistsW(LPCWSTR path);

// $TMPDIR (default /tmp) as a Windows path ending in "\".
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);
