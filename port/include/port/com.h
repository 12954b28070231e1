// COM and OLE start-up, GUIDs.
#pragma once

#include <port/wintypes.h>

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2

// Every thread may initialise; the first call of a thread gives S_OK, later ones S_FALSE.
HRESULT CoInitialize(LPVOID reserved);
HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
void CoUninitialize();
HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();

// A random (version 4) GUID.
HRESULT CoCreateGuid(GUID* guid);
