// How WebKitGTK's load errors read as the status codes of the system
// WebBrowser control's navigation errors.
#pragma once

#include "base/platform.h"

#include <glib.h>

// The page's own process died (INET_E_DOWNLOAD_FAILURE).
constexpr HRESULT kWebProcessGone = static_cast<HRESULT>(0x800C0008u);

// A load that stopped because another took its place, or the view refused it.
bool IsInterruption(const GError* error);
// The navigation-error status of a failed load.
HRESULT StatusOf(const GError* error);
// The status of a load the engine refused to make (a restricted port).
HRESULT RefusedAddressStatus();
