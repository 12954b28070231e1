// Which generation of Windows the client runs on.
#pragma once

// True on the NT platform (every Windows from 2000 on).
bool IsNtPlatform();
// True on the NT platform from major version 6 (Vista) on.
bool IsVistaOrLater();
