// Private-profile (INI) files.
#pragma once

#include <port/wintypes.h>
