// HTTP over the WinINet subset, cookies and the URL cache.
#pragma once

#include <port/wintypes.h>
