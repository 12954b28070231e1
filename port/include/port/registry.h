// The registry: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
#pragma once

#include <port/wintypes.h>
