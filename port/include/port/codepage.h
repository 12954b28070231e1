// Code pages: the ANSI code page (936, GBK) and UTF-8 to and from wide text.
#pragma once

#include <port/wintypes.h>

#define CP_ACP 0
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080

UINT GetACP();
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteStr, int multiByteLength,
                        LPWSTR wideCharStr, int wideCharLength);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideCharStr, int wideCharLength,
                        LPSTR multiByteStr, int multiByteLength, LPCSTR defaultChar,
                        LPBOOL usedDefaultChar);
