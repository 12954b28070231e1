// COM and OLE start-up, GUIDs.
#pragma once

#include <port/wintypes.h>

// Every thread may initialise; the first call of a thread gives S_OK, later ones S_FALSE.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();

// A random (version 4) GUID.
HRESULT CoCreateGuid(GUID* guid);
