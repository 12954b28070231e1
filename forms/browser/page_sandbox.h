// The page engine's sandbox: each web process runs in namespaces of its own
// (bubblewrap), seeing only what it needs of the file system. It is switched on
// for every context before its first page; where this system cannot give it, the
// client says so once on stderr and runs the pages without it.
#pragma once

#include <webkit2/webkit2.h>

// Switches the sandbox on for `context` when the system can run it; true when on.
bool EnablePageSandbox(WebKitWebContext* context);
