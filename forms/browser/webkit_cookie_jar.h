// The page engine's cookie manager as the user's one cookie store: the
// WinINet layer's requests read their cookies from it and put the cookies
// their answers set into it, session cookies included.
#pragma once

#include <webkit2/webkit2.h>

// From now on, for the rest of the process, `manager`'s store is the store of
// this process's own requests; it takes over the cookies those requests were
// given before. On the GTK thread.
void ShareEngineCookies(WebKitCookieManager* manager);
