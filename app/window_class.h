// The one window class every form window of the client belongs to, and the texts
// it is registered under.
#pragma once

#include "base/platform.h"

// What every form window of the client is created with.
struct ClientWindowClass {
    HINSTANCE instance = nullptr;
    wchar_t title[100] = {};
    wchar_t className[100] = {};
};

// The initial window title (IDS_APP_TITLE) and the class name
// (IDS_WINDOW_CLASS), each at most 99 characters; "VelmoraDunhallow" and
// "TovraHavlen" when the strings cannot be loaded.
void LoadWindowTexts(HINSTANCE instance, wchar_t (&title)[100], wchar_t (&className)[100]);

// Registers `className` with MainWndProc: redrawn on resize, double clicks, icon
// IDI_CLIENT, arrow cursor, window-colour background, no menu. Zero when it fails.
ATOM RegisterMainWindowClass(HINSTANCE instance, const wchar_t* className);
