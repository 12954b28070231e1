// Everything of the platform layer that the client may call, under the names the
// client uses on Windows. Each area has a header of its own.
#pragma once

#include <port/wintypes.h>
#include <port/errors.h>
#include <port/process.h>
#include <port/sync.h>
#include <port/sysinfo.h>
#include <port/files.h>
#include <port/codepage.h>
#include <port/profile.h>
#include <port/registry.h>
#include <port/com.h>
#include <port/automation.h>
#include <port/shell.h>
#include <port/user.h>
#include <port/menus.h>
#include <port/gdi.h>
#include <port/resources.h>
#include <port/inet.h>
#include <port/toolhelp.h>
#include <port/adapters.h>
#include <port/devices.h>
#include <port/cpu.h>
#include <port/version.h>
