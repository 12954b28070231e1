// The window messages of the client's forms. All are posted; outside programs may
// post UM_CLOSELOGIN or UM_CONFIRMEXIT to the login window.
#pragma once

#include "base/platform.h"

// The login form closes its window, which ends the process.
constexpr UINT UM_CLOSELOGIN = WM_USER + 201;
// Mouse events of the game form's tray icon.
constexpr UINT UM_TRAYICON = WM_USER + 204;
// The login form asks whether to quit, and quits on Yes.
constexpr UINT UM_CONFIRMEXIT = WM_USER + 206;
// The game form's cache-cleaning thread has finished.
constexpr UINT UM_CACHECLEANED = WM_USER + 210;
