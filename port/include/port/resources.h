// Resources embedded in the program: images, menus, icons, strings.
#pragma once

#include <port/wintypes.h>
