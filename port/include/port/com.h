// COM and OLE start-up, GUIDs, memory streams.
#pragma once

#include <port/wintypes.h>
