// Snapshots of the running processes.
#pragma once

#include <port/wintypes.h>
