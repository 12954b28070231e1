// Files and folders.
#pragma once

#include <port/wintypes.h>
