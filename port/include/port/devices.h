// Device control requests on physical drives.
#pragma once

#include <port/wintypes.h>
