// The client's own window messages. All are posted; outside programs may post
// UM_CLOSELOGIN or UM_CONFIRMEXIT to the login window.
#pragma once

#include "base/platform.h"

// The login form asks for the game window (MainWndProc creates it).
constexpr UINT UM_ENTERGAME = WM_USER + 200;
// The login form closes its window, which ends the process.
constexpr UINT UM_CLOSELOGIN = WM_USER + 201;
// Mouse events of the game form's tray icon.
constexpr UINT UM_TRAYICON = WM_USER + 204;
// The login form asks whether to quit, and quits on Yes.
constexpr UINT UM_CONFIRMEXIT = WM_USER + 206;
// The login form asks for the social login window; lParam 1 is the WeChat QR page.
constexpr UINT UM_SOCIALLOGIN = WM_USER + 207;
// The game form's cache-cleaning thread has finished.
constexpr UINT UM_CACHECLEANED = WM_USER + 210;
// A worker verified a newer version: the user-interface thread offers it.
constexpr UINT UM_UPDATEOFFER = WM_USER + 211;
// The installer's download ended; wParam is nonzero when it is complete.
constexpr UINT UM_UPDATEDOWNLOADED = WM_USER + 212;
// The installer's download has come so far; wParam is the percentage.
constexpr UINT UM_UPDATEPROGRESS = WM_USER + 213;
// The player cancelled the installer's download.
constexpr UINT UM_UPDATECANCEL = WM_USER + 214;
