// Questions about the running system that decide how programs are started and
// where the registry keeps the brand browser.
#pragma once

// True when the process token is elevated; false when it cannot be asked (also on
// systems without token elevation).
bool IsProcessElevated();

// 64 on a 64-bit Windows (x64 or Itanium), even for a 32-bit process; else 32.
int GetOsBits();
