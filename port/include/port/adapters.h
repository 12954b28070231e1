// Network adapters (IP Helper).
#pragma once

#include <port/wintypes.h>
