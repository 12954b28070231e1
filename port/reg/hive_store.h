// Where the hives live: one file each under $XDG_CONFIG_HOME (default
// ~/.config), in tovrahavlen/registry/: user.reg for HKEY_CURRENT_USER and
// machine.reg for HKEY_LOCAL_MACHINE. The location is looked up at every call,
// so a test that points XDG_CONFIG_HOME at a folder of its own gets a store of
// its own.
#pragma once

#include <port/wintypes.h>

#include "reg/hive.h"

#include <functional>

namespace port {

// The hive as stored now; empty when it has no file (yet).
Hive LoadHive(HKEY root);

// Runs `edit` on the stored hive under the store's writers' lock and stores the
// result when `edit` returns ERROR_SUCCESS and says it changed something.
// Returns `edit`'s result, or why the hive could not be stored.
LONG UpdateHive(HKEY root, const std::function<LONG(Hive& hive, bool& changed)>& edit);

}  // namespace port
