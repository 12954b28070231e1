// The user's temp folder, where report answers are saved.
#pragma once

#include <string>

// The temp folder, ending in "\"; asked once per process and then kept. Empty while
// the system cannot tell (the next call asks again).
std::wstring GetTempFolder();
